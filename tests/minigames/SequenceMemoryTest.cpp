/*
 * Checks how a memory game draws its sequence of pieces, plays it back and judges the presses that
 * answer it. The drawing tests call DrawSequence directly. The playback tests share a fixture that
 * puts the engine clock on manual, steps it in fixed frames and hands a recording stage to
 * SequenceMemory, so that a whole playback compares as a list of timed events. Begin starts a
 * playback, Update moves it on as the clock runs, and Enter counts a press only once the playback
 * has ended.
 */
#include "minigames/SequenceDraw.h"
#include "minigames/SequenceMemory.h"

#include "engine/EngineClock.h"
#include "os/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SequenceDrawTest, NoPieceTwiceInARowAndTheFirstPieceNeverShownLast)
{
    struct Case {
        const char* what;
        SequenceDraw draw;
        int low;
        int high;
        // False where 0 is not among the choices, since the check would then prove nothing.
        bool firstNeverZero;
    };
    // With two jars the rules leave one result for any seed: the first may not be 0 and neighbours
    // differ, so five draws give 1, 0, 1, 0, 1.
    const Case cases[] = {
        {"gods' head, small creatures", {3, {0, 1, 2, 3, 4, 5, 6, 7}}, 0, 7, true},
        {"gods' head, larger animals", {3, {8, 9, 10, 11, 12, 13, 14, 15}}, 8, 15, false},
        {"jars", {3, {0, 1, 2, 3}}, 0, 3, true},
        {"two jars alternate", {5, {0, 1}}, 0, 1, true},
    };
    for (const Case& c : cases) {
        // Indexed by piece number, so 16 entries cover both ranges, 0 to 7 and 8 to 15; the range
        // checks below come before the write.
        std::vector<bool> seen(16, false);
        for (unsigned seed = 0; seed < 2000; ++seed) {
            os::SeedRandom(seed);
            const std::vector<int> sequence = DrawSequence(c.draw);
            ASSERT_EQ(sequence.size(), size_t(c.draw.length)) << c.what;
            for (size_t i = 0; i < sequence.size(); ++i) {
                ASSERT_GE(sequence[i], c.low) << c.what;
                ASSERT_LE(sequence[i], c.high) << c.what;
                seen[sequence[i]] = true;
                if (i > 0) {
                    ASSERT_NE(sequence[i], sequence[i - 1]) << c.what << " seed " << seed;
                }
            }
            // Shown from its end, so the first drawn is the last shown.
            if (c.firstNeverZero) {
                ASSERT_NE(sequence.front(), 0) << c.what << " seed " << seed;
            }
        }
        for (int piece = c.low; piece <= c.high; ++piece)
            EXPECT_TRUE(seen[piece]) << c.what << ": piece " << piece << " never drawn";
    }
}

TEST(SequenceDrawTest, FewerThanTwoChoicesDrawNothingInsteadOfLoopingForEver)
{
    EXPECT_TRUE(DrawSequence({3, {0}}).empty());
    // A lone 8 could be drawn first, but no different piece could follow it.
    EXPECT_TRUE(DrawSequence({3, {8}}).empty());
    EXPECT_TRUE(DrawSequence({3, {}}).empty());
}

// Records what the playback does, with the test clock's time.
struct Recorder : SequenceMemory::Stage {
    std::vector<std::string> events;
    void QuietAll() override { events.push_back(Now() + " quiet"); }
    void ShowPiece(int piece) override { events.push_back(Now() + " show " + std::to_string(piece)); }
    void HidePiece(int piece) override { events.push_back(Now() + " hide " + std::to_string(piece)); }
    static std::string Now() { return std::to_string(EngineClock::Milliseconds()); }
};

class SequenceMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngineClock::UseManual(0);
        timers_.Clear();
    }
    void TearDown() override
    {
        timers_.Clear();
        EngineClock::UseReal();
    }
    // Frames of 100 ms up to `until`.
    void RunUntil(uint64_t until)
    {
        // `until` is a time on the clock, not a duration: after RunUntil(7000), RunUntil(14000)
        // runs 70 more frames. The clock moves before Update, so the last Update runs at `until`
        // itself.
        while (EngineClock::Milliseconds() < until) {
            EngineClock::Advance(100);
            memory_.Update(stage_, false);
        }
    }

    // Declared before memory_ and so destroyed after it, because SequenceMemory removes its timers
    // from this manager when it is destroyed.
    TimerManager timers_;
    SequenceMemory memory_{timers_, {"TestTimerSound", "TestTimerDelay"}};
    Recorder stage_;
};

