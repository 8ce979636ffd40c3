/*
 * Checks what survives when a game is written to a state file and read back. A test changes a
 * world through its manager and saves it, or writes the XML by hand, then loads the file and looks
 * at the scene, items, counters, rooms and inventory. Loading writes the working state as well, so
 * a room change here is a single LoadActiveState call, and a save copied from another world is
 * read under a name of its own. Damaged input, refused paths, blocked writes and a process killed
 * while saving are covered too.
 */
#include "scene/SavedGameState.h"
#include "support/QuestWorld.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using W = QuestWorld;

class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override { world.manager->EnterRoom("Hall"); }

    // The working state of `world` copied into a fresh game's folder as a
    // player's save (loading first writes the working state being left).
    void CopyStateTo(QuestWorld& other) const
    {
        std::filesystem::copy_file(world.SavePath(), other.user.Path() + kPlayerFile,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Kept apart from the working file: a load writes that one first, so a copy stored under its
    // name would be replaced before it was read.
    static constexpr const char* kPlayerFile = "player1.xml";

    QuestWorld world;
};

// Makes one change of each kind, checks how it is spelled in the file, then loads the file into a
// second world that has not entered any room. Whatever that world shows beyond its level data must
// therefore come from the file.
TEST_F(SavedStateTest, RoundTripIntoAFreshGame)
{
    QUItemManager& m = *world.manager;
    m.ClickItem("key");  // taken and its node deleted
    // Scale is given and saved in percent: 150 is written as ScaleX and ScaleY 150 and comes back
    // on the node as 1.5.
    world.Run(W::Q("SetScale", "lamp", "", 150));
    world.Run(W::Q("SetTransparency", "door", "", 100));
    world.Run(W::Q("MoveNode", "oil", "xy", 0, 40));  // x 0: y is not restored
    world.Run(W::Q("setMouseOverState", "door", "open"));
    world.Run(W::Q("setActiveHint", "Hall", "", 1));  // active without id
    world.Run(W::Q("PlaySound", "Sound", "drip", 1));
    world.Run(W::Q("setRoomBackID", "Hall", "Cellar"));
    Counter& glow = *m.GetCounters().Find("glow");
    glow.Val = 7;
    glow.Val1 = -12;
    glow.Active = true;
    // The file stores the runs still left, not the group's configured count: remaining 2 becomes
    // count="2" and is read back into remaining.
    glow.groups["blink"].remaining = 2;
    m.AddInventoryItemFromFile("scroll", "images/scroll.png");
    ASSERT_TRUE(m.SaveActiveState(QUItemManager::kActiveStateFile));

    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    const std::string text = ReadWholeFile(world.SavePath());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" ?>", 0), 0u) << text;
    EXPECT_NE(text.find("<Room roomID=\"Cellar\" hintActive=\"0\" roomBackID=\"Hall\" />"), std::string::npos) << text;
    // The Hall's hint is active but has no id, so neither hint attribute appears. Only an inactive
    // hint is spelled out, as hintActive="0" for the Cellar above, and a missing attribute loads
    // as active.
    EXPECT_NE(text.find("<Room roomID=\"Hall\" roomIsActive=\"1\" roomBackID=\"Cellar\" GameMode=\"0\">"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Tasks taskID=\"blink\" count=\"2\" />"), std::string::npos) << text;
    EXPECT_NE(text.find("ScaleX=\"150\" ScaleY=\"150\""), std::string::npos) << text;
    EXPECT_NE(text.find("<QUItem itemID=\"oil\" mouseOverState=\"take\" mouseClickState=\"take\" ChangePosY=\"40\""),
              std::string::npos)
        << text;

    QuestWorld fresh;
    CopyStateTo(fresh);
    ASSERT_TRUE(fresh.manager->LoadActiveState(kPlayerFile, true, "", "Player"));
    QUItemManager& f = *fresh.manager;
    EXPECT_EQ(fresh.rooms.GetActiveRoomID(), "Hall");
    EXPECT_EQ(fresh.scene.Find("key"), nullptr);
    EXPECT_FLOAT_EQ(fresh.scene.Find("lamp")->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(fresh.scene.Find("lamp")->scaleY, 1.5f);
    EXPECT_EQ(fresh.scene.Find("door")->transparency, 100);
    // ChangePosY 40 is in the file, but without an x change the load leaves the node at its own
    // height of 200.
    EXPECT_FLOAT_EQ(fresh.scene.Find("oil")->y, 200);
    EXPECT_EQ(f.FindItem("door")->mouseOverState, "open");
    EXPECT_EQ(fresh.rooms.GetHint("Hall").hintID, "");
    EXPECT_TRUE(fresh.rooms.GetHint("Hall").hintActive);
    EXPECT_FALSE(fresh.rooms.GetRoom("Cellar").loaded);
    EXPECT_EQ(fresh.rooms.GetRoomBackID("Hall"), "Cellar");
    EXPECT_EQ(f.GetCounters().Find("glow")->Val, 7);
    EXPECT_EQ(f.GetCounters().Find("glow")->Val1, -12);
    EXPECT_TRUE(f.GetCounters().Find("glow")->Active);
    EXPECT_EQ(f.GetCounters().Find("glow")->groups["blink"].remaining, 2);
    // The clicked key comes first and the scroll second, so index 1 also checks that the order is
    // kept.
    ASSERT_EQ(f.GetInventory().Items().size(), 2u);
    EXPECT_EQ(f.GetInventory().Items()[1].IItemFileSurface, "images/scroll.png");
    EXPECT_EQ(fresh.hooks.Count("OnLevelLoaded"), 1);
    // The looping sound stays the room's, so the next save keeps it.
    EXPECT_EQ(fresh.rooms.GetRoomSounds("Hall"), (std::set<std::string>{"drip"}));
    // No save is called in between: the load itself has left a working file that already names the
    // sound.
    EXPECT_NE(ReadWholeFile(fresh.SavePath()).find("<Sound ID=\"drip\" />"), std::string::npos);
}

