/*
 * Checks how a counter's numbers change under task commands, how its task groups are collected,
 * how counters are read from XML, and which groups a dynamic counter is built with. The first
 * tests call Counter directly. The fixture tests send a TaskRecord through the interpreter, which
 * finds the counter in the table by name and changes its fields, and then read those fields back.
 * Time comes from a manual clock, so a timed command gives an exact value after each Advance.
 * Timed commands need a startCounter first, because they compute from the timer it starts.
 */
#include "core/TimerManager.h"
#include "engine/EngineClock.h"
#include "scene/Counter.h"
#include "scene/CounterFileReader.h"
#include "scene/CounterTable.h"
#include "scene/CounterTaskInterpreter.h"
#include "scene/DynamicCounter.h"
#include "support/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a command for the interpreter. The type is left at the record's own default, unlike in
// Placeholder, which sets kQuestTask. Commands that need fewer numbers can leave out val1 or both,
// which are then 0.
TaskRecord CTask(const std::string& counter, const char* taskID, int32_t val = 0, int32_t val1 = 0)
{
    TaskRecord record;
    record.counterID = counter;
    record.taskID = taskID;
    record.val = val;
    record.val1 = val1;
    return record;
}

// The 7 and 8 serve as marks: a test that finds them afterwards knows that filling did not touch
// that field. For example, counterVal replaces val and must leave val1 at 8.
TaskRecord Placeholder(const char* text)
{
    TaskRecord record;
    record.type = TaskRecord::kQuestTask;
    record.taskID = "MoveNode";
    record.text = text;
    record.val = 7;
    record.val1 = 8;
    return record;
}

// A window holds exactly one task, so the size of a collected list equals the number of groups
// that ran. The remaining runs start equal to count, as in a window that has not run yet.
CounterTaskGroup Window(const char* name, int32_t min, int32_t max, int32_t count)
{
    CounterTaskGroup group;
    group.name = name;
    group.min = min;
    group.max = max;
    group.count = count;
    group.remaining = count;
    group.tasks.push_back(Placeholder(name));
    return group;
}

// Gives each test an empty table, a timer manager and an interpreter working on both, under a
// clock that starts at 1000 and moves when a test calls Advance. The clock is switched by static
// calls and so outlasts the test object; TearDown has to put the real one back, or later tests
// would run on a stopped clock.
class CounterFixture : public ::testing::Test {
protected:
    void SetUp() override { EngineClock::UseManual(1000); }
    void TearDown() override { EngineClock::UseReal(); }

    // The name becomes both table key and CounterID, so commands, table look-ups and GetTimer can
    // use the same string. Ownership goes to the table; do not use the returned reference after
    // that counter is erased, replaced or cleared.
    Counter& Add(const std::string& name)
    {
        auto counter = std::make_unique<Counter>("room");
        counter->CounterID = name;
        return table.Insert(name, std::move(counter));
    }

    // The order of declaration matters: members are initialised from top to bottom, and the table
    // takes the timers while the interpreter takes both.
    TimerManager timers;
    CounterTable table{timers};
    CounterTaskInterpreter interpreter{table, timers};
};

// A window's group runs when min < Val < max and remaining is above 0, and each run takes one from
// remaining. With Val 7 both windows match, 0 to 10 and 5 to 20, so the first call gives two tasks
// and leaves 1 and 0 runs. The second call gives only a's task, the third none.
TEST(CounterCollectTest, WindowsRunStrictlyInsideWhileRunsLast)
{
    Counter counter("room");
    counter.groups.emplace("a", Window("a", 0, 10, 2));
    counter.groups.emplace("b", Window("b", 5, 20, 1));
    counter.Val = 7;
    EXPECT_EQ(counter.CollectTasks("current").size(), 2u);
    EXPECT_EQ(counter.groups["a"].remaining, 1);
    EXPECT_EQ(counter.groups["b"].remaining, 0);
    EXPECT_EQ(counter.CollectTasks("current").size(), 1u);
    EXPECT_TRUE(counter.CollectTasks("current").empty());
    // Refilling a leaves its bounds as the one thing that can stop it. Val 10 equals a's max and
    // so counts as outside; b would accept 10 but has no runs left.
    counter.groups["a"].remaining = 5;
    counter.Val = 10;  // on the edge
    EXPECT_TRUE(counter.CollectTasks("current").empty());
    EXPECT_TRUE(counter.CollectTasks("").empty());
    EXPECT_TRUE(counter.CollectTasks("missing").empty());
}