TEST_F(SequenceMemoryTest, ShowsTheSequenceFromItsEndOnePieceEachSoundTime)
{
    memory_.Begin({5, 3, 1}, {2000, 1000});
    RunUntil(7000);
    // The delay is over once it is exceeded; the last piece shown stays one more sound time.
    const std::vector<std::string> expected = {"2100 quiet", "3100 show 1", "4100 hide 1", "4100 show 3",
                                               "5100 hide 3", "5100 show 5", "6100 hide 5"};
    EXPECT_EQ(stage_.events, expected);
    EXPECT_FALSE(memory_.IsPlaying());
}

TEST_F(SequenceMemoryTest, PressesAreIgnoredWhileTheSequenceIsShown)
{
    memory_.Begin({5, 3, 1}, {2000, 1000});
    RunUntil(3500);
    ASSERT_TRUE(memory_.IsPlaying());
    // Piece 1 is the right first answer, so only the running playback can make this press ignored.
    EXPECT_EQ(memory_.Enter(1), SequenceMemory::Entry::Ignored);
}

TEST_F(SequenceMemoryTest, AWrongPressShowsTheSameSequenceAgainAfterTheDelay)
{
    memory_.Begin({5, 3, 1}, {2000, 1000});
    RunUntil(7000);
    EXPECT_EQ(memory_.Enter(1), SequenceMemory::Entry::Right);
    // After 1 the sequence expects 3. The wrong press at 7000 starts the 2000 ms delay anew, hence
    // the quiet at 9100, and the answer begins again from 1.
    EXPECT_EQ(memory_.Enter(5), SequenceMemory::Entry::Wrong);
    stage_.events.clear();
    RunUntil(14000);
    const std::vector<std::string> again = {"9100 quiet", "10100 show 1", "11100 hide 1", "11100 show 3",
                                            "12100 hide 3", "12100 show 5", "13100 hide 5"};
    EXPECT_EQ(stage_.events, again);
    EXPECT_EQ(memory_.Enter(1), SequenceMemory::Entry::Right);
    EXPECT_EQ(memory_.Enter(3), SequenceMemory::Entry::Right);
    EXPECT_EQ(memory_.Enter(5), SequenceMemory::Entry::Finished);
    EXPECT_EQ(memory_.Enter(5), SequenceMemory::Entry::Ignored);
}

TEST_F(SequenceMemoryTest, AResetDuringThePlaybackLeavesNothingOfIt)
{
    memory_.Begin({5, 3, 1}, {2000, 1000});
    RunUntil(4500);
    ASSERT_TRUE(memory_.IsPlaying());
    memory_.Reset();
    EXPECT_FALSE(memory_.IsPlaying());
    EXPECT_EQ(timers_.GetTicks("TestTimerSound"), 0u);
    EXPECT_EQ(timers_.GetTicks("TestTimerDelay"), 0u);

    // Opened again: the piece the old playback showed is never touched.
    stage_.events.clear();
    // At the reset piece 3 was on show, due to be hidden at 5100. The new sequence shares no piece
    // with the old one, so any leftover would stand out in the events.
    memory_.Begin({2, 4}, {2000, 1000});
    RunUntil(10000);
    const std::vector<std::string> fresh = {"6600 quiet", "7600 show 4", "8600 hide 4", "8600 show 2",
                                            "9600 hide 2"};
    EXPECT_EQ(stage_.events, fresh);
}

TEST_F(SequenceMemoryTest, AnEmptySequenceShowsNothingAndExpectsNothing)
{
    memory_.Begin({}, {2000, 1000});
    RunUntil(5000);
    // The delay still runs out and quiets the stage, even with no piece to follow.
    EXPECT_EQ(stage_.events, std::vector<std::string>{"2100 quiet"});
    EXPECT_EQ(memory_.Enter(0), SequenceMemory::Entry::Ignored);
}

TEST_F(SequenceMemoryTest, ACompletedGameShowsNoMore)
{
    memory_.Begin({5, 3, 1}, {2000, 1000});
    RunUntil(3500);
    stage_.events.clear();
    // Jumps to 5500, past 4100 when piece 1 would be hidden and piece 3 shown, so an event was due
    // and only the completed flag holds it back.
    EngineClock::Advance(2000);
    memory_.Update(stage_, true);
    EXPECT_TRUE(stage_.events.empty());
}

TEST_F(SequenceMemoryTest, DestroyingTheCoreRemovesItsTimers)
{
    {
        SequenceMemory other(timers_, {"OtherSound", "OtherDelay"});
        EXPECT_EQ(timers_.GetTicks("OtherSound"), 0u);
    }
    EXPECT_EQ(timers_.GetTicks("OtherSound"), TimerManager::kUnknownTicks);
    EXPECT_EQ(timers_.GetTicks("OtherDelay"), TimerManager::kUnknownTicks);
}

}  // namespace
