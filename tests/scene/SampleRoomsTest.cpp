// The sample game's rooms and diary as the game loads them from the
// resources folder of the source tree.
#include "support/SceneEngine.h"
#include "support/SceneTestSupport.h"

#include "core/PakInterface.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "engine/IND_Surface.h"
#include "scene/DiaryPages.h"
#include "scene/LMap.h"
#include "scene/MapFileNames.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <vector>

namespace {

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";

// The item names of an item file: every child of the root but the groups,
// and but the items that the bag takes from a picture file (they never stand
// in the room; their items hold only what the bag does with them).
std::set<std::string> ItemNames(const std::string& path)
{
    std::set<std::string> names;
    std::set<std::string> bagOnly;
    TiXmlDocument document;
    const TiXmlElement* root = LoadXmlRoot(document, path, "ItemList");
    ForEachChildElement(root, nullptr, [&](const TiXmlElement& item) {
        if (item.ValueStr() != "HOGroups")
            names.insert(item.ValueStr());
        ForEachChildElement(item.FirstChildElement("MouseClick"), "Tasks", [&](const TiXmlElement& tasks) {
            ForEachChildElement(&tasks, "qTask", [&](const TiXmlElement& task) {
                const char* taskID = task.Attribute("taskID");
                if (taskID && std::string(taskID) == "TakeInInventoryFile" && task.Attribute("destID"))
                    bagOnly.insert(task.Attribute("destID"));
            });
        });
    });
    for (const std::string& id : bagOnly)
        names.erase(id);
    return names;
}

class SampleRoomsTest : public ::testing::Test {
protected:
    SampleRoomsTest() : engine_(kSource, 1024, 768) {}
    SceneEngine engine_;
};

TEST_F(SampleRoomsTest, RoomsHoldTheirItemsWithHoverAndInventoryPictures)
{
    const struct {
        const char* map;
        const char* items;
        int gameMode;
    } rooms[] = {
        {"resources\\maps\\rooms\\Workshop.xml", "resources\\quitem\\Workshop_items.xml", 0},
        {"resources\\maps\\rooms\\Attic.xml", "resources\\quitem\\Attic_items.xml", 1},
    };
    for (const auto& room : rooms) {
        SCOPED_TRACE(room.map);
        LMap map(engine_.services);
        LogWatch log;
        ASSERT_TRUE(map.LoadRoom(room.map));
        EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
        EXPECT_EQ(map.GetGameMode(), room.gameMode);
        for (const std::string& item : ItemNames(room.items))
            EXPECT_NE(map.FindNode(item), nullptr) << item;

        ASSERT_FALSE(map.GetLayer(0).empty());
        const LMapNode& background = *map.GetLayer(0)[0];
        ASSERT_NE(background.GetSurface(), nullptr);
        EXPECT_GE(background.GetSurface()->GetWidth(), 1024);
        EXPECT_GE(background.GetSurface()->GetHeight(), 768);

        int pickableImages = 0;
        std::set<LMapNode::Kind> kinds;
        for (int layer = 0; layer < LMap::kLayerCount; ++layer)
            for (const auto& node : map.GetLayer(layer)) {
                kinds.insert(node->GetKind());
                if (node->GetKind() != LMapNode::Kind::Image || !node->IsPickable())
                    continue;
                ++pickableImages;
                EXPECT_TRUE(node->HasHoverImage()) << node->GetName();
                EXPECT_TRUE(node->HasInventoryImage()) << node->GetName();
            }
        EXPECT_GE(pickableImages, 12);
        EXPECT_EQ(kinds.size(), 5u);
        // The shared particle nodes, by the names the quest manager and the listener look for.
        for (const char* shared : {"HintObj", "partOver", "partOverNode", "partFlyTo"})
            EXPECT_NE(map.FindNode(shared), nullptr) << shared;
        EXPECT_EQ(map.FindNode("FoundObj") != nullptr, room.gameMode > 0);
    }
}

// Thin or open objects are hit anywhere in their picture, not only on their
// drawn lines: here between the ladder's rungs, beside the tweezers' tines,
// between the spring's coils and in the middle of the ropes' ring.
TEST_F(SampleRoomsTest, ThinObjectsAreHitBetweenTheirLines)
{
    const struct {
        const char* room;
        const char* node;
        float dx, dy;  // from the node's position
    } points[] = {
        {"Attic", "at_ladder", 0, -28},
        {"Attic", "at_tweezers", 0, 9},
        {"Belfry", "bf_spring", 0, -8},
        {"Observatory", "ob_ropes", 0, 5},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.node);
        LMap map(engine_.services);
        ASSERT_TRUE(map.LoadRoom(std::string("resources\\maps\\rooms\\") + point.room + ".xml"));
        const LMapNode* node = map.FindNode(point.node);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->HitTest(node->Sprite().GetPosX() + point.dx, node->Sprite().GetPosY() + point.dy));
    }
}