// A transparency below 0 in a saved state (written by hand, or by an older
// game) shows the node clear, not nearly opaque.
TEST_F(SavedStateTest, TransparencyBelowZeroHoldsAtZero)
{
    TempFolder files;
    files.Write("state.xml", R"(<ActiveState gameMode="0"><Rooms activeRoomMapID="Level1" activeRoomID="Hall">
  <Room roomID="Hall" roomIsActive="1"/></Rooms>
  <QUItems><QUItem itemID="lamp" mouseOverState="watch" mouseClickState="none" isGrafNode="1" NodeVisible="1"
    SetTransparency="-20"/></QUItems>
  <Inventory ActiveIItemID=""/></ActiveState>)");
    ASSERT_TRUE(world.manager->LoadActiveState(files.Path() + "state.xml", true, "", "Player"));
    EXPECT_EQ(world.scene.Find("lamp")->transparency, 0);
    // The item's stored value is held at 0 as well as the node's, so the -20 does not live on in
    // the item.
    EXPECT_EQ(world.manager->FindItem("lamp")->SetTransparency, 0);
}

// The node is removed last: its transparency, angle and scale are applied
// while it still exists (AddressSanitizer catches the other order).
TEST_F(SavedStateTest, RemovalComesAfterTheNodesOtherChanges)
{
    TempFolder files;
    files.Write("state.xml", R"(<ActiveState gameMode="0"><Rooms activeRoomMapID="Level1" activeRoomID="Hall">
  <Room roomID="Hall" roomIsActive="1"/></Rooms>
  <QUItems><QUItem itemID="lamp" mouseOverState="watch" mouseClickState="none" isGrafNode="0" NodeVisible="0"
    SetTransparency="100" AngleZ="30" ScaleX="150" ScaleY="50" ChangePosX="10" ChangePosY="20"/></QUItems>
  <Inventory ActiveIItemID=""/></ActiveState>)");
    ASSERT_TRUE(world.manager->LoadActiveState(files.Path() + "state.xml", true, "", "Player"));
    // isGrafNode="0" is what asks for the removal. The item outlives its node and keeps every
    // saved value, as the checks on the item below show.
    EXPECT_EQ(world.scene.Find("lamp"), nullptr);
    EXPECT_EQ(world.scene.removed.back(), "lamp");
    EXPECT_EQ(world.hooks.Count("ForgetNode lamp"), 1);
    const QUItem& lamp = *world.manager->FindItem("lamp");
    EXPECT_EQ(lamp.SetTransparency, 100);
    EXPECT_EQ(lamp.AngleZ, 30);
    EXPECT_EQ(lamp.ScaleY, 50);
    EXPECT_EQ(lamp.ChangePosX, 10);
    EXPECT_FALSE(lamp.isGrafNode);
}

