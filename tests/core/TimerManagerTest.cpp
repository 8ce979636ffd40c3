/*
 * Checks named timers and the IND_Timer behind each name on a clock that the tests move by hand.
 * With EngineClock in manual mode a tick count is exactly the sum of the Advance calls made while
 * the timer ran. Clock and TimerManager are shared by the process, so the fixture clears the
 * timers and gives the real clock back afterwards.
 */
#include "core/TimerManager.h"
#include "engine/EngineClock.h"

#include <gtest/gtest.h>

namespace {

class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock starts above zero, so a timer that returned the clock instead of the time
        // since its start would show 1250 below, not 250.
        EngineClock::UseManual(1000);
        timers_.Clear();
    }
    void TearDown() override
    {
        timers_.Clear();
        EngineClock::UseReal();
    }
    TimerManager& timers_ = *TimerManager::Instance();
};

TEST_F(TimerManagerTest, TimersRunFromFirstUse)
{
    // GetTimer makes the timer and sets it running.
    timers_.GetTimer("hint");
    EngineClock::Advance(250);
    EXPECT_EQ(timers_.GetTicks("hint"), 250u);
    EXPECT_TRUE(timers_.StartTimer("hint"));
    EngineClock::Advance(10);
    EXPECT_EQ(timers_.GetTicks("hint"), 10u);
    EXPECT_TRUE(timers_.StopTimer("hint"));
    // A stopped timer is still known and reads 0; once removed, its name reads kUnknownTicks.
    EXPECT_EQ(timers_.GetTicks("hint"), 0u);
    timers_.RemoveTimer("hint");
    EXPECT_EQ(timers_.GetTicks("hint"), TimerManager::kUnknownTicks);
    // StartTimer and StopTimer refuse an unknown name and do not make a timer for it.
    EXPECT_FALSE(timers_.StartTimer("never"));
    EXPECT_FALSE(timers_.StopTimer("never"));
    EXPECT_EQ(timers_.GetTicks("never"), 4294967295u);
}

TEST_F(TimerManagerTest, PauseAllFreezesAndUnpauseAllResumesOnlyMarked)
{
    timers_.GetTimer("running");
    IND_Timer& ownerPaused = timers_.GetTimer("ownerPaused");
    IND_Timer& stopped = timers_.GetTimer("stopped");
    stopped.Stop();
    EngineClock::Advance(100);
    ownerPaused.Pause();

    timers_.PauseAll();
    EngineClock::Advance(500);
    EXPECT_EQ(timers_.GetTicks("running"), 100u);

    // A timer made while everything is paused stands still at 0 until UnpauseAll.
    timers_.GetTimer("createdWhilePaused");
    timers_.StartTimer("stopped");  // restarted while paused: paused at once
    EngineClock::Advance(300);
    EXPECT_EQ(timers_.GetTicks("createdWhilePaused"), 0u);
    EXPECT_EQ(timers_.GetTicks("stopped"), 0u);

    timers_.StopTimer("running");  // the mark survives a stop
    timers_.UnpauseAll();
    EngineClock::Advance(40);
    EXPECT_EQ(timers_.GetTicks("createdWhilePaused"), 40u);
    EXPECT_EQ(timers_.GetTicks("stopped"), 40u);
    // 100 ticks before its pause and 40 after UnpauseAll; the 500 and 300 in between do not count.
    EXPECT_EQ(timers_.GetTicks("ownerPaused"), 140u);  // started, so it is resumed too
    EXPECT_EQ(timers_.GetTicks("running"), 0u);
}

// A handle saves the lookup but must never outlive what it points at, nor
// reach into a registry other than the one that filled it.
TEST_F(TimerManagerTest, HandlesFollowRemovalAndStayWithTheirRegistry)
{
    TimerManager::Handle handle;
    // This call fills the handle; later calls with it must reach the same timer.
    IND_Timer& first = timers_.GetTimer("fade", handle);
    EngineClock::Advance(70);
    EXPECT_EQ(&timers_.GetTimer("fade", handle), &first);
    EXPECT_EQ(timers_.GetTimer("fade", handle).GetTicks(), 70u);
    timers_.GetTimer("other");  // adding a timer keeps the handle good
    EXPECT_TRUE(timers_.StopTimer("fade", handle));
    EXPECT_EQ(timers_.GetTicks("fade"), 0u);

    timers_.RemoveTimer("fade");
    // The handle was filled for a timer now gone, so it must not be followed. The GetTimer below
    // makes a new timer and fills the handle again.
    EXPECT_FALSE(timers_.StartTimer("fade", handle));
    timers_.GetTimer("fade", handle);
    EngineClock::Advance(5);
    EXPECT_EQ(timers_.GetTicks("fade"), 5u);

    TimerManager elsewhere;
    EXPECT_FALSE(elsewhere.StopTimer("fade", handle));
    // The other registry makes its own "fade" at 0, and the one in timers_ keeps its 5 ticks.
    EXPECT_EQ(elsewhere.GetTimer("fade", handle).GetTicks(), 0u);
    EXPECT_EQ(timers_.GetTicks("fade"), 5u);

    timers_.Clear();
    EXPECT_FALSE(timers_.StartTimer("fade", handle));
}

TEST(IND_TimerTest, StateRules)
{
    // No fixture here, so the test switches the clock itself and must give it back at its end.
    EngineClock::UseManual(0);
    IND_Timer timer;
    timer.Pause();
    EXPECT_FALSE(timer.IsPaused());  // pause only while running
    timer.Start();
    EngineClock::Advance(30);
    timer.Unpause();  // unpause only while paused: no effect
    EXPECT_EQ(timer.GetTicks(), 30u);
    timer.Pause();
    EngineClock::Advance(1000);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(timer.GetTicks(), 30u);
    timer.Unpause();
    EngineClock::Advance(5);
    // 30 ticks before the pause and 5 after it; the 1000 spent paused are left out.
    EXPECT_EQ(timer.GetTicks(), 35u);
    timer.Stop();
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_EQ(timer.GetTicks(), 0u);
    EngineClock::UseReal();
}

}  // namespace
