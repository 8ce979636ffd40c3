/*
 * Checks that the sample chapter's data files agree with each other, mostly by loading them
 * through the game's own readers. The fixture loads the room list, and the tests follow the item
 * and counter file paths it holds to reach the rest of the data. What one file names is then
 * looked up in another: hidden objects among items, spoken lines among texts, played sounds in the
 * sound list. The sound check walks the raw XML instead of the reader tables, so it sees elements
 * wherever they are nested.
 */
#include "core/TextMap.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "os/PathResolver.h"
#include "os/ProgramFolder.h"
#include "scene/ItemFileReader.h"
#include "scene/NaturalCubicSpline.h"
#include "scene/RoomMapList.h"
#include "scene/TaskListReader.h"
#include "support/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace {

// A missing attribute becomes an empty string, because building a std::string from a null pointer
// is undefined. Absent and empty therefore look the same here, and callers that must tell them
// apart test element->Attribute themselves.
std::string Attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// The sample game's first chapter, read from the repository's resources.
class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the load, whose path is relative.
        os::SetProgramFolder(OSTREL_SOURCE_DIR);
        list_.Load("resources\\quitem\\RoomMapList.xml");
    }
    // The program folder is set through a free function and outlives the fixture, so it is put
    // back for the tests that run afterwards.
    void TearDown() override { os::SetProgramFolder(TestFolder()); }

    RoomMapList list_;
    // Constructed with the fixture and so before SetUp runs, which means the watch is already in
    // place when the room list loads.
    LogWatch log_;
};

TEST_F(SampleDataTest, RoomsItemsAndGroupsLoadCleanly)
{
    const auto& rooms = list_.GetRooms();
    for (const char* room : {"Workshop", "Attic", "Belfry", "Clockwork", "Study", "Observatory", "Cellar"})
        EXPECT_EQ(rooms.count(room), 1u) << room;
    EXPECT_EQ(list_.GetFirstRoomID(), "Workshop");
    EXPECT_EQ(list_.GetRoomBackID("Study"), "Workshop");
    EXPECT_EQ(list_.GetRoomBackID("Attic"), "Workshop");
    EXPECT_EQ(list_.GetRoomBackID("Belfry"), "Attic");
    EXPECT_FALSE(list_.GetRoomTasks("Workshop", "enterRoom").empty());
    EXPECT_FALSE(list_.GetRoomTasks("Attic", "allFind").empty());

    // One set of tables takes the items of every room, so an item is found by its ID alone, while
    // hidden-object groups are looked up by room and then by set.
    QuestItemTables tables;
    for (const auto& [id, room] : rooms)
        ReadItemFile(tables, room.itemFile, id);
    EXPECT_GE(tables.items.size(), 10u);
    for (const auto& [id, item] : tables.items) {
        SCOPED_TRACE(id);
        // Every state an item starts in is one it defines.
        if (item.initialClickState != QUItem::kNoState) {
            EXPECT_FALSE(item.GetClickTasks("").empty());
        }
        // An item that has over states must also start in one of them, so leaving the start at
        // kNoState fails here unless kNoState is itself a key.
        if (item.initialOverState != QUItem::kNoState || !item.overStates.empty()) {
            EXPECT_EQ(item.overStates.count(item.initialOverState), 1u);
        }
    }
    // The attic's groups are a list, the clockwork's pictures.
    for (const char* room : {"Attic", "Clockwork"}) {
        SCOPED_TRACE(room);
        const HOItemGroupSet& set = tables.hoGroups.at(room).at("1");
        EXPECT_EQ(set.size(), 3u);
        for (const auto& [name, group] : set) {
            // A wanted object's click finds it (and may do more).
            for (const auto& [itemID, hoItem] : group.items) {
                const TaskList& click = tables.items.at(itemID).GetClickTasks("");
                // The init-capture gives the lambda an ordinary reference, since C++17 does not
                // let a lambda capture a structured binding directly.
                EXPECT_TRUE(std::any_of(click.begin(), click.end(), [&itemID = itemID](const TaskRecord& r) {
                    return r.taskID == "HOItemFound" && r.destID == itemID;
                })) << itemID;
            }
            // A group without members stands for a single object, so its own name must be an item
            // ID.
            if (group.items.empty()) {
                EXPECT_EQ(tables.items.at(name).initialClickState, QUItem::kHOItemState) << name;
            }
        }
    }
    EXPECT_EQ(log_.Count("!Warning"), 0) << log_.NewText();
}