// Tries a document cut off in the middle, a foreign root and a state without any content, among
// others. The load must judge the file before it touches the world, since a refusal halfway would
// leave a mixed game.
TEST_F(SavedStateTest, DamagedStateChangesNothingAndKeepsTheFile)
{
    world.manager->AddInventoryItem("oil", nullptr);
    // The number of scene loads so far serves as the mark: a refused state must not load a room,
    // so the count stays the same after all the attempts.
    const std::size_t loads = world.scene.loaded.size();
    for (const char* damaged : {"<ActiveState><Rooms", "<Other/>", "<ActiveState gameMode='2'/>", ""}) {
        world.user.Write("player.xml", damaged);
        // A new watch for each input, so that the single warning expected is the one for this
        // input.
        LogWatch log;
        EXPECT_FALSE(world.manager->LoadActiveState("player.xml", true, "", "Player")) << damaged;
        EXPECT_EQ(log.Count("!Warning: LoadActiveState: cannot read a saved state from"), 1) << damaged;
        EXPECT_EQ(ReadWholeFile(world.user.Path() + "player.xml"), damaged);
    }
    EXPECT_EQ(world.scene.loaded.size(), loads);
    EXPECT_TRUE(world.manager->GetInventory().Contains("oil"));
    // One of the inputs carries gameMode 2, which must not reach the game when the rest of the
    // file is refused.
    EXPECT_EQ(world.manager->GetHOMode(), 0);
}

// A bad path costs only its own entry, and the load still succeeds. An item keeps its old picture,
// while an inventory item is dropped whole: of a, b and c only c remains.
TEST_F(SavedStateTest, PathsOutsideTheResourcesAreRefused)
{
    world.user.Write("state.xml", R"(<ActiveState><Rooms activeRoomID="Hall"><Room roomID="Hall" roomIsActive="1"/></Rooms>
  <QUItems><QUItem itemID="lamp" mouseOverState="watch" mouseClickState="none" ChangeSurface="/etc/passwd"/>
    <QUItem itemID="door" mouseOverState="use" mouseClickState="locked" ChangeSurface="images\..\..\secret.png"/>
    <QUItem itemID="oil" mouseOverState="take" mouseClickState="take" ChangeSurface="images/oil_full.png"/></QUItems>
  <Inventory><InventoryItem IItemID="a" IItemFileSurface="C:\x.png"/><InventoryItem IItemID="b" IItemFileSurface="../b.png"/>
    <InventoryItem IItemID="c" IItemFileSurface="images/c.png"/></Inventory></ActiveState>)");
    LogWatch log;
    ASSERT_TRUE(world.manager->LoadActiveState("state.xml", true, "", "Player"));
    EXPECT_EQ(log.Count("!Warning: saved state: ChangeSurface"), 2);
    EXPECT_EQ(log.Count("!Warning: saved state: IItemFileSurface"), 2);
    EXPECT_EQ(world.scene.Find("lamp")->file, "");
    EXPECT_EQ(world.manager->FindItem("door")->ChangeSurface, "");
    EXPECT_EQ(world.scene.Find("oil")->file, "images/oil_full.png");
    EXPECT_EQ(world.manager->GetInventory().Items().size(), 1u);

    // Both slashes separate parts, and two dots count only as a whole part: "a..b/c.png" passes
    // while "a/.." does not. A leading slash or a drive letter is refused even without dots.
    for (const char* safe : {"images/a.png", "resources\\quitem\\x.png", "a..b/c.png"})
        EXPECT_TRUE(SavedGameState::IsSafeDataPath(safe)) << safe;
    for (const char* unsafe : {"", "/a.png", "\\a.png", "c:a.png", "..", "a/../b.png", "a\\..\\b.png", "a/.."})
        EXPECT_FALSE(SavedGameState::IsSafeDataPath(unsafe)) << unsafe;
}