// One placeholder text with the values expected after filling. The _xy and _yx forms must end as
// plain xy, while the single-value forms keep their text.
struct PlaceholderCase {
    const char* text;
    int32_t val;
    int32_t val1;
    const char* newText;
};

class CounterPlaceholderTest : public ::testing::TestWithParam<PlaceholderCase> {};

// Collecting hands out the record with its placeholder still in place, and FillPlaceholders
// replaces it in the record it is given. The task stored in the group must keep the placeholder,
// or the next run would repeat old numbers instead of reading the counter again.
TEST_P(CounterPlaceholderTest, FillsTheCopyOnly)
{
    Counter counter("room");
    // The six numbers differ from each other and from the record's 7 and 8, so a value taken from
    // the wrong field cannot pass. Val is negative and no multiple of ten, to show how the _d10
    // forms round.
    counter.Val = -15;
    counter.Val1 = 27;
    counter.minVal = 1;
    counter.maxVal = 2;
    counter.minVal1 = 3;
    counter.maxVal1 = 4;
    CounterTaskGroup group;
    group.name = "task";
    group.tasks.push_back(Placeholder(GetParam().text));
    counter.groups.emplace("task", group);
    const TaskRecord& collected = counter.CollectTasks("task").at(0);
    EXPECT_EQ(collected.text, GetParam().text) << "filled as the record runs, not when collected";
    EXPECT_EQ(Counter::HasPlaceholder(collected), std::string(GetParam().text) != "xy");
    TaskRecord got = collected;
    counter.FillPlaceholders(got);
    EXPECT_EQ(got.val, GetParam().val);
    EXPECT_EQ(got.val1, GetParam().val1);
    EXPECT_EQ(got.text, GetParam().newText);
    EXPECT_EQ(counter.groups["task"].tasks[0].text, GetParam().text);
}

// The _d10 forms divide by ten and truncate toward zero: -15 gives -1, not -2, and 27 gives 2. In
// the _yx forms Val1 goes to val and Val to val1, so the text can become xy as in the others.
// Plain xy is no placeholder and leaves 7 and 8.
INSTANTIATE_TEST_SUITE_P(Texts, CounterPlaceholderTest,
                         ::testing::Values(PlaceholderCase{"counterVal", -15, 8, "counterVal"},
                                           PlaceholderCase{"counterMinVal", 1, 8, "counterMinVal"},
                                           PlaceholderCase{"counterMaxVal", 2, 8, "counterMaxVal"},
                                           PlaceholderCase{"counterValVal1_xy", -15, 27, "xy"},
                                           PlaceholderCase{"counterValVal1_yx", 27, -15, "xy"},
                                           PlaceholderCase{"counterValVal1_d10_xy", -1, 2, "xy"},
                                           PlaceholderCase{"counterValVal1_d10_yx", 2, -1, "xy"},
                                           PlaceholderCase{"counterMin1Max1_xy", 3, 4, "xy"},
                                           PlaceholderCase{"xy", 7, 8, "xy"}));

