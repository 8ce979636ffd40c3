// Developer watches of settings variables and quest counters.
#include "support/SceneTestSupport.h"

#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "scene/CounterTable.h"
#include "scene/DebugWatch.h"

#include <gtest/gtest.h>

namespace {

// The numbers are chosen so that exchanged fields would show in the watch line: 0 and 10 bound
// Val, while Val1 is 2 between 1 and 3.
std::unique_ptr<Counter> MakeCounter(const std::string& id, int value)
{
    auto counter = std::make_unique<Counter>("Hall");
    counter->CounterID = id;
    counter->Val = value;
    counter->minVal = 0;
    counter->maxVal = 10;
    counter->Val1 = 2;
    counter->minVal1 = 1;
    counter->maxVal1 = 3;
    return counter;
}

TEST(DebugWatchTest, VariableWatchShowsValueAndTextEvenWhenAbsent)
{
    VarDatabase vars;
    VarDebugObject watch("Gold", vars);
    // Not found! is the line before the first Update. Update itself reads an absent variable as 0
    // with an empty text.
    EXPECT_EQ(watch.GetLine(), "Not found!");
    EXPECT_EQ(watch.Update(), "Var Gold: val:0 ; text:");
    vars.SetVal("Gold", 7);
    vars.SetText("Gold", "seven");
    EXPECT_EQ(watch.Update(), "Var Gold: val:7 ; text:seven");
}

TEST(DebugWatchTest, LongTextsAreKeptWhole)
{
    VarDatabase vars;
    // With 500 characters, a line built in a small fixed buffer would come out cut.
    const std::string text(500, 'x');
    vars.SetText("Long", text);
    VarDebugObject watch("Long", vars);
    EXPECT_EQ(watch.Update(), "Var Long: val:0 ; text:" + text);
}

TEST(DebugWatchTest, CounterWatchFollowsTheCounterByName)
{
    TimerManager timers;
    CounterTable counters(timers);
    CounterDebugObject watch("glow", counters);
    EXPECT_EQ(watch.Update(), "Counterglow not found!");

    // The watch is older than the counter, so it has to look the name up on Update and not just
    // when it is made.
    counters.Insert("glow", MakeCounter("glow", 5));
    EXPECT_EQ(watch.Update(), "Counter glow: val:5 [0;10] ; val1:2 [1;3]");

    // A script deletes the counter: the watch must not show the dead one.
    counters.Erase("glow");
    counters.ReleaseRetired();
    EXPECT_EQ(watch.Update(), "Counterglow not found!");

    // A new counter under the old name is picked up by the same watch; 9 instead of 5 proves that
    // the value is not left over.
    counters.Insert("glow", MakeCounter("glow", 9));
    EXPECT_EQ(watch.Update(), "Counter glow: val:9 [0;10] ; val1:2 [1;3]");
}

// Four entries give three watches: DebugMode makes none, and TraceVar may occur more than once.
// The order is that of the file, so the counter watch comes first. A missing file gives an empty
// list.
TEST(DebugWatchTest, SettingsFileEntriesMakeWatchesInOrder)
{
    WriteTestFile("watches/Setting.xml", R"(<SettingList><InitVars>
<var varID="DebugMode" varVal="1"/>
<var varID="TraceCounter" varText="glow"/>
<var varID="TraceVar" varText="Gold"/>
<var varID="TraceVar" varText="Silver"/>
</InitVars></SettingList>)");
    VarDatabase vars;
    TimerManager timers;
    CounterTable counters(timers);
    const DebugWatchList watches = LoadDebugWatches(TestFolder() + "watches/Setting.xml", vars, counters);
    ASSERT_EQ(watches.size(), 3u);
    EXPECT_EQ(watches[0]->Update(), "Counterglow not found!");
    EXPECT_EQ(watches[1]->GetName(), "Gold");
    EXPECT_EQ(watches[2]->GetName(), "Silver");

    EXPECT_TRUE(LoadDebugWatches(TestFolder() + "watches/missing.xml", vars, counters).empty());
}

}  // namespace
