// The Inca math lock played by mouse on the sample game's map: lines turned
// to the answers stage by stage, the stage buttons, the wrap of a line,
// quick clicks.
#include "support/MiniGameFixture.h"

#include "minigames/MGIncaMath.h"
#include "ui/MGPuzzleItem.h"

namespace {

constexpr const char* kMap = "resources\\maps\\games\\30-Inca-math-mini.xml";

class IncaMathGameTest : public MiniGameFixture {
protected:
    void Open()
    {
        game = Register<MGIncaMath>(MGIncaMath::kGame, kMap);
        FinishRegistry();
        OpenGame(MGIncaMath::kGame);
        RunFor(500);  // the lines glide up to their first value
    }

    void ClickLine(int stage, bool forward = true)
    {
        const MGPuzzleItem& line = *game->Line(stage);
        const int x = int(line.homeX), y = int(line.homeY);
        forward ? Click(x, y) : RightClick(x, y);
    }
    void NextStage()
    {
        const MGPuzzleItem& button = *game->Button(true);
        Click(int(button.homeX), int(button.homeY));
    }

    std::shared_ptr<MGIncaMath> game;
};

TEST_F(IncaMathGameTest, EveryLineOnItsAnswerOpensTheLock)
{
    Open();
    for (int stage = 0; stage < 3; ++stage) {
        ASSERT_EQ(game->Lock().stage, stage);
        for (int i = 1; i < game->Codes().Answer(stage); ++i)
            ClickLine(stage);
        EXPECT_EQ(game->Lock().positions[stage], game->Codes().Answer(stage) - 1);
        if (stage < 2) {
            EXPECT_FALSE(game->IsCompleted());
            NextStage();
        }
    }
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(Sounds("MGIncaMathOpen"), 1);
    RunFor(3200);
    EXPECT_EQ(RunsOf("MGIncaMathComplete"), 1);
}

TEST_F(IncaMathGameTest, OnlyTheStagesLineMovesAndEachKeepsItsPlace)
{
    Open();
    ClickLine(0);
    ClickLine(0);
    ClickLine(1);  // not the stage in view
    EXPECT_EQ(game->Lock().positions, (std::array<int, 3>{2, 0, 0}));
    NextStage();
    ClickLine(1, false);  // from value 1 back to 13: an instant jump to the last row
    EXPECT_EQ(game->Lock().positions, (std::array<int, 3>{2, 12, 0}));
    NextStage();
    NextStage();
    EXPECT_EQ(game->Lock().stage, 0);
    EXPECT_EQ(game->Lock().positions, (std::array<int, 3>{2, 12, 0}));
    EXPECT_EQ(Sounds("MGIncaMathClick"), 3);
    RunFor(500);
    EXPECT_NEAR(game->Line(1)->node->Sprite().GetPosY(), game->RowY(12), 1.0f);
}

// However quick the click and wherever the button comes up, every press on
// the stage's line moves it a row and every press on an arrow changes the
// stage.
TEST_F(IncaMathGameTest, EveryPressOnALineOrAnArrowCountsOnce)
{
    Open();
    const MGPuzzleItem& next = *game->Button(true);
    const MGPuzzleItem& previous = *game->Button(false);
    int presses = 0;
    for (const QuickPress how : {QuickPress::SameFrame, QuickPress::ReleasedAway}) {
        const int stage = game->Lock().stage;
        SCOPED_TRACE(stage);
        const MGPuzzleItem& line = *game->Line(stage);
        for (int i = 0; i < 10; ++i)
            QuickClick(how, int(line.homeX), int(line.homeY));
        EXPECT_EQ(game->Lock().positions[stage], 10);
        for (int i = 1; i <= 4; ++i) {
            QuickClick(how, int(next.homeX), int(next.homeY));
            EXPECT_EQ(game->Lock().stage, (stage + i) % 3);
        }
        for (int i = 1; i <= 3; ++i) {
            QuickClick(how, int(previous.homeX), int(previous.homeY));
            EXPECT_EQ(game->Lock().stage, (stage + 4 - i) % 3);
        }
        presses += 7;
        EXPECT_EQ(Sounds("MGIncaMathClick"), presses);
    }
    EXPECT_EQ(Sounds("MGIncaMathFlip"), 20);
}

// The multiplication stage's marker, a gem cut as a multiplication sign,
// over the stage's equations.
TEST_F(IncaMathGameTest, MultiplicationStageLooksLikeItsGoldenFrame)
{
    Open();
    NextStage();
    NextStage();
    ASSERT_EQ(game->Lock().stage, 2);
    RunFor(500);
    EXPECT_TRUE(MatchesGoldenFrame("minigames/MGIncaMath_multiplication.png"));
}

}  // namespace
