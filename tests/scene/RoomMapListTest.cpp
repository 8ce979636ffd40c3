/*
 * Checks how RoomMapList turns a list file and the room map files it names into rooms, and how its
 * lookups and setters answer unknown or empty ids. The fixture writes a small XML tree and loads
 * it before each of its tests; some tests then overwrite those files and load again. Two pieces of
 * state run through the cases: the active room map, which decides whose rooms are held, and the
 * active room, which an empty room id stands for. A separate parameterised suite feeds in missing
 * or malformed files and expects no rooms and one warning.
 */
#include "scene/RoomMapList.h"
#include "support/SceneTestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Written with the case and separators the game's data use, read back through
// the path resolver.
const char* const kListFile = "rooms\\RoomMapList.xml";

class RoomMapListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Level1's path differs from the written file in case and has a doubled backslash, so
        // loading it also exercises the resolver. The last two entries lack a file and an id.
        WriteTestFile("Rooms/RoomMapList.xml",
                      "<RoomMapList>"
                      "<RoomMap id='Level1' file='ROOMS\\\\level1.xml'/>"
                      "<RoomMap id='Level2' file='rooms/Level2.xml'/>"
                      "<RoomMap id='NoFile'/>"
                      "<RoomMap file='rooms/Level1.xml'/>"
                      "</RoomMapList>");
        // Four Room elements leave two rooms: the one without an id attribute is dropped, and the
        // second Porch replaces the first.
        WriteTestFile("Rooms/Level1.XML",
                      "<RoomList><Level1>"
                      "<Room id='Porch' nodeMapFile='maps/Porch.xml' hintID='old' hintActive='1'>"
                      "<Tasks ID='enterRoom'><qTask taskID='ShowSay' text='porch'/></Tasks>"
                      "<Tasks ID=''><qTask taskID='unnamed'/></Tasks></Room>"
                      "<Room nodeMapFile='no id'/>"
                      "<Room id='Hall' itemFile='items/Hall.xml' itemCountersFile='items/HallCounters.xml'"
                      " roomBackID='Porch'><Tasks ID='enterRoom'><qTask taskID='hall'/></Tasks></Room>"
                      "<Room id='Porch' nodeMapFile='maps/Porch2.xml' hintActive='0'/>"
                      "</Level1></RoomList>");
        // The element inside is Level3, not Level2, so this map can be selected yet yields no
        // rooms.
        WriteTestFile("Rooms/Level2.xml", "<RoomList><Level3><Room id='Elsewhere'/></Level3></RoomList>");
        list_.SetActiveRoom("");
        list_.Load(kListFile);
    }

    RoomMapList list_;
};

TEST_F(RoomMapListTest, ReadsRoomsOfTheActiveRoomMap)
{
    EXPECT_EQ(list_.GetActiveRoomMapID(), "Level1");
    const auto& rooms = list_.GetRooms();
    ASSERT_EQ(rooms.size(), 2u);
    // Iteration starts at Hall although Porch comes first in the file; GetFirstRoomID keeps the
    // file's order.
    EXPECT_EQ(rooms.begin()->first, "Hall");
    EXPECT_EQ(list_.GetFirstRoomID(), "Porch");

    const Room& hall = list_.GetRoom("Hall");
    EXPECT_EQ(hall.id, "Hall");
    EXPECT_EQ(hall.nodeMapFile, "");
    EXPECT_EQ(hall.itemFile, "items/Hall.xml");
    EXPECT_EQ(hall.itemCountersFile, "items/HallCounters.xml");
    EXPECT_EQ(hall.roomBackID, "Porch");
    EXPECT_FALSE(hall.loaded);
    ASSERT_EQ(hall.taskLists.at("enterRoom").size(), 1u);

    // The later of two rooms with one id stays, lists and all.
    const Room& porch = list_.GetRoom("Porch");
    EXPECT_EQ(porch.nodeMapFile, "maps/Porch2.xml");
    EXPECT_FALSE(porch.hintActive);
    EXPECT_TRUE(porch.taskLists.empty());
}