// A mini-game has no close button: an object that opened its game again once
// the player had solved it would hold the player until the game was solved
// anew. Each of the sample's sixteen games, when solved, moves its object
// (by the game's "Complete" list) to a click state that says a line and
// opens nothing.
TEST_F(SampleRoomsTest, ASolvedGamesObjectOnlySaysALine)
{
    // The tasks of a list as "taskID destID text" lines.
    const auto tasks = [](const TiXmlElement& list) {
        std::vector<std::array<std::string, 3>> lines;
        ForEachChildElement(&list, "qTask", [&lines](const TiXmlElement& task) {
            const char* dest = task.Attribute("destID");
            const char* text = task.Attribute("text");
            lines.push_back({task.Attribute("taskID"), dest ? dest : "", text ? text : ""});
        });
        return lines;
    };
    TiXmlDocument levelDocument;
    const TiXmlElement* rooms = LoadXmlRoot(levelDocument, "resources\\quitem\\Level1.xml", "RoomList");
    ASSERT_NE(rooms, nullptr);
    const TiXmlElement* level = rooms->FirstChildElement("Level1");
    ASSERT_NE(level, nullptr);
    std::set<std::string> games;
    ForEachChildElement(level, "Room", [&](const TiXmlElement& room) {
        std::map<std::string, const TiXmlElement*> roomLists;
        ForEachChildElement(&room, "Tasks", [&](const TiXmlElement& list) { roomLists[list.Attribute("ID")] = &list; });
        TiXmlDocument itemDocument;
        const char* itemFile = room.Attribute("itemFile");
        ForEachChildElement(LoadXmlRoot(itemDocument, itemFile ? itemFile : "", "ItemList"), nullptr,
                            [&](const TiXmlElement& item) {
            std::map<std::string, const TiXmlElement*> states;
            ForEachChildElement(item.FirstChildElement("MouseClick"), "Tasks",
                                [&](const TiXmlElement& list) { states[list.Attribute("ID")] = &list; });
            for (const auto& [state, list] : states) {
                for (const auto& [taskID, dest, game] : tasks(*list)) {
                    if (taskID != "ShowWidget" || game.rfind("MG", 0) != 0)
                        continue;
                    SCOPED_TRACE(item.ValueStr() + " opens " + game);
                    games.insert(game);
                    const auto complete = roomLists.find(game + "Complete");
                    ASSERT_NE(complete, roomLists.end());
                    std::string solved;
                    for (const auto& [completeTask, completeDest, completeText] : tasks(*complete->second))
                        if (completeTask == "setMouseClickState" && completeDest == item.ValueStr())
                            solved = completeText;
                    ASSERT_NE(states.count(solved), 0u) << "no solved state set: \"" << solved << "\"";
                    bool says = false;
                    for (const auto& [solvedTask, solvedDest, solvedText] : tasks(*states[solved])) {
                        EXPECT_NE(solvedTask, "ShowWidget") << solvedText;
                        says = says || solvedTask == "ShowSay";
                    }
                    EXPECT_TRUE(says);
                }
            }
        });
    });
    EXPECT_EQ(games.size(), 16u);
}

// The search bar lies over the bottom of the screen during play (its bottom
// picture is 110 pixels high): an object the player has to click must show
// above it, at least its centre.
TEST_F(SampleRoomsTest, EveryObjectToClickShowsAboveTheSearchBar)
{
    constexpr float kSearchBarTop = 768 - 110;
    for (const char* room : {"Workshop", "Attic", "Belfry", "Clockwork"}) {
        SCOPED_TRACE(room);
        LMap map(engine_.services);
        ASSERT_TRUE(map.LoadRoom(std::string("resources\\maps\\rooms\\") + room + ".xml"));
        for (int layer = 0; layer < LMap::kLayerCount; ++layer) {
            for (const auto& node : map.GetLayer(layer)) {
                const float y = node->Sprite().GetPosY();
                // Completed hidden-object pictures wait off screen.
                if (node->IsPickable() && node->GetKind() == LMapNode::Kind::Image && y >= 0.0f) {
                    EXPECT_LT(y, kSearchBarTop) << node->GetName();
                }
            }
        }
    }
}

TEST_F(SampleRoomsTest, WorkshopFrame)
{
    LMap map(engine_.services);
    ASSERT_TRUE(map.LoadRoom("resources\\maps\\rooms\\Workshop.xml"));
    // A script has opened the drawer: the key shows, the drawer changed.
    map.FindNode("ws_key")->SetShow(true);
    map.FindNode("ws_drawer")->ChangeSurface("resources\\images\\rooms\\workshop\\drawer_open.png");
    EXPECT_TRUE(MatchesGoldenFrame(engine_.DrawRoom(), "scene/Workshop.png", 2));
}

TEST_F(SampleRoomsTest, DiaryPagesLoad)
{
    DiaryPageMaps pages;
    ASSERT_TRUE(LoadDiaryPages(pages, "resources/maps/diary/DiaryPages.xml", engine_.services));
    EXPECT_EQ(pages.size(), 4u);
    for (const char* page : {"DiaryPage_Note", "DiaryPage_Amberdisc", "DiaryPage_Belfry"}) {
        ASSERT_NE(pages[page], nullptr) << page;
        EXPECT_NE(pages[page]->FindNode("t_page")->GetSurface(), nullptr) << page;
    }
}

}  // namespace