// The element name is the table key, while the CounterID attribute only fills the field: the first
// door is found as door, yet its CounterID is d. The second door must lose, leaving Val at 5
// instead of 9, with one warning. The three spline points lie on a straight line from x 0 to 100,
// hence the length of 100.
TEST_F(CounterFixture, FileReaderKeepsFirstOfDuplicateAndReadsSplineAndGroups)
{
    WriteTestFile("counters/c.xml", R"(<Counters>
  <door CounterID="d" Val="5" Val1="-2" minVal="1" maxVal="300" minVal1="3" maxVal1="4" Active="1" IsSave="7">
    <NCSpline isClosed="0" granularity="8"><Point x="0" y="0"/><Point x="50" y="0"/><Point x="100" y="0"/></NCSpline>
    <Tasks ID="task"><cTask counterID="door" taskID="addTimeVal" val="100"/></Tasks>
    <Tasks ID="w" min="4" max="6" count="3"><Show destID="x"/></Tasks>
  </door>
  <door Val="9"/>
  <bare/>
</Counters>)");
    LogWatch log;
    ReadCounterFile(table, TestFolder() + "counters/c.xml", "Workshop");
    ASSERT_EQ(table.Size(), 2u);
    const Counter& door = *table.Find("door");
    EXPECT_EQ(door.CounterID, "d");
    EXPECT_EQ(door.Val, 5);
    EXPECT_EQ(door.Val1, -2);
    EXPECT_EQ(door.maxVal, 300);
    EXPECT_EQ(door.minVal1, 3);
    EXPECT_TRUE(door.Active);
    // The file says 7 here: a number other than 0 and 1 also has to read as true.
    EXPECT_TRUE(door.IsSave);
    EXPECT_EQ(door.roomID, "Workshop");
    ASSERT_TRUE(door.NCSpline);
    EXPECT_NEAR(door.NCSpline->GetLength(), 100.0f, 0.5f);
    EXPECT_EQ(door.groups.size(), 2u);
    EXPECT_EQ(log.Count("!Warning: Duplication CounterID: door,  roomID: Workshop"), 1);
    EXPECT_FALSE(table.Find("bare")->Active);

    // A missing file and one with unclosed elements add nothing. Even the element a, which has a
    // readable Val, must not get in, so the size stays at 2.
    ReadCounterFile(table, TestFolder() + "counters/missing.xml", "Attic");
    WriteTestFile("counters/bad.xml", "<Counters><a Val='1'>");
    ReadCounterFile(table, TestFolder() + "counters/bad.xml", "Attic");
    EXPECT_EQ(table.Size(), 2u);
}

// Untimed commands on a counter with Val 10, Val1 20, range 0 to 100.
struct ArithmeticCase {
    const char* taskID;
    int32_t val;
    int32_t val1;
    int32_t wantVal;
    int32_t wantVal1;
    int32_t wantMin;
    int32_t wantMax;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that CounterFixture already has.
class CounterArithmeticTest : public CounterFixture, public ::testing::WithParamInterface<ArithmeticCase> {};

// None of these commands needs a running timer, so startCounter is not called. All four numbers
// are compared each time, which also shows that a command leaves the others alone.
TEST_P(CounterArithmeticTest, ChangesValues)
{
    Counter& counter = Add("c");
    counter.Val = 10;
    counter.Val1 = 20;
    counter.maxVal = 100;
    const ArithmeticCase& c = GetParam();
    EXPECT_TRUE(interpreter.Run(CTask("c", c.taskID, c.val, c.val1)));
    EXPECT_EQ(counter.Val, c.wantVal);
    EXPECT_EQ(counter.Val1, c.wantVal1);
    EXPECT_EQ(counter.minVal, c.wantMin);
    EXPECT_EQ(counter.maxVal, c.wantMax);
}

// add wraps at 32 bits: 10 + 2147483647 = 2147483657, less 4294967296 is -2147483639. set ignores
// its second number, so Val1 stays 20 where setValVal1 writes 9. setRandomMaxVal with 7 and 7 has
// no value to draw; it leaves maxVal at 100 and still succeeds.
INSTANTIATE_TEST_SUITE_P(Commands, CounterArithmeticTest,
                         ::testing::Values(ArithmeticCase{"add", -3, 0, 7, 20, 0, 100},
                                           ArithmeticCase{"dec", 4, 0, 6, 20, 0, 100},
                                           ArithmeticCase{"decValVal1", 2, 5, 8, 15, 0, 100},
                                           ArithmeticCase{"addValVal1", 2, 5, 12, 25, 0, 100},
                                           ArithmeticCase{"set", 42, 9, 42, 20, 0, 100},
                                           ArithmeticCase{"setValVal1", 42, 9, 42, 9, 0, 100},
                                           ArithmeticCase{"setMinMaxVal", -5, 50, 10, 20, -5, 50},
                                           ArithmeticCase{"add", 2147483647, 0, -2147483639, 20, 0, 100},
                                           ArithmeticCase{"setRandomMaxVal", 7, 7, 10, 20, 0, 100}));

// The upper bound is excluded, so 10 and 20 allow 10 to 19. One draw could hit the range by
// chance, hence the 200 rounds.
TEST_F(CounterFixture, RandomMaxStaysInRange)
{
    Counter& counter = Add("c");
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(interpreter.Run(CTask("c", "setRandomMaxVal", 10, 20)));
        ASSERT_GE(counter.maxVal, 10);
        ASSERT_LT(counter.maxVal, 20);
        // From the lowest to the highest int32 is a span of 4294967295, so the width must not be
        // computed as an int32. The lowest value is written as a subtraction because 2147483648
        // does not fit an int literal.
        ASSERT_TRUE(interpreter.Run(CTask("c", "setRandomMinVal", -2147483647 - 1, 2147483647)));
    }
}