TEST_F(RoomMapListTest, RoomMapWithoutItsElementHasNoRooms)
{
    ASSERT_TRUE(list_.SetActiveRoomMapID("Level2"));
    EXPECT_TRUE(list_.GetRooms().empty());
    EXPECT_EQ(list_.GetFirstRoomID(), "");
    // An entry without a file can't be selected, and the refusal leaves the earlier choice in
    // place.
    EXPECT_FALSE(list_.SetActiveRoomMapID("NoFile"));
    EXPECT_EQ(list_.GetActiveRoomMapID(), "Level2");
}

TEST_F(RoomMapListTest, TaskListLookups)
{
    // Both files are replaced before the second Load. A room with id='' is kept, unlike one with
    // no id attribute at all.
    WriteTestFile("Rooms/Level1.XML", "<RoomList><Level1>"
                                      "<Room id='Hall'><Tasks ID='enterRoom'><qTask taskID='hall'/></Tasks>"
                                      "<Tasks ID=''><qTask/></Tasks></Room>"
                                      "<Room id=''><Tasks ID='enterRoom'><qTask taskID='nameless'/></Tasks></Room>"
                                      "</Level1></RoomList>");
    WriteTestFile("Rooms/RoomMapList.xml",
                  "<RoomMapList><RoomMap id='Level1' file='rooms/Level1.xml'/></RoomMapList>");
    list_.Load(kListFile);

    // Hall does have a Tasks element with an empty ID, but an empty list id still finds nothing.
    EXPECT_TRUE(list_.GetRoomTasks("Hall", "").empty());
    EXPECT_TRUE(list_.GetRoomTasks("Hall", "quitRoom").empty());
    EXPECT_TRUE(list_.GetRoomTasks("Cellar", "enterRoom").empty());
    // With no active room, the empty id finds the room whose id is empty.
    ASSERT_EQ(list_.GetRoomTasks("", "enterRoom").size(), 1u);
    EXPECT_EQ(list_.GetRoomTasks("", "enterRoom")[0].taskID, "nameless");

    ASSERT_TRUE(list_.SetActiveRoom("Hall"));
    EXPECT_TRUE(list_.GetRoom("Hall").loaded);
    // The same call gave "nameless" above; now that Hall is active, the empty id resolves to it.
    EXPECT_EQ(list_.GetRoomTasks("", "enterRoom")[0].taskID, "hall");
    EXPECT_FALSE(list_.SetActiveRoom("Cellar"));
    EXPECT_EQ(list_.GetActiveRoomID(), "Hall");
    // Unlike an unknown id, which fails and keeps Hall, the empty id is accepted and clears the
    // active room.
    EXPECT_TRUE(list_.SetActiveRoom(""));
    EXPECT_EQ(list_.GetActiveRoomID(), "");
}

TEST_F(RoomMapListTest, ActiveRoomSurvivesReload)
{
    ASSERT_TRUE(list_.SetActiveRoom("Hall"));
    list_.Load(kListFile);
    EXPECT_EQ(list_.GetActiveRoomID(), "Hall");
    // The empty id means Hall here. Load keeps which room is active but rebuilds the rooms, so the
    // loaded flag set by SetActiveRoom is gone.
    EXPECT_FALSE(list_.GetRoom("").loaded);
}

TEST_F(RoomMapListTest, HintsBackIDsAndSounds)
{
    EXPECT_EQ(list_.GetHint("Cellar").hintID, "");
    EXPECT_FALSE(list_.SetHint("Cellar", RoomHint{"x", true}));
    ASSERT_TRUE(list_.SetHint("Hall", RoomHint{"lamp", true}));
    EXPECT_EQ(list_.GetHint("Hall").hintID, "lamp");
    EXPECT_TRUE(list_.GetHint("Hall").hintActive);

    EXPECT_FALSE(list_.SetRoomBackID("Hall", ""));
    EXPECT_EQ(list_.GetRoomBackID("Hall"), "Porch");
    EXPECT_FALSE(list_.SetRoomBackID("Cellar", "Hall"));
    // Garden is no room in the file: the back id's target isn't checked, only that it isn't empty
    // and that the room being changed exists.
    EXPECT_TRUE(list_.SetRoomBackID("Hall", "Garden"));
    EXPECT_EQ(list_.GetRoomBackID("Hall"), "Garden");

    EXPECT_TRUE(list_.AddRoomSound("Hall", "rain"));
    // Adding a sound twice succeeds both times but stores it once, so a single removal empties the
    // set.
    EXPECT_TRUE(list_.AddRoomSound("Hall", "rain"));
    EXPECT_EQ(list_.GetRoomSounds("Hall").size(), 1u);
    EXPECT_FALSE(list_.AddRoomSound("Hall", ""));
    EXPECT_FALSE(list_.AddRoomSound("Cellar", "rain"));
    EXPECT_FALSE(list_.RemoveRoomSound("Hall", "wind"));
    EXPECT_TRUE(list_.RemoveRoomSound("Hall", "rain"));
    EXPECT_TRUE(list_.GetRoomSounds("Hall").empty());

    list_.SetRoomLoaded("Hall", true);
    EXPECT_TRUE(list_.GetRoom("Hall").loaded);
    // Setting the flag on an unknown room does nothing visible; GetRoom still answers with a room
    // whose id is empty.
    list_.SetRoomLoaded("Cellar", true);
    EXPECT_EQ(list_.GetRoom("Cellar").id, "");
}

