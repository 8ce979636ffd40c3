// The Cellar's three games in their frame, opened by a script through the
// registry as in the game: solved by mouse they run their room's "Complete"
// list once; the drawing's bad stroke and the labyrinth's crossing run the
// "Error" list; the laptop closed in the middle of a catch opens again clean.
#include "minigames/support/MiniGameFixture.h"

#include "minigames/MGDrawing.h"
#include "minigames/MGGoldminer.h"
#include "minigames/MGWallLabirint.h"

#include <cmath>

namespace {

class CellarGamesTest : public MiniGameFixture {
protected:
    std::pair<int, int> Place(const LMapNode* node) const
    {
        return {int(node->Sprite().GetPosX()), int(node->Sprite().GetPosY())};
    }
    void Down(int x, int y)
    {
        MoveMouse(x, y);
        Frame();
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        Frame();
    }
    void Up()
    {
        input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        Frame();
    }
    // Moves the held mouse to the point in steps of six pixels.
    void MoveTo(std::pair<int, int>& from, std::pair<int, int> to)
    {
        const int steps = std::max(1, int(std::hypot(to.first - from.first, to.second - from.second) / 6));
        for (int i = 1; i <= steps; ++i) {
            MoveMouse(from.first + (to.first - from.first) * i / steps, from.second + (to.second - from.second) * i / steps);
            Frame();
        }
        from = to;
    }
    void WaitForTheExample(const ostrel::DrawingPlay& play)
    {
        const int played = Sounds("MGDrawingExample");
        for (int k = 0; k < 400 && Sounds("MGDrawingExample") == played; ++k)
            Frame();
        for (int k = 0; k < 400 && play.IsExampleRunning(); ++k)
            Frame();
    }
};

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
        WaitForTheExample(play);
        const std::vector<LMapNode*> points = play.Checkpoints();
        at = Place(points[0]);
        Down(at.first, at.second);
        for (const LMapNode* point : points)
            MoveTo(at, Place(point));
        Up();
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
    const auto dragTo = [&](int x, int y) {
        for (int k = 0; k < 400 && (std::fabs(play.Stone()->Sprite().GetPosX() - x) > 0.5f ||
                                    std::fabs(play.Stone()->Sprite().GetPosY() - y) > 0.5f) &&
                        !game->IsCompleted() && play.IsDragging();
             ++k) {
            // The player pushes on against the leash that holds the cursor near the stone.
            MoveMouse(x, y);
            Frame();
        }
    };
    // Round the first loop and up the left passage: the trail is crossed.
    Down(200, 200);
    for (const auto& [x, y] : {std::pair{824, 200}, {824, 360}, {200, 360}, {200, 200}})
        dragTo(x, y);
    EXPECT_EQ(RunsOf("MGWallLabirintError"), 1);
    Up();
    for (int k = 0; k < 600 && play.IsReturning(); ++k)
        Frame();

    Down(200, 200);
    for (const auto& [x, y] : {std::pair{824, 200}, {824, 360}, {200, 360}, {200, 520}, {824, 520}})
        dragTo(x, y);
    Up();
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
