// The Cellar's three games in their frame, opened by a script through the
// registry as in the game: solved by mouse they run their room's "Complete"
// list once; the drawing's bad stroke and the labyrinth's crossing run the
// "Error" list; the laptop closed in the middle of a catch opens again clean.
#include "minigames/support/MiniGameSolutions.h"

#include "minigames/MGDrawing.h"
#include "minigames/MGGoldminer.h"
#include "minigames/MGWallLabirint.h"

#include <cmath>

namespace {

class CellarGamesTest : public SolvingFixture {};

TEST_F(CellarGamesTest, TheDrawingStrokedByMouseCompletesAndABadStrokeIsAnError)
{
    settings_.SetText("MGDrawingSymbol", "FireSymbol");
    auto game = Register<MGDrawing>("MGDrawing", "resources\\maps\\games\\17-Fire-mini.xml");
    FinishRegistry();
    OpenGame("MGDrawing");
    const ostrel::DrawingPlay& play = game->GetPlay();
    ASSERT_EQ(play.SymbolCount(), 2u);

    WaitForTheExample(play);
    // Let go after the second checkpoint: an error at once.
    std::pair<int, int> at = Place(play.Checkpoints()[0]);
    Down(at.first, at.second);
    MoveTo(at, Place(play.Checkpoints()[1]));
    Up();
    EXPECT_EQ(RunsOf("MGDrawingError"), 1);
    EXPECT_EQ(Sounds("MGDrawingError"), 1);

    for (std::size_t symbol = 0; symbol < 2; ++symbol) {
        StrokeSymbol(play);
        EXPECT_TRUE(play.IsLit(symbol));
    }
    EXPECT_TRUE(game->IsCompleted());
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGDrawingComplete"), 1);
    EXPECT_EQ(RunsOf("MGDrawingError"), 1);
    RunFor(1500);
    EXPECT_FALSE(game->IsVisible());
}

TEST_F(CellarGamesTest, TheLabyrinthDraggedThroughItsCorridorsCompletesAndACrossingIsAnError)
{
    auto game = Register<MGWallLabirint>("MGWallLabirint", "resources\\maps\\games\\16-Wall-labirint-mini.xml");
    FinishRegistry();
    OpenGame("MGWallLabirint");
    const ostrel::LabyrinthPlay& play = game->GetPlay();
    ASSERT_TRUE(play.IsPlayable());
    // Round the first loop and up the left passage: the trail is crossed.
    DragStone(*game, {{200, 200}, {824, 200}, {824, 360}, {200, 360}, {200, 200}});
    EXPECT_EQ(RunsOf("MGWallLabirintError"), 1);
    for (int k = 0; k < 600 && play.IsReturning(); ++k)
        Frame();

    DragStone(*game, LabyrinthWay());
    EXPECT_EQ(play.PressedCount(), 9);
    RunFor(3500);
    EXPECT_EQ(RunsOf("MGWallLabirintComplete"), 1);
    EXPECT_EQ(RunsOf("MGWallLabirintError"), 1);
}

// Catches the first symbol of the top reel as it passes under the slider
// held at x 400; false when none came.
bool CatchOne(CellarGamesTest& test, const ostrel::LaptopPlay& play,
              const std::function<void(int, int)>& click, const std::function<void()>& frame)
{
    for (int k = 0; k < 600; ++k) {
        const auto& items = play.Reels().front().items;
        // The hook reaches the top reel about six frames after the click.
        if (!items.empty() && std::fabs(items.front()->Sprite().GetPosX() - 388.0f) < 1.0f) {
            click(400, 300);
            for (int i = 0; i < 30 && !play.Caught(); ++i)
                frame();
            return play.Caught() != nullptr;
        }
        frame();
    }
    (void)test;
    return false;
}

TEST_F(CellarGamesTest, TheLaptopClosedMidCatchOpensAgainClean)
{
    auto game = Register<MGGoldminer>("MGGoldminerLaptop", "resources\\maps\\games\\2-Laptop-mini.xml");
    FinishRegistry();
    OpenGame("MGGoldminerLaptop");
    const ostrel::LaptopPlay& play = game->GetPlay();
    ASSERT_TRUE(play.IsPlayable());
    MoveMouse(400, 300);
    RunFor(1000);
    ASSERT_EQ(play.Slider()->Sprite().GetPosX(), 400.0f);
    ASSERT_TRUE(CatchOne(*this, play, [this](int x, int y) { Click(x, y); }, [this] { Frame(); }));
    ASSERT_TRUE(play.IsRising());

    // A script hides the game while the symbol comes up.
    RunQuest("HideWidget", "", 0, "MGGoldminerLaptop");
    RunFor(1500);
    EXPECT_FALSE(game->IsVisible());
    OpenGame("MGGoldminerLaptop");
    EXPECT_FALSE(play.Caught());
    EXPECT_FALSE(play.IsRising());
    RunFor(1000);
    EXPECT_EQ(play.Hook()->Sprite().GetPosY(), play.Slider()->Sprite().GetPosY());
    EXPECT_EQ(Sounds("MGLaptopItemTarget") + Sounds("MGLaptopItemMiss"), 0);
    EXPECT_EQ(RunsOf("MGGoldminerLaptopComplete"), 0);
}

}  // namespace
