/*
 * Plays a memory game: the head shows three animals one after another and the player presses the
 * same three, for two rounds. WatchSequence gathers the showings, each a piece number and a frame,
 * and Repeat presses them back, so a round is watched before it is repeated. The game type picks
 * the set on show: on the full map pieces 0 to 7 are type 0 and pieces 8 to 15 type 1. Started
 * counters and quest runs, read from the log, tell which rounds counted and how the game ended.
 */
#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGGodsHead.h"

namespace {

const char* const kMap = "resources\\maps\\games\\26-Gods-head-mini.xml";

// The animals the head shows are read from their lit pictures.
class GodsHeadTest : public SequenceGameFixture<MGGodsHead> {
protected:
    GodsHeadTest() : SequenceGameFixture("MGGodsHead", FlippedPieces) {}
    // Hides the base's Open so that a call without arguments gets the sample map; the tests with
    // too few animals hand in a map they wrote.
    void Open(const std::string& map = kMap) { SequenceGameFixture::Open(map); }
};

TEST_F(GodsHeadTest, ShowsEachRoundOneAnimalASecondAndIsSolvedByRepeatingThem)
{
    Open();
    ASSERT_EQ(game_->Pieces().Count(), 16);
    // Both sets are loaded at once and differ only in being shown: type 0 has the first eight
    // pieces, so 8 to 15 stay hidden.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(game_->Pieces().At(i).node->IsShown(), i < 8) << i;
    RunFor(1000);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/godshead_opening.png"));

    for (int round = 1; round <= 2; ++round) {
        const std::vector<Showing> shown = WatchSequence(3);
        ASSERT_EQ(shown.size(), 3u) << "round " << round;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_LT(shown[i].piece, 8);
            if (i > 0) {
                EXPECT_NE(shown[i].piece, shown[i - 1].piece);
                // Showings are counted in frames, so the second between two animals can only be
                // met to within one frame.
                EXPECT_NEAR((shown[i].frame - shown[i - 1].frame) * kFrameMs, 1000, kFrameMs);
            }
        }
        // Shown from the end of the sequence: its first animal, never piece 0, comes last.
        EXPECT_NE(shown.back().piece, 0);
        // The delay of two seconds from the opening (a second and a half
        // before the watch), then one sound time before the first animal.
        if (round == 1) {
            EXPECT_NEAR(1500 + shown.front().frame * kFrameMs, 3000, 3 * kFrameMs);
        }
        Repeat(shown);
    }
    EXPECT_TRUE(game_->IsCompleted());
    // The complete quest is looked for only after the ending has had time to play.
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGGodsHeadComplete"), 1);
    EXPECT_EQ(RunsOf("MGGodsHeadError"), 0);
    // Init starts with the opening and each round's counter when that round is solved, so a game
    // played through leaves exactly these three, in this order.
    EXPECT_EQ(StartedCounters(LogText()),
              (std::vector<std::string>{"MGGodsHeadType0Init", "MGGodsHeadType0Round1", "MGGodsHeadType0Round2"}));
}

TEST_F(GodsHeadTest, AWrongPressReplaysTheSameRoundAndStartsNoCounter)
{
    Open();
    Repeat(WatchSequence(3));
    const std::vector<Showing> second = WatchSequence(3);
    ASSERT_EQ(second.size(), 3u);
    // The first press is right. Neighbours in a sequence differ, so the same animal pressed again
    // is sure to be wrong, whatever was drawn.
    Press(second[0].piece);
    Press(second[0].piece);  // never twice in a row
    EXPECT_EQ(RunsOf("MGGodsHeadError"), 1);
    EXPECT_GE(Sounds("MGGodsHeadError"), 1);
    // The error must bring back the sequence already drawn; a fresh draw would differ from the
    // second round's list.
    const std::vector<Showing> again = WatchSequence(3);
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].piece, second[i].piece) << i;
    // Round 1 was solved before the error and keeps its counter, while round 2 is still open and
    // has none.
    EXPECT_EQ(StartedCounters(LogText()), (std::vector<std::string>{"MGGodsHeadType0Init", "MGGodsHeadType0Round1"}));
    EXPECT_FALSE(game_->IsCompleted());
}

