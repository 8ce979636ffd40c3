/*
 * Checks how item XML becomes quest items and hidden-object groups. Single elements are first
 * turned into items to test their mouse-over and click states, then whole lists are read into
 * shared tables, and finally files are read through the path resolver, including broken ones.
 * Duplicates follow different rules: the first item of an id stays, while a later over state or
 * group replaces the earlier one. The text table is global, so the list tests clear it around each
 * run.
 */
#include "core/TextMap.h"
#include "scene/ItemFileReader.h"
#include "support/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// The document dies when this returns, so the item is used only after its XML is gone. The null
// check passes an empty id when there is no root.
QUItem ItemFrom(const std::string& xml)
{
    TiXmlDocument document;
    const TiXmlElement* root = ParseRoot(document, xml);
    return QUItem(root, root ? root->Value() : "", "Hall");
}

struct ItemCase {
    const char* name;
    const char* xml;
    const char* overState;
    // Expected names stand in key order, not file order: "watch" followed by "use" in the XML is
    // expected as use, watch.
    std::vector<std::string> overStates;
    const char* clickState;
    std::vector<std::string> clickStates;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ItemCase& value, std::ostream* out)
{
    *out << value.name;
}

class QUItemReadTest : public ::testing::TestWithParam<ItemCase> {};

// Reading stores each current state twice, as current and as initial; the initial copy is what
// Reset goes back to.
TEST_P(QUItemReadTest, ReadsStates)
{
    const QUItem item = ItemFrom(GetParam().xml);
    EXPECT_EQ(item.mouseOverState, GetParam().overState);
    EXPECT_EQ(item.initialOverState, GetParam().overState);
    std::vector<std::string> overNames;
    for (const auto& state : item.overStates)
        overNames.push_back(state.first);
    EXPECT_EQ(overNames, GetParam().overStates);
    EXPECT_EQ(item.mouseClickState, GetParam().clickState);
    EXPECT_EQ(item.initialClickState, GetParam().clickState);
    std::vector<std::string> clickNames;
    for (const auto& state : item.clickStates)
        clickNames.push_back(state.first);
    EXPECT_EQ(clickNames, GetParam().clickStates);
    EXPECT_EQ(item.roomID, "Hall");
}

