/*
 * Runs quest commands one record at a time and checks what each leaves in the node, the item's
 * saved fields, the counters, the bag, the variables or the hook calls. Three tables carry much of
 * the work: the gate on the item in hand, commands that change a node at once, and animation
 * commands that build a counter for later updates to step. A row of the node table states the
 * whole expected outcome, so a command that disturbs a field it should leave alone fails as well.
 * The table suites inherit the fixture, so each row starts in a newly entered Hall.
 */
#include "engine/IND_Surface.h"
#include "scene/QuestTaskInterpreter.h"
#include "support/QuestWorld.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Base of the plain tests and of the table suites below, which add their parameter to it. A new
// world is built for each test and each table row, so a moved lamp or a leftover counter never
// reaches the next one.
class QuestTaskTest : public ::testing::Test {
protected:
    void SetUp() override { world.manager->EnterRoom("Hall"); }

    // Dereferences at once, so the name has to exist. Tests of a deleted or missing node ask the
    // scene itself and compare with nullptr.
    FakeNode& Node(const std::string& name) { return *world.scene.Find(name); }
    const QUItem& Item(const std::string& id) { return *world.manager->FindItem(id); }

    QuestWorld world;
};

TEST(QuestCommandTableTest, HoldsTheSeventyTwoNames)
{
    // An assertion, since the last index read below is 71 and needs all 72 entries.
    ASSERT_EQ(QuestTaskInterpreter::kCommandCount, 72u);
    // The spelling is the command's real name, the same one the sequence test runs. Checking one
    // entry inside and the last one catches a name that was inserted, lost or moved between them.
    EXPECT_STREQ(QuestTaskInterpreter::kCommandNames[39], "setAnimSequense");
    EXPECT_STREQ(QuestTaskInterpreter::kCommandNames[71], "RestartGame");
}

struct GateCase {
    const char* inHand;
    // The record's condition on the item in hand; checkSource set to false switches that condition
    // off.
    const char* sourceID;
    bool checkSource;
    bool runs;
};

// gtest finds this by its name and argument type and uses it in failure messages; without it a
// struct is shown as raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const GateCase& value, std::ostream* out)
{
    *out << "hand '" << value.inHand << "' source '" << value.sourceID << "' check " << value.checkSource;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would clash.
class SourceGateTest : public QuestTaskTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SourceGateTest, LetsTheRecordRunOrNot)
{
    const GateCase& c = GetParam();
    // An empty text means an empty hand, so no command is run. The count of processed records is
    // read after this step, which keeps the setup command out of it.
    if (*c.inHand)
        world.Run(QuestWorld::Q("SetOnlyActiveInventoryItem", c.inHand));
    const uint32_t before = world.manager->GetProcessedQuestTasks();
    TaskRecord record = QuestWorld::Q("VarSetVal", "gate", "", 1, 0, c.sourceID);
    EXPECT_EQ(world.manager->RunQTask(record, c.checkSource), c.runs);
    // A refused record never creates the variable, so the default 0 is read back.
    EXPECT_EQ(world.vars.GetVal("gate", 0), c.runs ? 1 : 0);
    // The record counts as processed whether or not the gate let it run.
    EXPECT_EQ(world.manager->GetProcessedQuestTasks(), before + 1);
}

// With an empty hand "any", "anyitemorclear" and an empty source pass, while "anyitem" and an
// item's id do not. With the key in hand its own id, "anyitem" and "anyitemorclear" pass. So "any"
// asks for an empty hand, despite its name, and "anyitemorclear" is the one that passes both ways.
// The last two rows repeat refused pairs with the check off, and both run.
INSTANTIATE_TEST_SUITE_P(Table, SourceGateTest,
                         ::testing::Values(GateCase{"", "any", true, true}, GateCase{"", "anyitem", true, false},
                                           GateCase{"", "anyitemorclear", true, true}, GateCase{"", "", true, true},
                                           GateCase{"", "key", true, false}, GateCase{"key", "key", true, true},
                                           GateCase{"key", "anyitem", true, true},
                                           GateCase{"key", "anyitemorclear", true, true},
                                           GateCase{"key", "any", true, false}, GateCase{"key", "", true, false},
                                           GateCase{"key", "oil", true, false}, GateCase{"key", "any", false, true},
                                           GateCase{"", "anyitem", false, true}));