TEST_F(GodsHeadTest, ASkipInEitherRoundStartsTheCountersOfTheRoundsLeftInOrder)
{
    Open();
    for (int played = 0; played < 2; ++played) {
        SCOPED_TRACE(played);
        // Marked before the second pass opens the game, so that pass also sees the Init counter;
        // in the first pass Open has already logged it.
        LogMark mark;
        if (played > 0) {
            OpenGame("MGGodsHead", 500);
            // With one round solved by hand, the skip has only round 2 left to count, yet the log
            // since the mark reads the same as for a skip of both.
            Repeat(WatchSequence(3));
        }
        SkipGame(*game_);
        EXPECT_TRUE(game_->IsCompleted());
        EXPECT_EQ(game_->RoundsDone(), 2);
        RunFor(4500);
        EXPECT_FALSE(game_->IsVisible());
        // Runs add up over the whole test: one after the first pass, two after the second.
        EXPECT_EQ(RunsOf("MGGodsHeadComplete"), played + 1);
        std::vector<std::string> expected = {"MGGodsHeadType0Round1", "MGGodsHeadType0Round2"};
        if (played > 0)
            expected.insert(expected.begin(), "MGGodsHeadType0Init");
        EXPECT_EQ(StartedCounters(mark.Text()), expected);
    }
}

TEST_F(GodsHeadTest, CloseDuringThePlaybackThenOpenAgainStartsClean)
{
    Open();
    MoveMouse(2, 2);
    RunFor(3500);  // the playback is showing its first animal
    bool showing = false;
    for (int i = 0; i < game_->Pieces().Count(); ++i)
        showing = showing || game_->Pieces().At(i).flipped;
    // Without an animal lit at this moment the close would not interrupt the playback, and the
    // rest would prove nothing.
    ASSERT_TRUE(showing);
    RunQuest("HideWidget", "", 0, "MGGodsHead");
    RunFor(1500);
    ASSERT_FALSE(game_->IsVisible());
    // Closing drops the pieces, so nothing may hold on to one across a close; the next opening
    // builds them again.
    EXPECT_EQ(game_->Pieces().Count(), 0);

    OpenGame("MGGodsHead", 500);
    for (int i = 0; i < game_->Pieces().Count(); ++i)
        EXPECT_FALSE(game_->Pieces().At(i).flipped || game_->Pieces().At(i).selected) << i;
    Repeat(WatchSequence(3));
    Repeat(WatchSequence(3));
    EXPECT_TRUE(game_->IsCompleted());
}

TEST_F(GodsHeadTest, TheGameTypeComesFromItsCounterOverTheSettingAndMustNameASet)
{
    struct Case {
        int setting;
        bool counter;
        int counterValue;
        int type;
        bool warned;
    };
    // A counter wins whenever it exists, even at 0 over a setting of 1. Only 0 and 1 name a set,
    // so -1 from the setting or 2 from the counter falls back to type 0 with a warning.
    const Case cases[] = {
        {1, false, 0, 1, false},
        {0, true, 1, 1, false},
        {1, true, 0, 0, false},
        {-1, false, 0, 0, true},
        {0, true, 2, 0, true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(c.counterValue));
        // The values change while the game is closed, and the next opening has to pick them up.
        RunQuest("HideWidget", "", 0, "MGGodsHead");
        RunFor(1500);
        settings_.SetVal("MGGodsHeadGameType", c.setting);
        // A counter left from the case before would hide the setting: the third case's 0 would
        // cover the fourth case's -1, and no warning would come.
        quest_->GetCounters().Erase("MGGodsHeadGameType");
        if (c.counter)
            quest_->GetCounters().Insert("MGGodsHeadGameType", std::make_unique<Counter>(kRoom)).Val = c.counterValue;
        LogMark mark;
        OpenGame("MGGodsHead", 500);
        EXPECT_EQ(game_->GameType(), c.type);
        // Compared with the flag, so a warning for a good value fails as well as a missing one for
        // a bad value.
        EXPECT_EQ(mark.Text().find("\"MGGodsHeadGameType\" = ") != std::string::npos, c.warned);
        for (int i = 0; i < game_->Pieces().Count(); ++i)
            EXPECT_EQ(game_->Pieces().At(i).node->IsShown(), i / 8 == c.type) << i;
        const std::vector<Showing> shown = WatchSequence(3);
        ASSERT_EQ(shown.size(), 3u);
        for (const Showing& showing : shown)
            EXPECT_EQ(showing.piece / 8, c.type);
    }
}