// Whatever the player can hold has a "Hint" list, run when a hint is asked on
// its slot, and the list says a line that the texts have: where the thing is
// of use. What can be held: what a list takes into the inventory, a hidden
// object that goes there when found, and a completed picture of a room that
// shows its hidden objects as pictures.
TEST_F(SampleDataTest, EveryThingThePlayerCanHoldHasAHintLine)
{
    TextMap* texts = TextMap::Instance();
    // The text map is a shared instance, so it is emptied first; otherwise a text left by another
    // test could satisfy the lookup below.
    texts->Clear();
    for (const char* file : {"resources/text/text.xml", "resources/text/textStory.xml"})
        ASSERT_TRUE(texts->LoadTexts(file, 1)) << file;

    QuestItemTables tables;
    for (const auto& [id, room] : list_.GetRooms())
        ReadItemFile(tables, room.itemFile, id);
    // A set, so a thing that can be obtained in several ways is checked once.
    std::set<std::string> held;
    auto collect = [&held](const TaskListTable& lists) {
        for (const auto& [name, list] : lists)
            for (const TaskRecord& record : list)
                if (record.taskID.rfind("TakeInInventory", 0) == 0)
                    held.insert(record.destID);
    };
    for (const auto& [id, item] : tables.items)
        collect(item.clickStates);
    for (const auto& [roomID, room] : list_.GetRooms()) {
        collect(room.taskLists);
        const TaskList& enter = list_.GetRoomTasks(roomID, "enterRoom");
        const bool pictures = std::any_of(enter.begin(), enter.end(), [](const TaskRecord& r) {
            return r.taskID == "setHOmode" && r.val == 2;
        });
        const auto sets = tables.hoGroups.find(roomID);
        // The conditional yields a temporary copy that lives as long as the loop, and a room
        // without hidden-object groups gives an empty one and no passes.
        for (const auto& [setID, set] : sets == tables.hoGroups.end() ? HOItemGroupSets() : sets->second)
            for (const auto& [name, group] : set) {
                if (pictures && !group.items.empty())
                    held.insert(name);
                for (const auto& [itemID, hoItem] : group.items)
                    if (hoItem.inventory)
                        held.insert(itemID);
            }
    }
    // A lower bound keeps the loop below from passing merely because nothing was collected.
    EXPECT_GE(held.size(), 9u);
    for (const std::string& id : held) {
        SCOPED_TRACE(id);
        const auto item = tables.items.find(id);
        // Has to be an ASSERT, as the next step dereferences the iterator.
        ASSERT_NE(item, tables.items.end());
        const TaskList& hint = item->second.GetClickTasks("Hint");
        const auto line = std::find_if(hint.begin(), hint.end(), [](const TaskRecord& r) { return r.taskID == "ShowSay"; });
        ASSERT_NE(line, hint.end());
        EXPECT_FALSE(texts->GetText(line->text, 1).text.empty()) << line->text;
    }
    texts->Clear();
    EXPECT_EQ(log_.Count("!Warning"), 0) << log_.NewText();
}

TEST_F(SampleDataTest, CounterFileHoldsASplinePath)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadXmlDocument(document, list_.GetRoom("Workshop").itemCountersFile));
    const TiXmlElement* counters = document.FirstChildElement("Counters");
    ASSERT_NE(counters, nullptr);
    int splines = 0;
    for (const TiXmlElement* counter = counters->FirstChildElement(); counter;
         counter = counter->NextSiblingElement()) {
        const CounterTaskGroups groups = ReadCounterTaskGroups(counter->FirstChildElement("Tasks"));
        EXPECT_EQ(groups.count("task"), 1u) << counter->Value();
        if (const TiXmlElement* element = counter->FirstChildElement("NCSpline")) {
            NaturalCubicSpline spline;
            spline.Load(element);
            EXPECT_GT(spline.GetLength(), 100.0f);
            // At parameter 0 the curve must lie exactly on its first control point, with no
            // tolerance.
            EXPECT_EQ(spline.GetPointAt(0.0f), spline.GetControlPoint(0));
            ++splines;
        }
    }
    EXPECT_EQ(splines, 2);  // the finch's flight and the hatch lid
    EXPECT_EQ(log_.Count("!Warning"), 0) << log_.NewText();
}