// A command on the lamp node (at 100, 200, z 5, scale 1, transparency 255)
// and what the node and the lamp's saved-change fields show afterwards.
struct NodeCase {
    // Becomes part of the gtest test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    TaskRecord record;
    float x, y;
    float angleZ;
    float scaleX, scaleY;
    int transparency;
    bool shown;
    // The item: position, angle, scale, transparency, visible, changed.
    int32_t posX, posY, angle, itemScaleX, itemScaleY, itemTransparency;
    // A row with changed at false and the item fields at 0, 0, 0, 100, 100, 255 says that the
    // command recorded nothing for the save, even if the node itself moved.
    bool visible, changed;
};

void PrintTo(const NodeCase& value, std::ostream* out)
{
    *out << value.name;
}

class NodeCommandTest : public QuestTaskTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NodeCommandTest, ChangesNodeAndItem)
{
    const NodeCase& c = GetParam();
    // True means the command was known, not that it did something: the rows with a missing node
    // and with an unknown mode text expect true as well.
    EXPECT_TRUE(world.Run(c.record));
    const FakeNode& node = Node("lamp");
    EXPECT_FLOAT_EQ(node.x, c.x);
    EXPECT_FLOAT_EQ(node.y, c.y);
    // Fixed here and not a column, because no command in the table may change the depth.
    EXPECT_EQ(node.z, 5);
    EXPECT_FLOAT_EQ(node.angleZ, c.angleZ);
    EXPECT_FLOAT_EQ(node.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(node.scaleY, c.scaleY);
    EXPECT_EQ(node.transparency, c.transparency);
    EXPECT_EQ(node.shown, c.shown);
    const QUItem& item = Item("lamp");
    EXPECT_EQ(item.ChangePosX, c.posX);
    EXPECT_EQ(item.ChangePosY, c.posY);
    EXPECT_EQ(item.AngleZ, c.angle);
    EXPECT_EQ(item.ScaleX, c.itemScaleX);
    EXPECT_EQ(item.ScaleY, c.itemScaleY);
    EXPECT_EQ(item.SetTransparency, c.itemTransparency);
    EXPECT_EQ(item.NodeVisible, c.visible);
    EXPECT_EQ(item.changed, c.changed);
}

using W = QuestWorld;

// In moves and "SetScaleXY", 9999 keeps the present value, which is still recorded: x stays 100
// and is saved as 100. The "_d10" forms divide by ten, and the item keeps whole numbers cut toward
// zero: -47 moves the node to -4.7 and saves -4. Mode "xy_1" takes 155 undivided and records
// nothing, while "MoveNode_notLoad" records without moving the node. Scales are percents, so 150
// gives 1.5, and plain "SetScale" ignores its second number.
INSTANTIATE_TEST_SUITE_P(
    Commands, NodeCommandTest,
    ::testing::Values(
        NodeCase{"MoveKeepsX", W::Q("MoveNode", "lamp", "xy", 9999, 300), 100, 300, 0, 1, 1, 255, true, 100, 300, 0, 100,
                 100, 255, true, true},
        NodeCase{"MoveTenths", W::Q("MoveNode_d10", "lamp", "xy", 155, -47), 15.5f, -4.7f, 0, 1, 1, 255, true, 15, -4,
                 0, 100, 100, 255, true, true},
        NodeCase{"MoveWholeNeverDivides", W::Q("MoveNode_d10", "lamp", "xy_1", 155, 9999), 155, 200, 0, 1, 1, 255, true,
                 0, 0, 0, 100, 100, 255, true, false},
        NodeCase{"MoveOtherModeNothing", W::Q("MoveNode", "lamp", "yx", 1, 2), 100, 200, 0, 1, 1, 255, true, 0, 0, 0,
                 100, 100, 255, true, false},
        NodeCase{"MoveNotLoadOnlyRecords", W::Q("MoveNode_notLoad", "lamp", "xy", 7, 8), 100, 200, 0, 1, 1, 255, true,
                 7, 8, 0, 100, 100, 255, true, true},
        NodeCase{"Angle", W::Q("SetAngleZ", "lamp", "", 30), 100, 200, 30, 1, 1, 255, true, 0, 0, 30, 100, 100, 255,
                 true, true},
        NodeCase{"AngleTenths", W::Q("SetAngleZ_d10", "lamp", "", -455), 100, 200, -45.5f, 1, 1, 255, true, 0, 0, -45,
                 100, 100, 255, true, true},
        NodeCase{"Scale", W::Q("SetScale", "lamp", "", 150, 20), 100, 200, 0, 1.5f, 1.5f, 255, true, 0, 0, 0, 150, 150,
                 255, true, true},
        NodeCase{"ScaleXYKeepsX", W::Q("SetScaleXY", "lamp", "", 9999, 50), 100, 200, 0, 1, 0.5f, 255, true, 0, 0, 0,
                 100, 50, 255, true, true},
        NodeCase{"ScaleTenthsOfPercent", W::Q("SetScale_d10", "lamp", "", 1255), 100, 200, 0, 1.255f, 1.255f, 255, true,
                 0, 0, 0, 125, 125, 255, true, true},
        NodeCase{"TransparencyHoldsAtTheTop", W::Q("SetTransparency", "lamp", "", 256), 100, 200, 0, 1, 1, 255, true, 0,
                 0, 0, 100, 100, 255, true, true},
        NodeCase{"TransparencyHoldsAtTheBottom", W::Q("SetTransparency", "lamp", "", -1), 100, 200, 0, 1, 1, 0, true, 0,
                 0, 0, 100, 100, 0, true, true},
        NodeCase{"Hide", W::Q("HideGrafNode", "lamp"), 100, 200, 0, 1, 1, 255, false, 0, 0, 0, 100, 100, 255, false,
                 true},
        NodeCase{"OnMissingNodeNothing", W::Q("SetAngleZ", "nowhere", "", 30), 100, 200, 0, 1, 1, 255, true, 0, 0, 0,
                 100, 100, 255, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Scale factors such as 0.29 or 1.01 are a hair below their percent in
// binary; the saved percent is the nearest one, so a restored node keeps its
// size (and a map scale of 1.01 is saved at all).
TEST_F(QuestTaskTest, ScalesAreRecordedToTheNearestPercent)
{
    for (int32_t percent = 1; percent <= 500; ++percent) {
        world.Run(W::Q("SetScale", "lamp", "", percent));
        // An assertion, so that a rounding mistake stops at the first wrong percent and does not
        // report hundreds of them.
        ASSERT_EQ(Item("lamp").ScaleX, percent);
        ASSERT_EQ(Item("lamp").ScaleY, percent);
    }
    // Set on the node directly, as if it had come with this size. The 9999 below keeps x, so the
    // command has to work out the percent from 1.01 and must record 101, not 100.
    Node("lamp").scaleX = 1.01f;
    world.Run(W::Q("SetScaleXY", "lamp", "", 9999, 50));
    EXPECT_EQ(Item("lamp").ScaleX, 101);
}

// A node animation command on the lamp (at 100, 200, angle 0, scale 1) and
// the dynamic counter it makes.
struct AnimationCase {
    // Used as the test's name by gtest, with the same limits as in the table above.
    const char* name;
    TaskRecord record;
    const char* counter;  // empty: none is made
    // The first value and its range belong to the animated quantity. In fades, scalings and turns,
    // maxVal1 holds the duration given to the command, such as 50. In a move along both axes,
    // val1, maxVal1 and minVal1 describe the second axis instead.
    int32_t val, val1, maxVal, minVal, maxVal1, minVal1;
    // Checked as the second task of the step: the timed counter task in front of it computes the
    // value that this one applies.
    const char* stepTask;  // the quest task of the step group
    const char* stepText;
};

void PrintTo(const AnimationCase& value, std::ostream* out)
{
    *out << value.name;
}

class AnimationCommandTest : public QuestTaskTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(AnimationCommandTest, BuildsTheCounter)
{
    const AnimationCase& c = GetParam();
    // Taken before the command, so that rows expecting no counter can show that none was added
    // under any name.
    const std::size_t before = world.manager->GetCounters().Size();
    // True also for the rows that make no counter: a missing node or a target equal to the present
    // state is not a bad command.
    EXPECT_TRUE(world.Run(c.record));
    if (!*c.counter) {
        EXPECT_EQ(world.manager->GetCounters().Size(), before);
        return;
    }
    const Counter* counter = world.manager->GetCounters().Find(c.counter);
    // Stops here when the counter is missing, since the lines below read through the pointer.
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->Active);
    EXPECT_EQ(counter->roomID, "Hall");
    EXPECT_EQ(counter->Val, c.val);
    EXPECT_EQ(counter->Val1, c.val1);
    EXPECT_EQ(counter->maxVal, c.maxVal);
    EXPECT_EQ(counter->minVal, c.minVal);
    EXPECT_EQ(counter->maxVal1, c.maxVal1);
    EXPECT_EQ(counter->minVal1, c.minVal1);
    const TaskList& step = counter->groups.at("task").tasks;
    // Exactly two tasks, and an assertion because the second one is read by index.
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[1].taskID, c.stepTask);
    EXPECT_EQ(step[1].text, c.stepText);
}

// A counter starts one step along its way: scale 100 growing to 150 starts at 101, x falling from
// 100 to 50 at 99, a left turn at -1. Fades widen the range by one to start exactly at the edge:
// -1 plus one is 0, and 256 less one is 255. "scaleNode_d" and "MoveNode_dxy" take differences, so
// 1000 with -500 ends at 500 and y 200 with -20 ends at 180. When only y moves, it becomes the
// first value, and the step text ends in "_yx".
INSTANTIATE_TEST_SUITE_P(
    Commands, AnimationCommandTest,
    ::testing::Values(
        AnimationCase{"FadeIn", W::Q("fadeNode", "lamp", "In", 50), "lampfade", 0, 0, 255, -1, 50, 0, "SetTransparency",
                      "counterVal"},
        AnimationCase{"FadeOutHide", W::Q("fadeNode", "lamp", "OutHide", 50), "lampfade", 255, 0, 256, 0, 50, 0,
                      "SetTransparency", "counterVal"},
        AnimationCase{"Grow", W::Q("scaleNode", "lamp", "", 150, 40), "lampscale", 101, 0, 150, 100, 40, 0, "SetScale",
                      "counterVal"},
        AnimationCase{"ShrinkByTenths", W::Q("scaleNode_d", "lamp", "d1000", -500, 40), "lampscale", 999, 0, 1000, 500,
                      40, 0, "SetScale_d10", "counterVal"},
        AnimationCase{"ScaleToCurrentNone", W::Q("scaleNode", "lamp", "", 100, 40), "", 0, 0, 0, 0, 0, 0, "", ""},
        AnimationCase{"TurnLeft", W::Q("rotateNode_d10", "lamp", "left", 900, 30), "lamprotate", -1, 0, 0, -900, 30, 0,
                      "SetAngleZ_d10", "counterVal"},
        AnimationCase{"TurnRight", W::Q("rotateNode_d10", "lamp", "right", 900, 30), "lamprotate", 1, 0, 900, 0, 30, 0,
                      "SetAngleZ_d10", "counterVal"},
        AnimationCase{"MoveBoth", W::Q("MoveNode_xy", "lamp", "60", 50, 260), "lampmovenode_dx", 99, 201, 100, 50, 260,
                      200, "MoveNode", "counterValVal1_xy"},
        AnimationCase{"MoveYOnly", W::Q("MoveNode_dxy", "lamp", "60", 0, -20), "lampmovenode_dx", 199, 100, 200, 180, 0,
                      0, "MoveNode", "counterValVal1_yx"},
        AnimationCase{"MoveXOnly", W::Q("MoveNode_xy", "lamp", "60", 130, 200), "lampmovenode_dx", 101, 200, 130, 100,
                      0, 0, "MoveNode", "counterValVal1_xy"},
        AnimationCase{"MoveToOwnPlaceNone", W::Q("MoveNode_xy", "lamp", "60", 100, 200), "", 0, 0, 0, 0, 0, 0, "", ""},
        AnimationCase{"MissingNodeNone", W::Q("fadeNode", "nowhere", "In", 50), "", 0, 0, 0, 0, 0, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestTaskTest, SecondFadeTakesTheRetryNameThenNone)
{
    LogWatch log;
    world.Run(W::Q("fadeNode", "lamp", "Out", 50));
    world.Run(W::Q("fadeNode", "lamp", "Out", 50));
    // The second fade finds "lampfade" taken, warns and becomes "lampfade1". The third finds both
    // names taken and is dropped after the same warning, which makes two warnings and no
    // "lampfade11".
    world.Run(W::Q("fadeNode", "lamp", "Out", 50));
    EXPECT_NE(world.manager->GetCounters().Find("lampfade1"), nullptr);
    EXPECT_EQ(world.manager->GetCounters().Find("lampfade11"), nullptr);
    EXPECT_EQ(log.Count("!Warning: counterID  :lampfade already  running"), 2);
    // "scaleNode" neither warns nor retries.
    world.Run(W::Q("scaleNode", "lamp", "", 120, 10));
    world.Run(W::Q("scaleNode", "lamp", "", 130, 10));
    // Still 120 and not 130: the running scaling keeps its target and the second command is
    // dropped.
    EXPECT_EQ(world.manager->GetCounters().Find("lampscale")->maxVal, 120);
    EXPECT_EQ(world.manager->GetCounters().Find("lampscale1"), nullptr);
}

TEST_F(QuestTaskTest, FadeInShowShowsAtZeroAndOutHideHidesTheItemUnmarked)
{
    // Hidden first, so that the command's own showing of the node can be seen.
    Node("lamp").shown = false;
    world.Run(W::Q("fadeNode", "lamp", "InShow", 10));
    EXPECT_TRUE(Node("lamp").shown);
    // Shown but fully transparent, so the node does not flash up before the fade begins.
    EXPECT_EQ(Node("lamp").transparency, 0);
    EXPECT_TRUE(Item("lamp").changed);
    world.Run(W::Q("fadeNode", "door", "OutHide", 10));
    // The item is recorded as invisible as soon as the command runs, before the fade has made a
    // single step, and without being marked as changed.
    EXPECT_FALSE(Item("door").NodeVisible);
    EXPECT_FALSE(Item("door").changed);
}

TEST_F(QuestTaskTest, UnknownCommandsWarnWithTheIdAsText)
{
    LogWatch log;
    const uint32_t before = world.manager->GetProcessedQuestTasks();
    // Names are matched with their case: "ShowSay" is a command, "showsay" is not.
    EXPECT_FALSE(world.Run(W::Q("showsay", "", "x")));
    // The id must reach the log as plain text. Used as a format string, these signs would make the
    // logger read arguments that were never passed.
    EXPECT_FALSE(world.Run(W::Q("%s%s%n")));
    EXPECT_EQ(log.Count("!Warning: bad qTaskID          :showsay"), 1);
    EXPECT_EQ(log.Count("!Warning: bad qTaskID          :%s%s%n"), 1);
    EXPECT_EQ(world.manager->GetProcessedQuestTasks(), before + 2);
}

TEST_F(QuestTaskTest, VariableCommands)
{
    world.vars.SetVal("n", 5);
    // Without a number the command adds one, 5 to 6; the next one takes 4 away, leaving 2.
    world.Run(W::Q("VarIncVal", "n"));
    EXPECT_EQ(world.vars.GetVal("n", 0), 6);
    world.Run(W::Q("VarDecVal", "n", "", 4));
    EXPECT_EQ(world.vars.GetVal("n", 0), 2);
    world.Run(W::Q("VarIncVal", "absent", "", 3));
    // The default coming back shows that the variable was not created: had it been, the answer
    // would be a number the command made, such as 3.
    EXPECT_EQ(world.vars.GetVal("absent", -7), -7);
    world.Run(W::Q("VarSetVal", "t", "word", 9));
    // The target comes first and the source second; both the number and the text are copied.
    world.Run(W::Q("VarCopy", "u", "t"));
    EXPECT_EQ(world.vars.GetVal("u", 0), 9);
    EXPECT_EQ(world.vars.GetText("u", ""), "word");
}

TEST_F(QuestTaskTest, SequenceCommandsTakeOnlyExistingSequencesOfAnimations)
{
    FakeNode& lamp = Node("lamp");
    lamp.sequences = 3;
    lamp.sequence = 1;
    // Three sequences are numbered 0 to 2, so 3 is the first one past the end. None of the bad
    // numbers may move the node off sequence 1.
    for (int bad : {3, -1, 4})
        world.Run(W::Q("setAnimSequense", "lamp", "", bad));
    EXPECT_EQ(lamp.sequence, 1);
    world.Run(W::Q("setAnimSequense", "lamp", "", 2));
    EXPECT_EQ(lamp.sequence, 2);
    // Starting with a number out of range keeps the present sequence 2 but still sets the
    // animation going.
    world.Run(W::Q("startAnimSequense", "lamp", "", 3));
    EXPECT_EQ(lamp.sequence, 2);
    EXPECT_TRUE(lamp.animating);
    FakeNode& door = Node("door");  // not an animation
    // Sequence 0 is the most harmless request there is, and a node that is no animation still
    // ignores it.
    world.Run(W::Q("startAnimSequense", "door", "", 0));
    EXPECT_FALSE(door.animating);
}

TEST_F(QuestTaskTest, TakingAndDeletingKeepsThePictureAndTellsTheListener)
{
    auto picture = std::make_shared<IND_Surface>();
    Node("key").surface = picture;
    Node("key").file = "images/key_mini.png";
    world.Run(W::Q("TakeInInventoryAndDel", "key"));
    EXPECT_EQ(world.scene.Find("key"), nullptr);
    EXPECT_EQ(world.hooks.Count("ForgetNode key"), 1);
    const InventoryItem& held = world.manager->FindInventoryItem("key");
    // Compared as pointers: the bag holds the very picture the node had, taken over before the
    // node was deleted.
    EXPECT_EQ(held.image, picture);
    EXPECT_EQ(held.IItemFileSurface, "images/key_mini.png");
    EXPECT_FALSE(Item("key").isGrafNode);
    EXPECT_TRUE(Item("key").changed);

    // The picture of an item in the inventory outlives a room change.
    picture.reset();
    world.manager->EnterRoom("Hall");
    EXPECT_NE(world.manager->FindInventoryItem("key").image, nullptr);

    // Deleting the node of an item held in the inventory does nothing.
    world.Run(W::Q("TakeInInventory", "oil"));
    // Plain "TakeInInventory" leaves the node in the scene, so there is something to protect here.
    // The lamp, which is not in the bag, shows that the same command does delete otherwise.
    world.Run(W::Q("DelGrafNode", "oil"));
    EXPECT_NE(world.scene.Find("oil"), nullptr);
    world.Run(W::Q("DelGrafNode", "lamp"));
    EXPECT_EQ(world.scene.Find("lamp"), nullptr);
}

TEST_F(QuestTaskTest, InventoryFromFileOnlyOnce)
{
    EXPECT_TRUE(world.Run(W::Q("TakeInInventoryFile", "scroll", "images/scroll.png")));
    EXPECT_EQ(world.manager->GetInventory().Items().size(), 1u);
    EXPECT_EQ(world.manager->FindInventoryItem("scroll").IItemFileSurface, "images/scroll.png");
    // True although nothing is taken: the item is in the bag already, and its first picture file
    // stays.
    EXPECT_TRUE(world.Run(W::Q("TakeInInventoryFile", "scroll", "images/other.png")));
    EXPECT_EQ(world.manager->FindInventoryItem("scroll").IItemFileSurface, "images/scroll.png");
}

TEST_F(QuestTaskTest, LoopingSoundsOfTheSoundChannelBelongToTheRoom)
{
    world.Run(W::Q("PlaySound", "Sound", "drip", 1));
    world.Run(W::Q("PlaySound", "Sound", "once", 0));
    world.Run(W::Q("PlaySound", "Music", "theme", 1));
    // Only "drip" counts as the room's: "once" does not loop and "theme" plays on another channel.
    EXPECT_EQ(world.rooms.GetRoomSounds("Hall"), (std::set<std::string>{"drip"}));
    // Names the Music channel although the sound was started on Sound, and still takes it off the
    // room's list: the sound's name decides.
    world.Run(W::Q("StopSound", "Music", "drip"));
    EXPECT_TRUE(world.rooms.GetRoomSounds("Hall").empty());
}

TEST_F(QuestTaskTest, RoomsQuittingAndHooks)
{
    world.Run(W::Q("loadRoom", "", "Cellar"));
    world.Run(W::Q("Quit", "", "", 1));
    EXPECT_TRUE(world.manager->IsQuitRequested());
    world.Run(W::Q("Quit", "", "", 0));
    world.Run(W::Q("ShowWidget", "", "MG_Chess"));
    world.Run(W::Q("applyImpulse", "lamp", "", 3, -4));
    // Without a node there is nothing to push, so this call must not reach the hooks; the count of
    // 0 below checks it.
    world.Run(W::Q("applyImpulse", "nowhere", "", 3, -4));
    // Handed on also without a current player: the profiles keep it for the
    // first player made.
    world.Run(W::Q("DiaryAddPage", "", "p1"));
    world.hooks.hasPlayer = true;
    world.Run(W::Q("DiaryAddPage", "", "p2"));
    world.Run(W::Q("RestartGame"));
    // Each of these must have been handed on exactly once, both diary pages included, although the
    // first was asked for before there was a player.
    for (const char* call : {"LoadLevel SaveActiveStateGame.xml|Cellar|currentPlayer", "SetCloseRequest 1",
                             "ShowWidget MG_Chess", "ApplyImpulse lamp 3 -4", "AddDiaryPage p1", "AddDiaryPage p2",
                             "RestartGame"})
        EXPECT_EQ(world.hooks.Count(call), 1) << call;
    EXPECT_EQ(world.hooks.Count("ApplyImpulse nowhere 3 -4"), 0);

    // A room change that the quest has switched off is no misspelt command.
    LogWatch log;
    world.Run(W::Q("setLoadRoom", "", "", 0));
    // False, like a misspelt command, but reported with a warning of its own. The LoadLevel count
    // below stays at 1 from the earlier loadRoom, so no second change was started.
    EXPECT_FALSE(world.Run(W::Q("loadRoom", "", "Cellar")));
    EXPECT_EQ(log.Count("!Warning: loadRoom Cellar: room changes are off (setLoadRoom val=\"0\")\n"), 1)
        << log.NewText();
    EXPECT_EQ(log.Count("bad qTaskID"), 0);
    EXPECT_EQ(world.hooks.Count("LoadLevel SaveActiveStateGame.xml|Cellar|currentPlayer"), 1);
}

// A page id that the diary's page list lacks is added blank, with a warning.
TEST_F(QuestTaskTest, DiaryPagesTheListLacksAreWarnedOf)
{
    // Only the id matters for the check: the map stored with it is null, and the page still counts
    // as listed.
    const std::map<std::string, std::shared_ptr<LMap>> pages = {{"DiaryPage_Note", nullptr}};
    world.diaryPages = &pages;
    // The manager is built again after the page list has been set, so that it is made with that
    // list in place.
    world.manager = world.MakeManager();
    world.hooks.hasPlayer = true;
    LogWatch log;
    for (const char* command : {"DiaryAddPage", "DiaryAddGeneralPage"}) {
        SCOPED_TRACE(command);
        // A listed page first, then one that differs by a single letter at the end, so a
        // comparison of beginnings would be caught.
        world.Run(W::Q(command, "", "DiaryPage_Note"));
        world.Run(W::Q(command, "", "DiaryPage_Notes"));
        EXPECT_EQ(log.Count(std::string("!Warning: ") + command + ": no page \"DiaryPage_Notes\" in " +
                            "resources/maps/diary/DiaryPages.xml, the diary shows it blank\n"),
                  1)
            << log.NewText();
    }
    // The quote right after the name keeps this from matching the warnings about
    // "DiaryPage_Notes".
    EXPECT_EQ(log.Count("DiaryPage_Note\""), 0);
    // The warning does not hold the page back: it is still handed on to the diary.
    EXPECT_EQ(world.hooks.Count("AddDiaryPage DiaryPage_Notes"), 1);
}

}  // namespace