// Spider, Beetle and Ant missing from the small creatures: the pieces are
// packed, yet the head shows only animals of the set on show, and the
// player can repeat every round, whatever the random start.
TEST_F(GodsHeadTest, AMapLackingSomeAnimalsShowsOnlyThoseThePlayerCanPress)
{
    WritePicture("animal.png", 60, 60);
    const char* const present[] = {"GH_Laddybug", "GH_Mosquito", "GH_Butterfly", "GH_Caterpillar", "GH_Mantis",
                                   "GH_Bat",      "GH_Ape",      "GH_Snake",     "GH_Lizzard",     "GH_Jerboa",
                                   "GH_Owl",      "GH_Scorpion", "GH_Frog"};
    std::string nodes;
    // Five to a row, 150 pixels apart for pictures of 60, so no two overlap and a press meets one
    // animal. Node 7 stands at 400, 300.
    for (int i = 0; i < 13; ++i)
        nodes += Node(present[i], "animal.png", 100 + (i % 5) * 150, 150 + (i / 5) * 150, i);
    Open(WriteMap("heads.xml", nodes));
    ASSERT_EQ(game_->Pieces().Count(), 13);
    for (int seconds = 0; seconds < 6; ++seconds) {
        SCOPED_TRACE("start at second " + std::to_string(seconds));
        if (seconds > 0) {
            RunQuest("HideWidget", "", 0, "MGGodsHead");
            RunFor(1500);
            // Set before the opening so that each pass starts from another second. The second is
            // captured by value because the clock function outlives this block.
            os::SetWallClock([seconds] { return os::FileTimeFromUtc(2026, 12, 17, 12, 0, seconds, 0); });
            OpenGame("MGGodsHead", 500);
        }
        for (int round = 1; round <= 2; ++round) {
            const std::vector<Showing> shown = WatchSequence(3);
            ASSERT_EQ(shown.size(), 3u) << "round " << round;
            for (const Showing& showing : shown) {
                const LMapNode& node = *game_->Pieces().At(showing.piece).node;
                EXPECT_TRUE(node.IsShown()) << node.GetName() << " shown in round " << round;
                // The five small creatures present take pieces 0 to 4 and the other set begins at
                // 5, so dividing by 8 would not tell the sets apart here.
                EXPECT_LT(showing.piece, 5) << node.GetName();
            }
            Repeat(shown);
        }
        EXPECT_TRUE(game_->IsCompleted());
    }
}

// One animal of the set on show cannot make a sequence (it never repeats an
// animal twice running): the game says so, as with none, and the skip ends it.
TEST_F(GodsHeadTest, FewerThanTwoAnimalsOfTheSetAreReportedAndTheSkipEndsTheGame)
{
    WritePicture("animal.png", 60, 60);
    // One animal of type 0 and two of type 1: the hidden set must not be counted to make up the
    // two a sequence needs.
    Open(WriteMap("one.xml", Node("GH_Laddybug", "animal.png", 200, 200, 1) + Node("GH_Bat", "animal.png", 400, 200, 2) +
                                 Node("GH_Ape", "animal.png", 600, 200, 3)));
    RunFor(5000);
    EXPECT_NE(LogText().find("MGGodsHead: the map has 1 animals of game type 0; a sequence needs two"),
              std::string::npos)
        << LogText();
    SkipGame(*game_);
    RunFor(4500);
    EXPECT_FALSE(game_->IsVisible());
    EXPECT_EQ(RunsOf("MGGodsHeadComplete"), 1);
}

}  // namespace