// An unknown counter is turned away before the processed count goes up; an unknown command for a
// known counter is counted and then fails, which makes 2. Names are compared with case, so Set is
// not set. The text with percent signs must reach the log unchanged instead of being read as a
// format.
TEST_F(CounterFixture, UnknownCounterAndCommandWarnAndFail)
{
    Counter& counter = Add("c");
    LogWatch log;
    EXPECT_FALSE(interpreter.Run(CTask("nope", "set", 1)));
    EXPECT_EQ(interpreter.GetProcessedCount(), 0u);
    EXPECT_FALSE(interpreter.Run(CTask("c", "Set", 1)));
    EXPECT_FALSE(interpreter.Run(CTask("c", "%s%n%s", 1)));
    EXPECT_EQ(interpreter.GetProcessedCount(), 2u);
    EXPECT_EQ(log.Count("!Warning: bad CountersID     :nope"), 1);
    EXPECT_EQ(log.Count("!Warning: bad cTaskID         :Set"), 1);
    EXPECT_EQ(log.Count("!Warning: bad cTaskID         :%s%n%s"), 1);
    // A timed command on a stopped counter is refused; "set" works.
    EXPECT_FALSE(interpreter.Run(CTask("c", "updateTime")));
    EXPECT_EQ(log.Count("!Warning: bad cTaskID         :updateTime"), 1);
    EXPECT_TRUE(interpreter.Run(CTask("c", "set", 3)));
    EXPECT_EQ(counter.Val, 3);
}

// Timed commands after `elapsed` ms of the counter's timer.
struct TimedCase {
    const char* name;
    const char* taskID;
    int32_t minVal;
    int32_t maxVal;
    int32_t val;
    uint64_t elapsed;
    int32_t wantVal;
};

// GoogleTest finds this overload by argument-dependent look-up and prints the name; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const TimedCase& value, std::ostream* out)
{
    *out << value.name;
}

class CounterTimedTest : public CounterFixture, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(CounterTimedTest, RecomputesFromTheTimer)
{
    const TimedCase& c = GetParam();
    Counter& counter = Add("c");
    counter.minVal = c.minVal;
    counter.maxVal = c.maxVal;
    counter.Val1 = 77;
    // The start has to come before Advance, since elapsed time is counted from it and a timed
    // command on a stopped counter is refused.
    ASSERT_TRUE(interpreter.Run(CTask("c", "startCounter")));
    EngineClock::Advance(c.elapsed);
    EXPECT_TRUE(interpreter.Run(CTask("c", c.taskID, c.val)));
    EXPECT_EQ(counter.Val, c.wantVal);
    EXPECT_EQ(counter.Val1, 77);  // both second bounds 0: untouched
}