TEST_F(SavedStateTest, FailedWriteIsReportedAndLeavesNoHalfFile)
{
    // A folder that does not exist cannot take the file nor its temporary.
    const std::string file = "gone/state.xml";
    LogWatch log;
    EXPECT_FALSE(world.manager->SaveActiveState(file));
    EXPECT_EQ(log.Count("!Warning: SaveActiveState: cannot write"), 1);
    EXPECT_FALSE(std::filesystem::exists(world.user.Path() + "gone"));
}

// A folder in the saved game's place once refused this save and every later
// one, silently to the player.
TEST_F(SavedStateTest, AFolderWhereTheSavedGameBelongsIsKeptAsideAndTheGameSaved)
{
    // The folder is not empty, so it can be neither replaced by a file nor removed as an empty
    // folder. It has to be moved with its content, which the check for "inside" confirms.
    std::filesystem::create_directories(world.SavePath() + "/inside");
    LogWatch log;
    EXPECT_TRUE(world.manager->SaveActiveState(QUItemManager::kActiveStateFile));
    EXPECT_EQ(log.Count("!Warning: SaveActiveState: " + world.SavePath() + " is not a file; kept as " +
                        world.SavePath() + ".damaged"),
              1);
    EXPECT_TRUE(std::filesystem::is_regular_file(world.SavePath()));
    EXPECT_TRUE(std::filesystem::is_directory(world.SavePath() + ".damaged/inside"));
    // By now a regular file is in place, so a repeated save has to succeed with the .damaged
    // folder still beside it.
    EXPECT_TRUE(world.manager->SaveActiveState(QUItemManager::kActiveStateFile));
}

// A process killed while it saves leaves either the old file or the new
// one, always whole.
TEST_F(SavedStateTest, KillDuringSavesLeavesAWholeFile)
{
    // Forty items make the file longer, which gives the kill more writing to fall into.
    for (int i = 0; i < 40; ++i)
        world.manager->AddInventoryItemFromFile("item" + std::to_string(i), "images/item.png");
    ASSERT_TRUE(world.manager->SaveActiveState(QUItemManager::kActiveStateFile));
    // The child saves the same unchanged state again and again, so the old and the new file have
    // equal text and one comparison covers both outcomes.
    const std::string good = ReadWholeFile(world.SavePath());
    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        // Must stop the test when fork fails: kill with a pid of -1 would signal every process the
        // user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Loops until it is killed, so the child never returns into the test runner and
            // reports results a second time.
            for (;;)
                world.manager->SaveActiveState(QUItemManager::kActiveStateFile);
        }
        // The wait grows from 2 ms in round 0 to 8 ms in round 4, so the kills land at different
        // points of a save.
        usleep(2000 + round * 1500);
        kill(child, SIGKILL);
        // Besides reaping the child, this ensures that it has ended before the file is read.
        waitpid(child, nullptr, 0);
        EXPECT_EQ(ReadWholeFile(world.SavePath()), good) << "round " << round;
    }
}

// Finding the cup leaves a counter named cupHOfound in the file. The fresh game has no counter of
// that id, so the load warns about it but still succeeds and restores the object list.
TEST_F(SavedStateTest, AFoundObjectsFadeIsSavedAndMissingLaterWarns)
{
    world.manager->EnterRoom("Cellar");
    world.Run(W::Q("HOItemFound", "cup"));
    world.manager->SaveActiveState(QUItemManager::kActiveStateFile);
    EXPECT_NE(ReadWholeFile(world.SavePath()).find("counterID=\"cupHOfound\""), std::string::npos);
    EXPECT_NE(ReadWholeFile(world.SavePath()).find("<Find itemID=\"cup\" />"), std::string::npos);

    QuestWorld fresh;
    CopyStateTo(fresh);
    LogWatch log;
    ASSERT_TRUE(fresh.manager->LoadActiveState(kPlayerFile, true, "", "Player"));
    EXPECT_EQ(log.Count("!Warning: bad CountersID     :cupHOfound"), 3);
    EXPECT_TRUE(fresh.manager->GetHOList().size() == 2u);
    EXPECT_EQ(fresh.manager->CountOpenHOGroups(), 1);
}