TEST_F(RoomMapListTest, ActiveRoomMapIsLevel1EvenWhenAbsent)
{
    // The only entry is Chapter, though its file holds a Level1 element. Level1 stays the active
    // id and isn't swapped for the entry that exists, so no rooms are read.
    WriteTestFile("Rooms/RoomMapList.xml",
                  "<RoomMapList><RoomMap id='Chapter' file='rooms/Level1.xml'/></RoomMapList>");
    list_.Load(kListFile);
    EXPECT_EQ(list_.GetActiveRoomMapID(), "Level1");
    EXPECT_TRUE(list_.GetRooms().empty());
    EXPECT_EQ(list_.GetFirstRoomID(), "");
    EXPECT_TRUE(list_.GetRoomTasks("Hall", "enterRoom").empty());
    EXPECT_FALSE(list_.SetActiveRoom("Hall"));
}

// A null listText means the list file must not exist. The warning may be just a part of the logged
// text; the longer ones run to the newline to pin the stated reason too.
struct BadFileCase {
    const char* name;
    const char* listText;
    const char* roomMapText;
    const char* warning;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFileCase.
void PrintTo(const BadFileCase& value, std::ostream* out)
{
    *out << value.name;
}

// Not derived from RoomMapListTest, so that fixture's files and loaded list play no part here.
class RoomMapListBadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(RoomMapListBadFileTest, GivesNoRoomsAndAWarning)
{
    // Removing the file clears away one left by another case; the result is ignored because it may
    // not be there.
    if (GetParam().listText)
        WriteTestFile("bad/RoomMapList.xml", GetParam().listText);
    else
        std::remove((TestFolder() + "bad/RoomMapList.xml").c_str());
    WriteTestFile("bad/Level1.xml", GetParam().roomMapText);
    RoomMapList list;
    LogWatch log;
    list.Load("bad/RoomMapList.xml");
    EXPECT_TRUE(list.GetRooms().empty());
    // Exactly one, so a warning repeated for the same failure fails the case as well.
    EXPECT_EQ(log.Count(GetParam().warning), 1) << log.NewText();
}

// In the truncated case Porch comes before the cut, yet no partial list may remain. The names must
// be unique and free of spaces, since GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomMapListBadFileTest,
    ::testing::Values(
        BadFileCase{"MissingListFile", nullptr, "",
                    "!Warning: RoomMapList: cannot read room map list bad/RoomMapList.xml: not found\n"},
        BadFileCase{"WrongListRoot", "<RoomList/>", "", "cannot read room map list"},
        BadFileCase{"MissingRoomMapFile", "<RoomMapList><RoomMap id='Level1' file='bad/none.xml'/></RoomMapList>", "",
                    "!Warning: RoomMapList: cannot read room map file bad/none.xml of room map Level1: not found\n"},
        BadFileCase{"TruncatedRoomMapFile", "<RoomMapList><RoomMap id='Level1' file='bad/Level1.xml'/></RoomMapList>",
                    "<RoomList><Level1><Room id='Porch'>", "cannot read room map file"},
        BadFileCase{"WrongRoomMapRoot", "<RoomMapList><RoomMap id='Level1' file='bad/Level1.xml'/></RoomMapList>",
                    "<Level1><Room id='Porch'/></Level1>",
                    "cannot read room map file bad/Level1.xml of room map Level1: no <RoomList> element\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