INSTANTIATE_TEST_SUITE_P(Examples, CounterTimedTest,
                         ::testing::Values(TimedCase{"updateTime1234", "updateTime", 0, 0, 0, 1234, 12},
                                           TimedCase{"addTimeVal500", "addTimeVal", 0, 255, 100, 500, 128},
                                           TimedCase{"addTimeVal0", "addTimeVal", 0, 255, 100, 0, 1},
                                           TimedCase{"decTimeVal0", "decTimeVal", 0, 256, 100, 0, 255},
                                           TimedCase{"decTimeVal1000", "decTimeVal", 0, 256, 100, 1000, -1},
                                           TimedCase{"decTimeValNegativeTruncates", "decTimeVal", 0, 256, 100, 1010,
                                                     -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second value sweeps over its own bounds on the same timer. Half way, Val is 0 + 50 + 1 = 51
// and Val1 is 0 + 100 + 1 = 101. A 1 as the command's second number makes Val1 fall instead: 200 -
// 100 - 1 = 99.
TEST_F(CounterFixture, SecondValueRisesOrFalls)
{
    Counter& counter = Add("c");
    counter.maxVal = 100;
    counter.minVal1 = 0;
    counter.maxVal1 = 200;
    interpreter.Run(CTask("c", "startCounter"));
    EngineClock::Advance(500);
    interpreter.Run(CTask("c", "addTimeVal", 100, 0));
    EXPECT_EQ(counter.Val, 51);
    EXPECT_EQ(counter.Val1, 101);
    interpreter.Run(CTask("c", "addTimeVal", 100, 1));
    EXPECT_EQ(counter.Val1, 99);
}

// Starting a running counter again sets its timer back to zero, hence 50 after 5000 ms and 0 right
// after the second start. The used-up window gets its 3 runs back, while the group named task
// stays at 0.
TEST_F(CounterFixture, StartCounterRestartsTimerAndWindows)
{
    Counter& counter = Add("c");
    counter.groups.emplace("w", Window("w", 1, 5, 3));
    counter.groups["w"].remaining = 0;
    CounterTaskGroup reserved;
    reserved.name = "task";
    reserved.remaining = 0;
    counter.groups.emplace("task", reserved);
    interpreter.Run(CTask("c", "startCounter"));
    EngineClock::Advance(5000);
    interpreter.Run(CTask("c", "updateTime"));
    EXPECT_EQ(counter.Val, 50);
    interpreter.Run(CTask("c", "startCounter"));
    interpreter.Run(CTask("c", "updateTime"));
    EXPECT_EQ(counter.Val, 0);
    EXPECT_EQ(counter.groups["w"].remaining, 3);
    EXPECT_EQ(counter.groups["task"].remaining, 0);
    interpreter.Run(CTask("c", "stopCounter"));
    EXPECT_FALSE(counter.Active);
    EXPECT_FALSE(timers.GetTimer("c").IsStarted());
}

// The command stores the point it reaches on the curve in minVal1 as x and maxVal1 as y, where a
// placeholder such as counterMin1Max1_xy can pick it up. The share of the curve covered is X over
// maxVal: 50 of 100 on a curve 200 long gives x 100.
TEST_F(CounterFixture, SplineFollowsCurveAndStopsAtItsEnd)
{
    Counter& counter = Add("c");
    counter.maxVal = 100;
    counter.NCSpline = std::make_unique<NaturalCubicSpline>();
    counter.NCSpline->AddPoint(0, 10);
    counter.NCSpline->AddPoint(100, 10);
    counter.NCSpline->AddPoint(200, 10);
    interpreter.Run(CTask("c", "startCounter"));
    EngineClock::Advance(500);  // X = 50: half way
    ASSERT_TRUE(interpreter.Run(CTask("c", "updateTimeSpline")));
    EXPECT_EQ(counter.Val, 50);
    EXPECT_NEAR(counter.minVal1, 100, 1);
    EXPECT_EQ(counter.maxVal1, 10);
    // X grows to 550, far above maxVal 100, and the point has to stay on the curve's last one at
    // 200.
    EngineClock::Advance(5000);
    ASSERT_TRUE(interpreter.Run(CTask("c", "updateTimeSpline")));
    EXPECT_NEAR(counter.minVal1, 200, 1);
}

// Numbers the formulas cannot use are refused with a warning, never divided by.
TEST_F(CounterFixture, UnusableNumbersAreRefused)
{
    Counter& counter = Add("c");
    counter.Val = 9;
    interpreter.Run(CTask("c", "startCounter"));
    LogWatch log;
    EXPECT_FALSE(interpreter.Run(CTask("c", "addTimeVal", 0)));
    EXPECT_FALSE(interpreter.Run(CTask("c", "decTimeVal", 0)));
    EXPECT_FALSE(interpreter.Run(CTask("c", "updateTimeSpline")));  // no spline
    counter.NCSpline = std::make_unique<NaturalCubicSpline>();
    EXPECT_FALSE(interpreter.Run(CTask("c", "updateTimeSpline")));  // maxVal 0
    // maxVal gets a usable value along with this, so for updateTime and addTimeVal the zero
    // coefficients are what is left to refuse.
    interpreter.SetCoefficients({0, 0, 0});
    counter.maxVal = 10;
    EXPECT_FALSE(interpreter.Run(CTask("c", "updateTime")));
    EXPECT_FALSE(interpreter.Run(CTask("c", "addTimeVal", 10)));
    EXPECT_FALSE(interpreter.Run(CTask("c", "updateTimeSpline")));
    // A refused command must not write, so the value set before the start is still there after all
    // seven.
    EXPECT_EQ(counter.Val, 9);
    EXPECT_EQ(log.Count("!Warning: cTask"), 7);

    // A sweep whose value leaves the int32 range is clamped.
    interpreter.SetCoefficients({100, 10, 10});
    // The range is 4294967295 wide and the time runs far past the sweep, so the sum must not be
    // formed in an int32. The plain add command differs: there an overflow wraps round.
    counter.minVal = -2147483647 - 1;
    counter.maxVal = 2147483647;
    EngineClock::Advance(100000);
    EXPECT_TRUE(interpreter.Run(CTask("c", "addTimeVal", 1)));
    EXPECT_EQ(counter.Val, 2147483647);
}

// A counter can go in three ways, and each has to stop its timer: Erase, an Insert under a name
// already taken, and Clear. The timers are kept by the manager under the counter's name, so one
// left running would outlive its counter.
TEST_F(CounterFixture, DestroyingACounterStopsItsTimer)
{
    Add("a");
    Add("b");
    Add("c");
    for (const char* name : {"a", "b", "c"})
        interpreter.Run(CTask(name, "startCounter"));
    table.Erase("a");
    EXPECT_FALSE(timers.GetTimer("a").IsStarted());
    Add("b");  // replaced
    EXPECT_FALSE(timers.GetTimer("b").IsStarted());
    table.Clear();
    EXPECT_FALSE(timers.GetTimer("c").IsStarted());
}

// step and done are compared with the text from Describe, so they end in a space and the order of
// the tasks counts.
struct DynamicCase {
    int kind;
    int32_t aux1;
    int32_t aux2;
    int32_t flag;
    const char* step;  // the step group's task ids and texts
    const char* done;  // the end group's name and task ids
};

// A counter task shows its two numbers, as in decTimeVal(200,0). A task of another type shows its
// text after a colon if it has one, as in MoveNode:xy.
std::string Describe(const TaskList& list)
{
    std::string text;
    for (const TaskRecord& record : list) {
        text += record.taskID;
        if (record.type == TaskRecord::kCounterTask)
            text += "(" + std::to_string(record.val) + "," + std::to_string(record.val1) + ")";
        else if (!record.text.empty())
            text += ":" + record.text;
        text += " ";
    }
    return text;
}

class DynamicCounterTest : public ::testing::TestWithParam<DynamicCase> {};

TEST_P(DynamicCounterTest, BuildsStepAndEndGroups)
{
    DynamicCounterParams params;
    params.kind = GetParam().kind;
    params.name = "nfx";
    params.nodeID = "n";
    params.roomID = "R";
    // 30 and 200 differ so that the expected text tells which field was used. Kind 0 takes
    // hideFadeDuration and gives decTimeVal(200,0); kinds 2, 4, 5, 9 and 10 take the 30. Kinds 7
    // and 8 take aux1, here 90.
    params.maxVal1 = 30;
    params.aux1 = GetParam().aux1;
    params.aux2 = GetParam().aux2;
    params.flag = GetParam().flag;
    params.hideFadeDuration = 200;
    auto counter = MakeDynamicCounter(params);
    EXPECT_TRUE(counter->Active);
    EXPECT_EQ(counter->CounterID, "nfx");
    ASSERT_EQ(counter->groups.size(), 2u);
    EXPECT_EQ(Describe(counter->groups["task"].tasks), GetParam().step);
    // The end group's name depends on the kind, so it is found as the one that is not task. With
    // exactly two groups, asserted above, that is the second if the first is task, and otherwise
    // the first.
    const auto& done = *std::next(counter->groups.begin(), counter->groups.begin()->first == "task" ? 1 : 0);
    EXPECT_EQ(done.first + " " + Describe(done.second.tasks), GetParam().done);
}

// In these cases a kind that counts down ends in taskDoneMin, and one that counts up or uses
// updateTime in taskDoneMax. delCounter comes last in each end group, because the tasks before it
// still belong to the counter it deletes. A flag of 1 adds saveActiveState just ahead of it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DynamicCounterTest,
    ::testing::Values(
        DynamicCase{0, 0, 0, 1, "decTimeVal(200,0) SetTransparency:counterVal ",
                    "taskDoneMin stopCounter(0,0) setMouseOverState:invent HideGrafNode saveActiveState delCounter:nfx "},
        DynamicCase{1, 40, 50, 0, "MoveNode:xy updateTime(0,0) ", "taskDoneMax stopCounter(0,0) delCounter:nfx "},
        DynamicCase{2, 0, 0, 0, "addTimeVal(30,0) SetTransparency:counterVal ",
                    "taskDoneMax SetTransparency:counterMaxVal ShowGrafNode delCounter:nfx "},
        DynamicCase{4, 0, 0, 1, "decTimeVal(30,1) SetTransparency:counterVal ",
                    "taskDoneMin SetTransparency:counterMinVal HideGrafNode saveActiveState delCounter:nfx "},
        DynamicCase{5, 0, 0, 0, "decTimeVal(30,0) SetAngleZ_d10:counterVal ", "taskDoneMin delCounter:nfx "},
        DynamicCase{7, 90, 1, 1, "addTimeVal(90,1) MoveNode:counterValVal1_yx ",
                    "taskDoneMax saveActiveState delCounter:nfx "},
        DynamicCase{8, 90, 0, 2, "decTimeVal(90,2) MoveNode:counterValVal1_xy ", "taskDoneMin delCounter:nfx "},
        DynamicCase{9, 1000, 0, 0, "addTimeVal(30,0) SetScale_d10:counterVal ",
                    "taskDoneMax SetScale_d10:counterMaxVal delCounter:nfx "},
        DynamicCase{10, 100, 0, 0, "decTimeVal(30,0) SetScale:counterVal ",
                    "taskDoneMin SetScale:counterMinVal delCounter:nfx "}));

}  // namespace