// Every sound the chapter's data plays by name (room, item and counter lists,
// hover sounds and voices) is in the sound list, on the channel it is played
// on, and its file is there.
TEST_F(SampleDataTest, EverySoundTheChapterPlaysIsListed)
{
    // Pairs of channel and name, so a sound listed only on "Sound" does not satisfy one played on
    // "Voice".
    std::set<std::pair<std::string, std::string>> listed;
    TiXmlDocument soundsList;
    ForEachChildElement(LoadXmlRoot(soundsList, "resources\\music\\SoundsList.xml", "SoundsList"), "Channel",
                        [&](const TiXmlElement& channel) {
                            ForEachChildElement(&channel, "Sound", [&](const TiXmlElement& sound) {
                                listed.insert({Attribute(&channel, "Name"), Attribute(&sound, "Name")});
                                // The path is resolved first because std::filesystem would take a
                                // relative one from the working directory.
                                EXPECT_TRUE(std::filesystem::is_regular_file(os::ResolvePath(Attribute(&sound, "File"))))
                                    << Attribute(&sound, "File");
                            });
                        });

    std::set<std::pair<std::string, std::string>> played;
    auto collect = [&](const std::string& path) {
        TiXmlDocument document;
        // Inside a lambda ASSERT returns from the lambda only, so after a file fails to load the
        // remaining files are still collected.
        ASSERT_TRUE(LoadXmlDocument(document, path)) << path;
        for (const TiXmlNode* node = document.RootElement(); node;) {
            if (const TiXmlElement* element = node->ToElement()) {
                const std::string task = Attribute(element, "taskID");
                // Tests for presence, not content: a "text" that is there but empty is recorded as
                // an empty name and must then be listed too.
                if (task == "PlaySound" && element->Attribute("text"))
                    played.insert({Attribute(element, "destID"), Attribute(element, "text")});
                if (task == "ShowSayVoice" && element->Attribute("text"))
                    played.insert({"Voice", Attribute(element, "text")});
                if (element->ValueStr() == "OverState") {
                    for (const auto& [attribute, channel] : {std::pair<const char*, const char*>{"sound", "Sound"},
                                                             std::pair<const char*, const char*>{"voice", "Voice"}}) {
                        const std::string name = Attribute(element, attribute);
                        // An over state with sound="creak" and voice="none" adds only the pair
                        // "Sound", "creak".
                        if (!name.empty() && name != "none")
                            played.insert({channel, name});
                    }
                }
            }
            // Depth-first walk of the whole document.
            if (node->FirstChild()) {
                node = node->FirstChild();
                continue;
            }
            // Climbs to the nearest ancestor that has a next sibling. If b holds only c and is
            // followed by d, the walk goes from c up to b and on to d. Past the last node it
            // climbs beyond the document to null, which ends the outer loop.
            while (node && !node->NextSibling())
                node = node->Parent();
            node = node ? node->NextSibling() : nullptr;
        }
    };
    // The chapter file is added by hand, since the loop below covers only the files that rooms
    // name.
    collect("resources\\quitem\\Level1.xml");
    for (const auto& [id, room] : list_.GetRooms()) {
        if (!room.itemFile.empty())
            collect(room.itemFile);
        if (!room.itemCountersFile.empty())
            collect(room.itemCountersFile);
    }
    EXPECT_GE(played.size(), 10u);
    // Checked in one direction: a listed sound that nothing plays is accepted.
    for (const auto& sound : played)
        EXPECT_EQ(listed.count(sound), 1u) << sound.second << " on " << sound.first;
}

}  // namespace
