/*
 * Drives the quest manager through its public calls and reads the results from variables, scene
 * nodes, recorded hook calls, the log and the save file. The fixture enters the Hall before a test
 * body starts, so that room's lists have already run by then. A typical test prepares items or
 * counters directly, clears the recorded calls if it is going to count them, makes the call and
 * compares. Counter steps, bag clicks and requested hint lines take effect in Update(), so those
 * tests call it by hand and move EngineClock on for timed work.
 */
#include "support/QuestWorld.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using W = QuestWorld;

class QuestManagerTest : public ::testing::Test {
protected:
    // Entering the room leaves hook calls and variables behind, which is why tests that need an
    // exact call list clear it first.
    void SetUp() override { world.manager->EnterRoom("Hall"); }

    QUItemManager& manager() { return *world.manager; }
    // Tells only that the file exists, not when it was written. Once a step has saved, this stays
    // true, so a check that nothing was saved has to stand before the first saving step.
    bool Saved() const { return std::filesystem::exists(world.SavePath()); }

    QuestWorld world;
};

TEST_F(QuestManagerTest, EnteringARoomRunsQuitRoomBeforeTheMapAndEnterRoomAfterTheReset)
{
    // The Hall's own lists ran on entering it.
    EXPECT_EQ(world.vars.GetVal("hallEntered", 0), 1);
    world.scene.Find("lamp")->shown = false;
    // A marker value: finding "watch" after the room change shows that the item's state was reset
    // rather than carried over.
    world.manager->FindItem("lamp")->mouseOverState = "x";
    world.hooks.calls.clear();
    manager().EnterRoom("Cellar");
    EXPECT_EQ(world.vars.GetVal("hallLeft", 0), 1);
    EXPECT_EQ(world.scene.loaded.back(), "maps/Cellar.xml");
    EXPECT_EQ(world.rooms.GetActiveRoomID(), "Cellar");
    EXPECT_EQ(world.manager->FindItem("lamp")->mouseOverState, "watch");
    // Since the calls were cleared just before, front() pins the order: the hook that drops the
    // old room's nodes has to be the first one called by the change.
    EXPECT_EQ(world.hooks.calls.front(), "ForgetRoomNodes");
    EXPECT_EQ(world.hooks.Count("Say |||1"), 1);
    // The Cellar's "enterRoom" switched to the hidden-object list.
    EXPECT_EQ(manager().GetHOMode(), 1);
    EXPECT_EQ(manager().GetHOList().size(), 2u);
    EXPECT_FALSE(Saved());  // room lists never save
}

TEST_F(QuestManagerTest, FlyToNodeIsFoundAndHidden)
{
    // The test does nothing itself: by the time the fixture has entered the Hall, the node has
    // been found, hidden and stopped from emitting.
    ASSERT_NE(manager().GetFlyToNode(), nullptr);
    EXPECT_FALSE(world.scene.Find("partFlyTo")->shown);
    EXPECT_FALSE(world.scene.Find("partFlyTo")->emitting);
}

TEST_F(QuestManagerTest, ClicksRunTheStateListBehindTheGateAndSaveWhenChanged)
{
    // No item in hand: only the first record of the door passes.
    manager().ClickItem("door");
    EXPECT_EQ(world.hooks.Count("Say door_locked|show_say|door_locked|1"), 1);
    // Saying a line changes nothing worth saving. The check stands here because taking the key
    // further down writes the file.
    EXPECT_FALSE(Saved());

    // With an empty hand, a click on this state brings the general line instead of one written for
    // the door.
    world.manager->FindItem("door")->SetMouseClickState("onlyWithKey");
    manager().ClickItem("door");
    EXPECT_EQ(world.hooks.Count("Say Any|item_found|tmpPhrase|3"), 1);

    // Neither the "empty" state nor an item that does not exist may bring the general line again,
    // so its count stays at 1 after two more clicks.
    world.manager->FindItem("door")->SetMouseClickState("empty");
    manager().ClickItem("door");
    manager().ClickItem("nothing");
    EXPECT_EQ(world.hooks.Count("Say Any|item_found|tmpPhrase|3"), 1);

    world.manager->FindItem("door")->SetMouseClickState("locked");
    manager().ClickItem("key");
    // An assertion, because the rest of the test puts this key in hand.
    ASSERT_TRUE(manager().GetInventory().Contains("key"));
    EXPECT_TRUE(Saved());
    manager().SetActiveInventoryItem("key");
    // With the key in hand the "locked" list opens the door and uses the key up: it leaves the
    // bag, and the hand is empty as a result.
    manager().ClickItem("door");
    EXPECT_EQ(world.manager->FindItem("door")->mouseClickState, "open");
    EXPECT_FALSE(manager().GetInventory().Contains("key"));
    EXPECT_FALSE(manager().GetInventory().HasActive());
}

