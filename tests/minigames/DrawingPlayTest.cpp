// The fire drawing on its sample map with the Cellar's particle nodes:
// strokes through the checkpoints light the symbols one after the other;
// a bad stroke or the forbidden area is an error; a map without symbols or a
// symbol without a mask still plays.
#include "minigames/CellarPlayFixture.h"

#include "core/TimerManager.h"
#include "minigames/DrawingPlay.h"

#include <cmath>

namespace {

using ostrel::DrawingPlay;

const char* const kMap = "resources\\maps\\games\\17-Fire-mini.xml";

class DrawingPlayTest : public CellarPlayFixture {
protected:
    DrawingPlayTest()
    {
        TimerManager::Instance()->Clear();
        settings_.SetText("MGDrawingSymbol", "FireSymbol");
        settings_.SetVal("MGDrawingExampleTime", 2000);
    }

    void Open(const std::string& map = kMap)
    {
        play_.Reset();
        play_.Load(map);
        play_.StartDelay();
        play_.Fade(255);
    }
    void Frame()
    {
        Step([this](int x, int y) { play_.Update(x, y); });
    }
    // Until the example has played (after its delay) and a stroke may begin.
    void WaitForTheExample()
    {
        const int played = heard_.Count("MGDrawingExample!");
        for (int k = 0; k < 400 && heard_.Count("MGDrawingExample!") == played; ++k)
            Frame();
        for (int k = 0; k < 400 && play_.IsExampleRunning(); ++k)
            Frame();
        ASSERT_FALSE(play_.IsExampleRunning());
    }
    std::pair<int, int> Place(const LMapNode* node) const
    {
        return {int(node->Sprite().GetPosX()), int(node->Sprite().GetPosY())};
    }
    // Presses at the first point, moves through the others six pixels a
    // frame and lets go at the last.
    void Stroke(const std::vector<std::pair<int, int>>& points)
    {
        Down(points.front().first, points.front().second);
        Frame();
        for (std::size_t k = 1; k < points.size(); ++k) {
            const auto [x0, y0] = points[k - 1];
            const auto [x1, y1] = points[k];
            const int steps = std::max(1, int(std::hypot(x1 - x0, y1 - y0) / 6));
            for (int i = 1; i <= steps; ++i) {
                MoveMouse(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
                Frame();
            }
        }
        Up(points.back().first, points.back().second);
        Frame();
    }
    void StrokeCurrentSymbol()
    {
        std::vector<std::pair<int, int>> points;
        for (const LMapNode* checkpoint : play_.Checkpoints())
            points.push_back(Place(checkpoint));
        Stroke(points);
    }

    DrawingPlay play_{setup_};
};

TEST_F(DrawingPlayTest, StrokesThroughTheCheckpointsLightEverySymbol)
{
    Open();
    ASSERT_EQ(play_.SymbolCount(), 2u);
    EXPECT_EQ(play_.SymbolIndex(), 0);
    ASSERT_EQ(play_.Checkpoints().size(), 5u);
    WaitForTheExample();
    EXPECT_EQ(heard_.Count("MGDrawingExample!"), 1);
    StrokeCurrentSymbol();
    EXPECT_EQ(play_.SymbolIndex(), 1);
    EXPECT_TRUE(play_.IsLit(0));
    EXPECT_EQ(heard_.Count("MGDrawingSymbolComplete!"), 1);
    EXPECT_GT(heard_.Count("MGDrawingDraw!"), 10);
    ASSERT_EQ(play_.Checkpoints().size(), 7u);

    // The example plays again for the next symbol first.
    WaitForTheExample();
    EXPECT_EQ(heard_.Count("MGDrawingExample!"), 2);
    StrokeCurrentSymbol();
    EXPECT_EQ(frame_.completes, 1);
    EXPECT_EQ(frame_.errors, 0);
    EXPECT_TRUE(play_.IsLit(0));
    EXPECT_TRUE(play_.IsLit(1));
}

TEST_F(DrawingPlayTest, BadStrokesAreErrorsAndTheSymbolWaitsForTheNextTry)
{
    Open();
    WaitForTheExample();
    const auto points = play_.Checkpoints();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stroke;
        int errors;
    } cases[] = {
        {"started beside the first checkpoint", {{Place(points[0]).first + 40, Place(points[0]).second}, Place(points[1])}, 0},
        {"let go halfway", {Place(points[0]), Place(points[1]), Place(points[2])}, 1},
        // Straight across the inside of the V: over the forbidden area.
        {"through the forbidden area", {Place(points[0]), Place(points[4])}, 1},
    };
    int errors = 0;
    for (const Case& c : cases) {
        Stroke(c.stroke);
        errors += c.errors;
        EXPECT_EQ(frame_.errors, errors) << c.what;
        EXPECT_EQ(play_.SymbolIndex(), 0) << c.what;
        WaitForTheExample();
    }
    StrokeCurrentSymbol();
    EXPECT_EQ(play_.SymbolIndex(), 1);
}

TEST_F(DrawingPlayTest, AMapWithoutSymbolsCompletesAtOnceWithoutABrush)
{
    settings_.SetText("MGDrawingSymbol", "NoSuchSymbol");
    Open();
    EXPECT_EQ(play_.SymbolCount(), 0u);
    EXPECT_EQ(frame_.completes, 1);
    frame_.completed = false;
    Click(300, 300);
    for (int k = 0; k < 200; ++k)
        Frame();
    EXPECT_EQ(frame_.errors, 0);
}

TEST_F(DrawingPlayTest, ASymbolWithoutMaskHasNoForbiddenArea)
{
    const std::string pictures = "resources\\images\\games\\drawing\\";
    WriteTestFile("resources/maps/games/NoMask.xml",
                  "<map><nodes>"
                  "<node item_id=\"FireSymbol1\" file_surface=\"" + pictures + "symbol1.png\" x=\"300\" y=\"380\" z=\"0\" layer=\"0\"/>"
                  "<node item_id=\"FireSymbol1_CheckPoint1\" file_surface=\"" + pictures + "checkpoint.png\" x=\"200\" y=\"300\" z=\"1\" layer=\"0\"/>"
                  "<node item_id=\"FireSymbol1_CheckPoint2\" file_surface=\"" + pictures + "checkpoint.png\" x=\"400\" y=\"460\" z=\"2\" layer=\"0\"/>"
                  "</nodes></map>");
    Open(TestFolder() + "resources/maps/games/NoMask.xml");
    WaitForTheExample();
    // Far off any stroke of the picture, and still good.
    Stroke({{200, 300}, {400, 300}, {400, 460}});
    EXPECT_EQ(frame_.errors, 0);
    EXPECT_EQ(frame_.completes, 1);
}

}  // namespace