// Clicks are read only when MouseOver holds at least one OverState, so the first two cases end
// with no click states despite their Tasks. A missing ID or IsOver reads as "none". The current
// state is taken as written even if no such state is listed: "take" stays although only "watch"
// exists. With IsClick 'HOItem' the listed Tasks are dropped, so "other" does not appear and a
// single built-in state remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, QUItemReadTest,
    ::testing::Values(
        ItemCase{"NoMouseOver", "<lamp><MouseClick IsClick='on'><Tasks ID='on'/></MouseClick></lamp>", "none", {},
                 "none", {}},
        ItemCase{"NoOverStateSkipsClicks",
                 "<lamp><MouseOver IsOver='watch'/><MouseClick IsClick='on'><Tasks ID='on'/></MouseClick></lamp>",
                 "watch", {}, "none", {}},
        ItemCase{"AbsentNamesReadNone", "<lamp><MouseOver><OverState/></MouseOver><MouseClick/></lamp>", "none",
                 {"none"}, "none", {}},
        ItemCase{"CurrentStateNeedNotExist",
                 "<lamp><MouseOver IsOver='take'><OverState ID='watch'/></MouseOver></lamp>", "take", {"watch"},
                 "none", {}},
        ItemCase{"ClickListsRead",
                 "<lamp><MouseOver IsOver='watch'><OverState ID='watch'/><OverState ID='use'/></MouseOver>"
                 "<MouseClick IsClick='off'><Tasks ID='off'/><Tasks ID='on'/></MouseClick></lamp>",
                 "watch", {"use", "watch"}, "off", {"off", "on"}},
        ItemCase{"HOItemIgnoresItsTasks",
                 "<feather><MouseOver IsOver='none'><OverState ID='none'/></MouseOver>"
                 "<MouseClick IsClick='HOItem'><Tasks ID='HOItem'><qTask taskID='ShowSay'/></Tasks>"
                 "<Tasks ID='other'/></MouseClick></feather>",
                 "none", {"none"}, "HOItem", {"HOItem"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second "watch" replaces the first. An attribute left out, here voice, reads as "none", and
// the played flags start false.
TEST(QUItemTest, OverStateFieldsLaterDuplicateWins)
{
    const QUItem item = ItemFrom("<lamp><MouseOver IsOver='watch'>"
                                 "<OverState ID='watch' text='first'/>"
                                 "<OverState ID='watch' text='lamp_tip' sound='lamp_hum'/>"
                                 "</MouseOver></lamp>");
    const OverState& state = item.overStates.at("watch");
    EXPECT_EQ(state.text, "lamp_tip");
    EXPECT_EQ(state.sound, "lamp_hum");
    EXPECT_EQ(state.voice, "none");
    EXPECT_FALSE(state.soundPlayed);
    EXPECT_FALSE(state.voicePlayed);
}

// No Tasks are given here: the HOItem state makes its own single task, HOItemFound, aimed at the
// item's own id. The empty OverState is needed, since clicks are not read without one.
TEST(QUItemTest, HOItemStateFindsItself)
{
    const QUItem item = ItemFrom("<feather><MouseOver><OverState/></MouseOver>"
                                 "<MouseClick IsClick='HOItem'/></feather>");
    const TaskList& tasks = item.GetClickTasks("");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].type, TaskRecord::kQuestTask);
    EXPECT_EQ(tasks[0].taskID, "HOItemFound");
    EXPECT_EQ(tasks[0].destID, "feather");
    EXPECT_EQ(tasks[0].sourceID, "any");
    EXPECT_EQ(tasks[0].counterID, "");
    EXPECT_EQ(tasks[0].text, "");
}

TEST(QUItemTest, StateOperationsAndReset)
{
    QUItem item = ItemFrom("<lamp><MouseOver IsOver='watch'><OverState ID='watch' text='a'/><OverState ID='use'/>"
                           "</MouseOver><MouseClick IsClick='off'><Tasks ID='off'><qTask taskID='light'/></Tasks>"
                           "<Tasks ID='on'><qTask taskID='dim'/><qTask taskID='say'/></Tasks></MouseClick></lamp>");
    // An empty state name means the current state, here "watch".
    EXPECT_TRUE(item.SetOverStateText("", "lamp_off"));
    EXPECT_EQ(item.overStates.at("watch").text, "lamp_off");
    EXPECT_TRUE(item.SetOverStateText("use", "lamp_use"));
    EXPECT_FALSE(item.SetOverStateText("take", "x"));

    // Unlike reading, the setter refuses a state that is not listed, returns false and leaves the
    // current one alone.
    EXPECT_FALSE(item.SetMouseOverState("take"));
    EXPECT_EQ(item.mouseOverState, "watch");
    EXPECT_TRUE(item.SetMouseOverState("use"));
    EXPECT_FALSE(item.SetMouseClickState("broken"));
    // Still the task of "off", because the switch to "broken" was refused.
    EXPECT_EQ(item.GetClickTasks("")[0].taskID, "light");
    EXPECT_TRUE(item.SetMouseClickState("on"));
    EXPECT_EQ(item.GetClickTasks("").size(), 2u);
    EXPECT_EQ(item.GetClickTasks("off").size(), 1u);
    // An unknown name gives an empty list; it does not fall back to the current state, which is
    // "on" with two tasks.
    EXPECT_TRUE(item.GetClickTasks("broken").empty());

    // Values away from their defaults, so that each field Reset restores can be told from one it
    // leaves.
    item.isGrafNode = true;
    item.ChangeSurface = "lamp_lit.png";
    item.ChangePosX = 5;
    item.ChangePosY = 6;
    item.ChangePosZ = 7;
    item.AngleZ = 45;
    item.ScaleX = 150;
    item.ScaleY = 50;
    item.SetTransparency = 10;
    item.changed = true;
    item.Reset();
    // Both states return to those read from the XML, not to "none".
    EXPECT_EQ(item.mouseOverState, "watch");
    EXPECT_EQ(item.mouseClickState, "off");
    EXPECT_EQ(item.ChangePosX, 0);
    EXPECT_EQ(item.ChangePosY, 0);
    EXPECT_EQ(item.ChangePosZ, 0);
    EXPECT_EQ(item.AngleZ, 0);
    // Scale is restored to 100 and transparency to 255, not to 0 like the positions and the angle.
    EXPECT_EQ(item.ScaleX, 100);
    EXPECT_EQ(item.ScaleY, 100);
    EXPECT_EQ(item.SetTransparency, 255);
    // These three survive Reset; code that needs a clean surface or change flag must clear them
    // itself.
    EXPECT_TRUE(item.isGrafNode);
    EXPECT_EQ(item.ChangeSurface, "lamp_lit.png");
    EXPECT_TRUE(item.changed);
}

// TextMap is a singleton, so texts loaded by one test would otherwise show up in the next.
class ItemListTest : public ::testing::Test {
protected:
    void SetUp() override { TextMap::Instance()->Clear(); }
    void TearDown() override { TextMap::Instance()->Clear(); }

    // Successive calls add to the same tables, which lets a test read several rooms and see how
    // their ids collide.
    void Read(const std::string& xml, const std::string& roomID)
    {
        TiXmlDocument document;
        ReadItemList(tables_, ParseRoot(document, xml), roomID);
    }

    QuestItemTables tables_;
};

TEST_F(ItemListTest, FirstRoomKeepsADuplicateID)
{
    LogWatch log;
    Read("<ItemList><lamp/><HOGroups/><door/><lamp><MouseOver IsOver='x'/></lamp></ItemList>", "Attic");
    Read("<ItemList><door><MouseOver IsOver='y'/></door><clock/></ItemList>", "Workshop");
    // Attic gives lamp and door, Workshop adds only clock. The second lamp and the second door are
    // dropped whole, with their mouse-over states, and HOGroups is not taken for an item.
    ASSERT_EQ(tables_.items.size(), 3u);
    EXPECT_EQ(tables_.items.count("HOGroups"), 0u);
    EXPECT_EQ(tables_.items.at("lamp").mouseOverState, "none");
    EXPECT_EQ(tables_.items.at("door").roomID, "Attic");
    EXPECT_EQ(tables_.items.at("door").mouseOverState, "none");
    EXPECT_EQ(tables_.items.at("clock").roomID, "Workshop");
    EXPECT_EQ(tables_.items.at("clock").id, "clock");
    EXPECT_EQ(log.Count("!Warning: Duplication ItemID: lamp,  roomID: Attic\n"), 1);
    // The warning names the room being read, Workshop, not Attic, which keeps the item.
    EXPECT_EQ(log.Count("!Warning: Duplication ItemID: door,  roomID: Workshop\n"), 1);
}

TEST_F(ItemListTest, HiddenObjectGroups)
{
    WriteTestFile("text.xml", "<texts><text id='HO_Tools' t='Tools' cp='1252'/></texts>");
    ASSERT_TRUE(TextMap::Instance()->LoadTexts("text.xml", 1));
    // Group texts come from table 1 alone, though table 0 is searched first.
    WriteTestFile("textui.xml", "<texts><text id='HO_Tools' t='Interface tools' cp='1252'/>"
                                "<text id='HO_Disc' t='Interface disc' cp='1252'/></texts>");
    ASSERT_TRUE(TextMap::Instance()->LoadTexts("textui.xml", 0));
    // An entry left from an earlier read; reading the room's groups must replace it, not merge
    // with it.
    tables_.hoGroups["Attic"]["old"]["gone"] = HOItemGroup();
    Read("<ItemList><HOGroups>"
         "<HOItemGroups ItemGroupsID='1'>"
         "<HOItemGroup groupNameID='HO_Tools' inventory='0'>"
         "<HOItem itemID='pliers' inventory='0'/><HOItem itemID='file' inventory='1'/>"
         "<HOItem itemID='awl' inventory='0'/><HOItem itemID='pliers' inventory='0'/></HOItemGroup>"
         "<HOItemGroup groupNameID='HO_Disc' inventory='1'/>"
         "<HOItemGroup groupNameID='HO_Disc' inventory='0'/>"
         "<HOItemGroup/>"
         "</HOItemGroups>"
         "<HOItemGroups ItemGroupsID='2'/><HOItemGroups ItemGroupsID='2'><HOItemGroup groupNameID='x'/>"
         "</HOItemGroups></HOGroups></ItemList>",
         "Attic");
    ASSERT_EQ(tables_.hoGroups.at("Attic").count("old"), 0u);
    const HOItemGroupSets& sets = tables_.hoGroups.at("Attic");
    ASSERT_EQ(sets.size(), 2u);
    // The set ID '2' occurs twice, first empty and then with one group; the group of the later
    // element is present.
    EXPECT_EQ(sets.at("2").size(), 1u);

    const HOItemGroup& tools = sets.at("1").at("HO_Tools");
    EXPECT_EQ(tools.name, "HO_Tools");
    EXPECT_EQ(tools.text, L"Tools");
    // Four HOItem elements, but "pliers" appears twice, so three distinct items are counted.
    EXPECT_EQ(tools.count, 3);
    // The group's own attribute is '0'; the flag is true here because of "file", the one item
    // marked for the inventory.
    EXPECT_TRUE(tools.inventory);
    EXPECT_FALSE(tools.done);
    EXPECT_TRUE(tools.items.at("file").inventory);
    EXPECT_FALSE(tools.items.at("file").found);
    EXPECT_EQ(tools.items.at("awl").itemID, "awl");

    const HOItemGroup& disc = sets.at("1").at("HO_Disc");
    // A group without items counts as one thing to find, itself. The later HO_Disc wins, so
    // inventory is false, and its text is empty because the id exists only in table 0.
    EXPECT_EQ(disc.count, 1);
    EXPECT_TRUE(disc.items.empty());
    EXPECT_FALSE(disc.inventory);
    EXPECT_EQ(disc.text, L"");

    // A group without groupNameID is kept under the empty name.
    const HOItemGroup& nameless = sets.at("1").at("");
    EXPECT_EQ(nameless.count, 1);
    EXPECT_FALSE(nameless.inventory);
}

TEST_F(ItemListTest, ReadsItemFileThroughResolver)
{
    WriteTestFile("Items/Hall.xml", "<ItemList><lamp/></ItemList>");
    // Both the backslash and the letter case differ from the file on disk, so this passes only if
    // the path is resolved first.
    ReadItemFile(tables_, "items\\HALL.xml", "Hall");
    EXPECT_EQ(tables_.items.count("lamp"), 1u);
}

struct BadItemFileCase {
    const char* name;
    // Null and "" are different cases: with "" a file is written, but it is empty.
    const char* text;    // nullptr: no file
    const char* reason;  // what the warning adds after the file and room
};

void PrintTo(const BadItemFileCase& value, std::ostream* out)
{
    *out << value.name;
}

class BadItemFileTest : public ::testing::TestWithParam<BadItemFileCase> {};

TEST_P(BadItemFileTest, AddsNothingAndWarns)
{
    // The case name is also the file name, so the cases do not overwrite each other's files.
    const std::string path = std::string("items/") + GetParam().name + ".xml";
    if (GetParam().text)
        WriteTestFile(path, GetParam().text);
    QuestItemTables tables;
    LogWatch log;
    ReadItemFile(tables, path, "Hall");
    // A file that fails part way adds nothing, even if elements before the error were well formed.
    EXPECT_TRUE(tables.items.empty());
    EXPECT_TRUE(tables.hoGroups.empty());
    EXPECT_EQ(log.Count("!Warning: ItemList: cannot read item file " + path + " of room Hall: " + GetParam().reason +
                        "\n"),
              1)
        << log.NewText();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadItemFileTest,
                         ::testing::Values(BadItemFileCase{"Missing", nullptr, "not found"},
                                           BadItemFileCase{"Empty", "", "Error document empty."},
                                           BadItemFileCase{"WrongRoot", "<Items><lamp/></Items>", "no <ItemList> element"},
                                           BadItemFileCase{"Truncated", "<ItemList><lamp><MouseOver", "line 1: Failed to read Element name"},
                                           BadItemFileCase{"UnclosedElement",
                                                           "<ItemList>\n  <lamp>\n    <MouseOver IsOver='x'/>\n"
                                                           "  </lam>\n</ItemList>\n",
                                                           "line 4: Error reading end tag."},
                                           BadItemFileCase{"UnclosedQuote",
                                                           "<ItemList>\n  <lamp>\n    <MouseOver IsOver='x/>\n"
                                                           "  </lamp>\n</ItemList>\n",
                                                           "line 3: Error parsing Element."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