TEST_F(QuestManagerTest, BadRecordsWarnAndTheRestOfTheListRuns)
{
    // Built by hand because it is a counter task, aimed at a counter that does not exist, while
    // W::Q is used for the quest commands.
    TaskRecord badCounter;
    badCounter.counterID = "nothing";
    badCounter.taskID = "set";
    LogWatch log;
    // Four records that cannot work stand before a good one, so "after" reaching 7 proves that
    // none of them stopped the list. The missing node and the missing item are there for that
    // alone; no warning is checked for them.
    manager().RunTasks({W::Q("NoSuchCommand"), badCounter, W::Q("HideGrafNode", "nowhere"),
                        W::Q("setMouseClickState", "nobody", "x"), W::Q("VarSetVal", "after", "", 7)},
                       true, false);
    EXPECT_EQ(world.vars.GetVal("after", 0), 7);
    EXPECT_EQ(log.Count("!Warning: bad qTaskID          :NoSuchCommand"), 1);
    EXPECT_EQ(log.Count("!Warning: bad CountersID     :nothing"), 1);
}

// A misspelt command names the list it was written in: the item's click
// state, the room's list, the counter's group (its windows run together).
TEST_F(QuestManagerTest, BadCommandsNameTheirPlace)
{
    QUItem& door = *world.manager->FindItem("door");
    door.clickStates["typo"] = {W::Q("NoSuchCommand")};
    // The deferring record stands before the bad one, so two lists are in play. The door's own
    // warning must still name "defer", and the lamp's must name "later", not the list that asked
    // for it.
    door.clickStates["defer"] = {W::Q("ExMouseClickState", "lamp", "later"), W::Q("NoSuchCommand")};
    world.manager->FindItem("lamp")->clickStates["later"] = {W::Q("NoSuchCommand")};
    Counter& glow = *manager().GetCounters().Find("glow");
    glow.groups["task"].tasks.push_back(W::Q("NoSuchCommand"));
    glow.groups["blink"].tasks.push_back(W::Q("NoSuchCommand"));

    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> places;
    };
    // The cases share one world and run in this order, so each sets the door state or counter
    // switches it depends on.
    const Case cases[] = {
        {"click",
         [&] {
             door.SetMouseClickState("typo");
             manager().ClickItem("door");
         },
         {"room Hall, item door, list typo"}},
        {"deferred",
         [&] {
             door.SetMouseClickState("defer");
             manager().ClickItem("door");
         },
         {"room Hall, item door, list defer", "room Hall, item lamp, list later"}},
        {"room", [&] { manager().RunRoomTasks("misspelt", false); }, {"room Hall, list misspelt"}},
        {"counter",
         [&] {
             // Two switches are set before the step: the counter's own and the manager's for
             // counters as a whole. Update() then reaches the bad records in both groups.
             glow.Active = true;
             manager().SetCountersEnabled(true);
             manager().Update();
         },
         {"room Hall, counter glow, list task", "room Hall, counter glow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each case keeps the warnings of earlier cases out of its counts.
        LogWatch log;
        c.run();
        // The total catches a warning too many, which the search for the expected places alone
        // would miss. The "deferred" case, for example, must give exactly 2: one for the door and
        // one for the lamp.
        EXPECT_EQ(log.Count("bad qTaskID"), int(c.places.size())) << log.NewText();
        // The closing bracket and line end belong to the searched text: they keep "room Hall,
        // counter glow" from also matching "room Hall, counter glow, list task".
        for (const std::string& place : c.places)
            EXPECT_EQ(log.Count("!Warning: bad qTaskID          :NoSuchCommand (" + place + ")\n"), 1) << place;
    }
}

TEST_F(QuestManagerTest, EmptyListLeavesAPendingSayAlone)
{
    manager().RunTasks({W::Q("ShowSay", "", "first")}, true, false);
    world.hooks.calls.clear();
    // With the calls cleared, even a Say with empty fields coming from the empty list would fail
    // the test.
    manager().RunTasks({}, false, false);
    EXPECT_TRUE(world.hooks.calls.empty());
}

// A list run from inside another (here the inventory reset that "setHOmode"
// runs, which says its own line) keeps the outer list's change mark and
// pending line; each line is said once, the inner one at the inner end.
TEST_F(QuestManagerTest, NestedListKeepsTheOuterSaveAndLine)
{
    manager().AddInventoryItem("oil", nullptr);
    manager().SetActiveInventoryItem("oil");
    world.hooks.calls.clear();
    // The order of the records matters: the line and the change come first, and "setHOmode" runs
    // the inner list last. If the inner run cleared what the outer one had gathered, neither the
    // save nor "outer_line" would appear.
    manager().RunTasks({W::Q("ShowSay", "", "outer_line"), W::Q("HideGrafNode", "lamp"), W::Q("setHOmode", "", "", 1)},
                       false, false);
    EXPECT_EQ(world.vars.GetVal("resets", 0), 1);  // the inner list ran
    EXPECT_TRUE(Saved());
    EXPECT_EQ(world.hooks.Count("Say put_back|show_say|put_back|1"), 1);
    EXPECT_EQ(world.hooks.Count("Say outer_line|show_say|outer_line|1"), 1);

    // Without an outer line the inner one is still said once.
    manager().SetHOMode(0);
    // The reset has emptied the hand, so this takes the oil again. Were it still held, the same
    // call would put it back.
    manager().SetActiveInventoryItem("oil");
    world.hooks.calls.clear();
    manager().RunTasks({W::Q("ResetActiveInventoryItem")}, false, false);
    EXPECT_EQ(world.hooks.Count("Say put_back|show_say|put_back|1"), 1);
}

TEST_F(QuestManagerTest, DeferredListsRunOnceAndASelfDeferringListEnds)
{
    // "VarIncVal" leaves an absent variable absent, so the variable has to exist before the
    // deferred list can count in it.
    world.vars.SetVal("deferred", 0);
    world.manager->FindItem("lamp")->clickStates["count"] = {W::Q("VarIncVal", "deferred")};
    manager().RunTasks({W::Q("ExMouseClickState", "lamp", "count")}, true, false);
    EXPECT_EQ(world.vars.GetVal("deferred", 0), 1);

    LogWatch log;
    // This state's list defers itself again and again. What ends the run is the limit of 10000
    // records, which warns once and is not reported as a bad command.
    world.manager->FindItem("door")->SetMouseClickState("forever");
    manager().ClickItem("door");
    EXPECT_EQ(log.Count("!Warning: deferred tasks: more than 10000 records in one run, the rest dropped"), 1);
    EXPECT_EQ(log.Count("bad qTaskID"), 0);

    // Run as a single record outside a list, the deferring command is refused like an unknown one.
    // This comes after the check for zero bad commands, which it would otherwise break.
    EXPECT_FALSE(world.Run(W::Q("ExMouseClickState", "door", "empty")));
    EXPECT_EQ(log.Count("!Warning: bad qTaskID          :ExMouseClickState"), 1);
}

TEST_F(QuestManagerTest, TakingTheItemInHandAgainPutsItBack)
{
    manager().AddInventoryItem("oil", nullptr);
    manager().AddInventoryItem("key", nullptr);
    EXPECT_TRUE(manager().SetActiveInventoryItem("key"));
    EXPECT_EQ(world.vars.GetVal("keyActive", 0), 1);
    // The return value tells whether the item is in hand afterwards, so the second call for the
    // same item gives false. It runs the reset list once and does not run the key's own list
    // again: "keyActive" stays at 1.
    EXPECT_FALSE(manager().SetActiveInventoryItem("key"));
    EXPECT_FALSE(manager().GetInventory().HasActive());
    EXPECT_EQ(world.vars.GetVal("resets", 0), 1);
    EXPECT_EQ(world.vars.GetVal("keyActive", 0), 1);

    manager().SetActiveInventoryItem("key");
    // Changing from one item to another also counts as putting the first back: the put-back above
    // made "resets" 1, and this makes it 2.
    EXPECT_TRUE(manager().SetActiveInventoryItem("oil"));  // releases the key first
    EXPECT_EQ(world.vars.GetVal("resets", 0), 2);
    // Removing an item that is not in hand leaves the held one alone; removing the held one
    // empties the hand.
    manager().RemoveInventoryItem("key");
    EXPECT_EQ(manager().GetInventory().GetActiveID(), "oil");
    manager().RemoveInventoryItem("oil");
    EXPECT_FALSE(manager().GetInventory().HasActive());
    EXPECT_FALSE(manager().SetActiveInventoryItem("nothing"));

    // Clearing the inventory leaves nothing in hand either, quietly.
    manager().AddInventoryItem("key", nullptr);
    manager().SetActiveInventoryItem("key");
    // "resets" is still 2 at the end, so neither removing the held oil nor clearing the bag with
    // the key in hand runs the reset list.
    manager().ClearInventory();
    EXPECT_FALSE(manager().GetInventory().HasActive());
    EXPECT_EQ(manager().GetInventory().GetActiveID(), "");
    EXPECT_EQ(world.vars.GetVal("resets", 0), 2);
}

TEST_F(QuestManagerTest, InventoryClicksRunWhenTheItemInHandIsNamed)
{
    manager().AddInventoryItem("oil", nullptr);
    manager().AddInventoryItem("key", nullptr);
    EXPECT_FALSE(manager().ClickInventoryItem("key"));  // nothing in hand: nothing pending
    manager().Update();
    EXPECT_EQ(world.hooks.Count("Say key_oiled|show_say|key_oiled|1"), 0);
    manager().SetActiveInventoryItem("oil");
    // The click only marks the key; its list runs in the next Update(), and only because another
    // item was in hand at the click.
    manager().ClickInventoryItem("key");
    manager().Update();
    EXPECT_EQ(world.hooks.Count("Say key_oiled|show_say|key_oiled|1"), 1);

    manager().SetHintMode(true);
    // In hint mode a click on a bag item uses the mode up and asks for that item's hint line,
    // which the next Update() says.
    EXPECT_TRUE(manager().ClickInventoryItem("key"));
    EXPECT_FALSE(manager().IsHintMode());
    manager().Update();
    EXPECT_EQ(world.hooks.Count("Say key_hint|show_say|key_hint|1"), 1);
}

TEST_F(QuestManagerTest, CountersStepEndAndDeleteAtTheEndOfTheUpdate)
{
    manager().SetCountersEnabled(true);
    Counter* glow = manager().GetCounters().Find("glow");
    Counter* zzz = manager().GetCounters().Find("zzz");
    glow->Active = true;
    zzz->Active = true;
    manager().Update();
    EXPECT_EQ(glow->Val, 6);
    // The placeholder is filled as its record runs, after the step's "add".
    EXPECT_EQ(world.scene.Find("lamp")->transparency, 6);
    EXPECT_EQ(world.vars.GetVal("outer", 0), 1);  // window [4, 100] ran once
    EXPECT_EQ(glow->groups["blink"].remaining, 2);

    // Puts the value past the counter's end, so the next step finishes it: the value goes to 10,
    // the counter switches itself off and its end tasks run once.
    glow->Val = 300;
    manager().Update();
    EXPECT_EQ(glow->Val, 10);
    EXPECT_FALSE(glow->Active);
    EXPECT_EQ(world.vars.GetVal("glowDone", 0), 1);

    // Deleted during a step: still stepped later in the same frame by name
    // order, gone after the update.
    glow->Active = true;
    glow->Val = 5;
    // "glow" comes before "zzz" by name, so the deletion is asked for before "zzz" has had its
    // step in this frame.
    glow->groups["task"].tasks.push_back(W::Q("delCounter", "", "zzz"));
    world.vars.SetVal("zzzSteps", 0);
    zzz->groups["task"].tasks.push_back(W::Q("VarIncVal", "zzzSteps"));
    manager().Update();
    EXPECT_EQ(world.vars.GetVal("zzzSteps", 0), 1);
    // Looked up by name, not through the pointer taken above, because the counter has left the set
    // by now.
    EXPECT_EQ(manager().GetCounters().Find("zzz"), nullptr);
    EXPECT_EQ(manager().GetDeletedCounters(), 1u);
}

TEST_F(QuestManagerTest, DeletingACounterStopsItsTimer)
{
    world.Run(W::Q("startCounter", "", "zzz"));
    ASSERT_TRUE(world.timers.GetTimer("zzz").IsStarted());
    world.Run(W::Q("delCounter", "", "zzz"));
    // "delCounter" only marks the counter. It can still be found until the next Update(), which
    // removes it and stops its timer, although this test never calls SetCountersEnabled.
    EXPECT_NE(manager().GetCounters().Find("zzz"), nullptr);
    manager().Update();
    EXPECT_FALSE(world.timers.GetTimer("zzz").IsStarted());
    manager().Free();
    EXPECT_EQ(manager().GetCounters().Size(), 0u);
}

TEST_F(QuestManagerTest, FadeOutCounterHidesItsNodeAndGoesInTheSameFrame)
{
    manager().SetCountersEnabled(true);
    world.Run(W::Q("fadeNode", "lamp", "OutHide", 100));
    FakeNode& lamp = *world.scene.Find("lamp");
    // The first step starts the timer, so no time has passed yet and the node is still at 255.
    manager().Update();
    EXPECT_EQ(lamp.transparency, 255);
    EngineClock::Advance(500);
    manager().Update();
    // Halfway through the one-second fade: 256 less half of 256, less one, is 127.
    EXPECT_EQ(lamp.transparency, 127);
    EXPECT_TRUE(lamp.shown);
    // This brings the total to 1100 ms, past the end. The value must stop at 0, and hiding the
    // node and removing the counter must both happen in this one update.
    EngineClock::Advance(600);
    manager().Update();
    EXPECT_EQ(lamp.transparency, 0);
    EXPECT_FALSE(lamp.shown);
    EXPECT_EQ(manager().GetCounters().Find("lampfade"), nullptr);
}

// The records after a step's timed counter task apply the value it has just
// computed, not the previous step's: a turn to -90 degrees ends there (the
// rising and falling formulas end one tenth past) and is saved as -90.
TEST_F(QuestManagerTest, CounterStepsApplyTheValueTheirTimedTaskComputed)
{
    manager().SetCountersEnabled(true);
    world.Run(W::Q("rotateNode_d10", "lamp", "left", 900, 30));  // 300 ms
    FakeNode& lamp = *world.scene.Find("lamp");
    manager().Update();
    EXPECT_FLOAT_EQ(lamp.angleZ, -0.1f);
    EngineClock::Advance(150);
    manager().Update();
    // Halfway, in tenths of a degree: 0 less half of 900, less one, is -451, applied as -45.1.
    EXPECT_FLOAT_EQ(lamp.angleZ, -45.1f);
    EngineClock::Advance(150);
    manager().Update();
    EXPECT_FLOAT_EQ(lamp.angleZ, -90.1f);
    // The node stands at -90.1, but the item keeps whole degrees, so the fraction is dropped.
    EXPECT_EQ(manager().FindItem("lamp")->AngleZ, -90);
    EXPECT_EQ(manager().GetCounters().Find("lamprotate"), nullptr);
}

TEST_F(QuestManagerTest, CounterMovesANodeAlongItsPath)
{
    manager().SetCountersEnabled(true);
    world.Run(W::Q("MoveNode_xy", "lamp", "100", 300, 100));  // one second
    FakeNode& lamp = *world.scene.Find("lamp");
    manager().Update();  // the counter's timer starts with its first step
    EngineClock::Advance(500);
    manager().Update();
    // Halfway from 100 to 300 is 200, and the rising side adds one; y falls from 200 to 100, so
    // its halfway 150 loses one.
    EXPECT_FLOAT_EQ(lamp.x, 201);
    EXPECT_FLOAT_EQ(lamp.y, 149);
    EngineClock::Advance(500);
    manager().Update();
    // The last step places the node one past its end (the rising formula's
    // end); the move's end group moves nothing more.
    EXPECT_FLOAT_EQ(lamp.x, 301);
    EXPECT_FLOAT_EQ(lamp.y, 99);
    EXPECT_EQ(manager().GetCounters().Find("lampmovenode_dx"), nullptr);
    EXPECT_TRUE(Saved());  // y fell: the end saves
}

// A press of the hint button arms the hint only when the room has something
// for it, and the line it asks for says what: a thing to find, the bag, or
// nothing yet. Item hints (a bag slot's "Hint" list) wait for a room with
// nothing left to find.
TEST(QuestHintTest, APressSaysWhatTheHintCanDoInTheRoom)
{
    // Marks four names as found, so that nothing is left to look for in the Cellar.
    auto findAll = [](QUItemManager& m) {
        for (const char* id : {"cup", "coin", "ring", "vase"})
            m.MarkHOItemFound(id, "");
    };
    struct Case {
        const char* what;
        std::function<void(QUItemManager&)> setUp;
        // What SetHintMode returns and IsHintActive reports; itemHints below is what IsHintMode
        // reports, which can differ.
        bool armed;
        const char* line;
        bool itemHints;
    };
    const Case cases[] = {
        {"an empty bag", [](QUItemManager&) {}, false, "HintText_noItem", false},
        {"an item in the bag", [](QUItemManager& m) { m.AddInventoryItem("oil", nullptr); }, true, "HintText", true},
        {"things to find and an item in the bag",
         [](QUItemManager& m) {
             m.EnterRoom("Cellar");
             m.AddInventoryItem("oil", nullptr);
         },
         true, "HintHOtext", false},
        // The list does not show the bag.
        {"a list with everything found, an item in the bag",
         [&findAll](QUItemManager& m) {
             m.EnterRoom("Cellar");
             findAll(m);
             m.AddInventoryItem("oil", nullptr);
         },
         false, "HintText_noItem", false},
        {"pictures with everything found, an item in the bag",
         [&findAll](QUItemManager& m) {
             m.EnterRoom("Cellar");
             // Has to follow EnterRoom, because the Cellar's own list sets mode 1 on entering.
             m.SetHOMode(2);
             findAll(m);
             m.AddInventoryItem("oil", nullptr);
         },
         true, "HintText", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world for each row, because the rows change the room, the mode and the bag.
        QuestWorld world;
        QUItemManager& m = *world.manager;
        m.EnterRoom("Hall");
        c.setUp(m);
        EXPECT_EQ(m.SetHintMode(true), c.armed);
        EXPECT_EQ(m.IsHintActive(), c.armed);
        // Asking and saying are two steps: the request is answered with a line in the following
        // Update().
        m.RequestHint();
        m.Update();
        EXPECT_EQ(world.hooks.Count(std::string("Say ") + c.line + "||none|1"), 1);
        // The row with things still to find is armed and yet not in this mode, so a click on a bag
        // item does not use the hint there.
        EXPECT_EQ(m.IsHintMode(), c.itemHints);
    }
}

TEST_F(QuestManagerTest, TheHintCopiesTheRoomsHintId)
{
    // The bag is empty here, so the press arms nothing, yet the room's hint id is taken over.
    manager().SetHintMode(true);
    EXPECT_EQ(manager().GetHintID(), "hall_hint");
}

TEST_F(QuestManagerTest, IdleHintPicksVisibleItemsInTurn)
{
    QuestNode* first = manager().PickHintNode();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 20; ++i) {
        // Compares each pick with the one just before it: an item may return later but never twice
        // running while others are visible.
        QuestNode* next = manager().PickHintNode();
        ASSERT_NE(next, first);
        first = next;
    }
    // Leaves the lamp as the only candidate. It must be returned even if it was also the last
    // pick.
    for (const char* id : {"door", "key", "oil"})
        world.manager->FindItem(id)->NodeVisible = false;
    EXPECT_EQ(manager().PickHintNode()->GetName(), "lamp");
}

TEST_F(QuestManagerTest, MouseOverSoundsPlayOncePerState)
{
    EXPECT_EQ(manager().GetOverSound("door"), "door_creak");
    EXPECT_EQ(manager().GetOverVoice("door"), "door_voice");
    EXPECT_FALSE(manager().IsOverSoundPlayed("door"));
    EXPECT_TRUE(manager().SetOverSoundPlayed("door"));
    EXPECT_TRUE(manager().IsOverSoundPlayed("door"));
    // False for an item that does not exist; asking for the sound of one gives an empty text.
    EXPECT_FALSE(manager().SetOverSoundPlayed("nobody"));
    EXPECT_EQ(manager().GetOverSound("nobody"), "");
    // A new mouse-over state clears the played mark, so the sound can play again for that state.
    world.manager->FindItem("door")->SetMouseOverState("open");
    EXPECT_FALSE(manager().IsOverSoundPlayed("door"));
}

}  // namespace