// The refusal is spoken to the player and comes before anything is written. A granted room change
// would have left a working file, so its absence shows how early the load stops.
TEST_F(SavedStateTest, RoomLoadingCanBeSwitchedOff)
{
    world.Run(W::Q("setLoadRoom", "", "", 0));
    EXPECT_FALSE(world.manager->LoadActiveState(QUItemManager::kActiveStateFile, false, "Cellar", "currentPlayer"));
    EXPECT_EQ(world.hooks.Count("Say TECH_NoLoadRoom|none|none|1"), 1);
    EXPECT_FALSE(std::filesystem::exists(world.SavePath()));
    EXPECT_FALSE(world.manager->LoadActiveState(QUItemManager::kActiveStateFile, true, "Cellar", ""));
}

// Leaving the Hall writes its changes to the working file, and coming back reads them again. The
// room passed to the load decides where the player arrives, not the active room in the file.
TEST_F(SavedStateTest, ARoomChangeIsASaveAndALoad)
{
    world.Run(W::Q("HideGrafNode", "lamp"));
    world.manager->AddInventoryItem("oil", nullptr);
    ASSERT_TRUE(world.manager->LoadActiveState(QUItemManager::kActiveStateFile, true, "Cellar", "currentPlayer"));
    EXPECT_EQ(world.rooms.GetActiveRoomID(), "Cellar");
    ASSERT_TRUE(world.manager->LoadActiveState(QUItemManager::kActiveStateFile, true, "Hall", "currentPlayer"));
    EXPECT_FALSE(world.scene.Find("lamp")->shown);
    EXPECT_TRUE(world.manager->GetInventory().Contains("oil"));
    // A room once visited stays marked as loaded after it is left, unlike the Cellar in the round
    // trip, which was never entered.
    EXPECT_TRUE(world.rooms.GetRoom("Cellar").loaded);
}

// Arms the hint, then goes to the Cellar and back. The manager's armed state must be gone, while
// the Hall's own hint id and flag are still there.
TEST_F(SavedStateTest, ARoomChangeLeavesTheHintUnarmed)
{
    QUItemManager& m = *world.manager;
    ASSERT_TRUE(m.AddInventoryItem("key", nullptr));
    ASSERT_TRUE(m.SetHintMode(true));
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Cellar", "currentPlayer"));
    ASSERT_TRUE(m.LoadActiveState(QUItemManager::kActiveStateFile, true, "Hall", "currentPlayer"));
    EXPECT_FALSE(m.IsHintActive());
    EXPECT_FALSE(m.IsHintMode());
    EXPECT_EQ(m.GetHintID(), "hall_hint");
    // A click on the item is an ordinary click, not a hint.
    EXPECT_FALSE(m.ClickInventoryItem("key"));
    // A hint started by the click could speak only in a later update, so one is run before the
    // count is checked.
    m.Update();
    EXPECT_EQ(world.hooks.Count("Say key_hint|show_say|key_hint|1"), 0);

    // The room's own flag is kept, and saved as before.
    EXPECT_TRUE(world.rooms.GetHint("Hall").hintActive);
    ASSERT_TRUE(m.SaveActiveState(QUItemManager::kActiveStateFile));
    // The match runs on to GameMode, so a hintActive attribute in between would fail it: an active
    // hint is saved by its id alone.
    EXPECT_NE(ReadWholeFile(world.SavePath()).find("<Room roomID=\"Hall\" roomIsActive=\"1\" hintID=\"hall_hint\" GameMode"),
              std::string::npos);
}

}  // namespace
