// The knots played by mouse on the sample game's map: dragged apart into a
// layout without crossings, the border, and settings that would divide by 0
// or make opening the game endless.
#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGKnots.h"
#include "ui/MGPuzzleItem.h"

#include <climits>
#include <string>

namespace {

constexpr const char* kMap = "resources\\maps\\games\\21-Knots-mini.xml";

class KnotsGameTest : public SolvingFixture {
protected:
    void Open()
    {
        game = Register<MGKnots>(MGKnots::kGame, kMap);
        FinishRegistry();
        OpenGame(MGKnots::kGame);
    }
    void DragKnot(int knot, int x, int y) { SolvingFixture::DragKnot(*game, knot, x, y); }

    std::shared_ptr<MGKnots> game;
};

TEST_F(KnotsGameTest, UntangledAndLetGoSolvesTheGame)
{
    Open();
    ASSERT_EQ(game->Knots().size(), 6u);
    EXPECT_EQ(game->Ropes().size(), 11u);
    ASSERT_TRUE(game->Crossing()) << "the circle start is tangled";
    Click(100, 100);
    EXPECT_FALSE(game->IsCompleted()) << "a release while ropes cross solves nothing";

    UntangleKnots(*game);
    EXPECT_FALSE(game->Crossing());
    EXPECT_TRUE(game->IsCompleted());
    RunFor(3200);
    EXPECT_EQ(RunsOf("MGKnotsComplete"), 1);
}

TEST_F(KnotsGameTest, DraggedKnotStopsAtTheBorder)
{
    Open();
    DragKnot(0, 512, 760);
    EXPECT_FLOAT_EQ(game->Knots()[0]->node->Sprite().GetPosY(), 768 - 150);
}

TEST_F(KnotsGameTest, ThreeKnotsAreSolvedByTheFirstRelease)
{
    settings_.SetVal("MGKnotsCount", 3);
    Open();
    EXPECT_EQ(game->Ropes().size(), 5u);
    EXPECT_FALSE(game->Crossing());
    Click(100, 100);
    EXPECT_TRUE(game->IsCompleted());
}

TEST_F(KnotsGameTest, CountAndBorderThatWouldDivideByZeroFallBack)
{
    settings_.SetVal("MGKnotsCount", 0);
    settings_.SetVal("MGKnotsBorder", 384);
    settings_.SetVal("MGKnotsRandom", 1);
    Open();
    EXPECT_EQ(game->Knots().size(), 6u);
    EXPECT_EQ(game->Border(), 150);
    EXPECT_NE(LogText().find("MGKnotsCount"), std::string::npos);
    EXPECT_NE(LogText().find("MGKnotsBorder"), std::string::npos);
}

TEST_F(KnotsGameTest, CountsBeyondTheBoundFallBackAndTheGameOpensAtOnce)
{
    // Every knot and rope is cloned at opening and every pair of ropes is
    // tested each dragging frame: a hundred thousand knots never opened.
    Open();
    for (int count : {33, 100000, INT_MAX, -1}) {
        SCOPED_TRACE(count);
        settings_.SetVal("MGKnotsCount", count);
        const LogMark log;
        RunQuest("HideWidget", "", 0, MGKnots::kGame);
        RunFor(1500);
        OpenGame(MGKnots::kGame);
        EXPECT_TRUE(game->IsPlaying());
        EXPECT_EQ(game->Knots().size(), 6u);
        EXPECT_EQ(game->Ropes().size(), 11u);
        EXPECT_NE(log.Text().find("!Warning: MGKnots"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("MGKnotsCount\" = " + std::to_string(count)), std::string::npos) << log.Text();
    }
}

}  // namespace
