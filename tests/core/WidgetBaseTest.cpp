/*
 * Exercises a widget from its arithmetic up to its pixels. The plain tests build widgets without
 * passing an engine and compare rectangles, hit results and visibility, with a table of cases
 * where edges or rounding matter. The movement test drives the shared engine clock by hand, so it
 * has to switch to the manual clock before the move starts and back to the real one at the end.
 * The fixture tests load a picture into a dummy engine, render the widget and read the frame back
 * to find where the red landed.
 */
#include "DummyEngine.h"
#include "core/WidgetBase.h"
#include "engine/EngineClock.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"

#include <gtest/gtest.h>

#include <vector>

// Found by argument lookup, so beside the rectangle's own namespace.
static bool operator==(const WidgetBase::Rect& a, const WidgetBase::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Lets googletest print a rectangle as numbers when a comparison fails, and lets the tests stream
// the base rectangle as the label of the failing case.
static std::ostream& operator<<(std::ostream& out, const WidgetBase::Rect& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

TEST(WidgetBaseTest, DrawnRectangleFollowsTheScreenScale)
{
    struct Case {
        WidgetBase::Rect base;
        float scale;
        WidgetBase::Rect drawn;
        bool onScreen;
    };
    // Scaled values lose their fraction: at 1.5 a width of 101 gives 151.5 and is drawn as 151, a
    // height of 51 gives 76. The left and top limits count a far edge at 0 as still on screen, so
    // x -100 with width 100 passes and -101 does not. On the other side the origin must be below
    // 1024 and 768.
    const Case cases[] = {
        {{0, 0, 1024, 768}, 0.5f, {0, 0, 512, 384}, true},
        {{10, 20, 101, 51}, 1.5f, {15, 30, 151, 76}, true},
        {{-100, 0, 100, 50}, 1.0f, {-100, 0, 100, 50}, true},  // touches the left edge
        {{-101, 0, 100, 50}, 1.0f, {-101, 0, 100, 50}, false},
        {{0, -51, 100, 50}, 1.0f, {0, -51, 100, 50}, false},
        {{1023, 767, 10, 10}, 1.0f, {1023, 767, 10, 10}, true},
        {{1024, 0, 10, 10}, 1.0f, {1024, 0, 10, 10}, false},
        {{0, 768, 10, 10}, 1.0f, {0, 768, 10, 10}, false},
        {{1000, 0, 10, 10}, 0.5f, {500, 0, 5, 5}, true},
    };
    for (const Case& c : cases) {
        WidgetBase widget;
        widget.SetScreenScale(c.scale);
        widget.Init(c.base.x, c.base.y, c.base.width, c.base.height, 40, "w");
        EXPECT_EQ(widget.GetRect(), c.drawn) << c.base;
        EXPECT_EQ(widget.IsOnScreen(), c.onScreen) << c.base;
        // Exact float comparison works here because 0.5, 1.0 and 1.5 have exact binary forms.
        EXPECT_EQ(widget.GetCamera().GetZoom(), c.scale) << c.base;
        // The camera looks at the middle of the unscaled widget, since its zoom already carries
        // the scale. The halving is an integer division: width 101 gives 50, not 50.5.
        EXPECT_EQ(widget.GetCamera().GetPosX(), float(c.base.width / 2)) << c.base;
        EXPECT_EQ(widget.GetCamera().GetPosY(), float(c.base.height / 2)) << c.base;
    }
}

TEST(WidgetBaseTest, HitTestIncludesBothEdges)
{
    WidgetBase widget;
    widget.Init(10, 20, 100, 50, 40, "w");
    const struct {
        int x, y;
        // With origin 10, 20 and size 100 by 50, x hits from 10 to 110 and y from 20 to 70, one
        // more column and row than the size.
        bool hit;
    } cases[] = {
        {10, 20, true}, {110, 70, true}, {111, 70, false}, {110, 71, false}, {9, 20, false}, {10, 19, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widget.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
    // The point 50, 50 lies well inside the rectangle, so only the hidden state can make this a
    // miss.
    widget.SetVisible(false);
    EXPECT_FALSE(widget.HitTest(50, 50));
}

TEST(WidgetBaseTest, SetVisibleSetsActiveAndTellsTheWidget)
{
    struct Watching : WidgetBase {
        void OnVisibilityChanged(bool visible) override { seen.push_back(visible); }
        std::vector<bool> seen;
    } widget;
    // A new widget is visible yet not active. Show therefore changes only the active state here,
    // but the hook is still called with true.
    EXPECT_TRUE(widget.IsVisible());
    EXPECT_FALSE(widget.IsActive());
    widget.Show();
    EXPECT_TRUE(widget.IsActive());
    widget.Close();
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_FALSE(widget.IsActive());
    // The parentheses keep the commas inside the braces from being read as extra macro arguments.
    EXPECT_EQ(widget.seen, (std::vector<bool>{true, false}));
}

TEST(WidgetBaseTest, MoveAnimation)
{
    // The clock is global to the process, so the time stands still between the Advance calls below
    // and the positions are exact.
    EngineClock::UseManual(1000);
    WidgetBase widget;
    widget.SetScreenScale(0.5f);
    widget.Init(100, 300, 50, 50, 40, "w");
    widget.MoveTo(400, 0, 1000);
    EXPECT_TRUE(widget.IsMoving());

    // Advances add up, so the rows stand for 0, 1, 333, 999, 1000 and 1500 ms. The distance
    // covered is truncated, not the position: at 1 ms both axes have moved 0.3, which counts as 0,
    // so y stays 300 rather than dropping to 299. At 333 ms the 99.9 becomes 99, giving 199 and
    // 201.
    const struct {
        int advance;
        int x, y;
        bool moving;
    } steps[] = {
        {0, 100, 300, true},
        {1, 100, 300, true},  // less than a pixel: truncated
        {332, 199, 201, true},
        {666, 399, 1, true},
        {1, 400, 0, false},  // the duration reached
        {500, 400, 0, false},
    };
    for (const auto& step : steps) {
        EngineClock::Advance(step.advance);
        widget.Update(0, 0, 1);
        EXPECT_EQ(widget.GetBaseRect().x, step.x) << step.advance;
        EXPECT_EQ(widget.GetBaseRect().y, step.y) << step.advance;
        EXPECT_EQ(widget.GetRect().x, step.x / 2) << step.advance;
        EXPECT_EQ(widget.IsMoving(), step.moving) << step.advance;
    }

    // Without a duration the widget is placed at once, the move stopped.
    widget.MoveTo(0, 668, 0);
    EXPECT_FALSE(widget.IsMoving());
    EXPECT_EQ(widget.GetBaseRect(), (WidgetBase::Rect{0, 668, 50, 50}));
    // No Update runs after MoveTo, so the scaled rectangle must already be refreshed by the call
    // itself.
    EXPECT_EQ(widget.GetRect(), (WidgetBase::Rect{0, 334, 25, 25}));
    EngineClock::UseReal();
}

// A widget with a red picture filling it, drawn on a black frame.
class WidgetRenderTest : public ::testing::Test {
protected:
    static constexpr int kLayer = 40;

    void SetUp() override
    {
        const std::string path = folder_.Path() + "red.png";
        // A failed assertion here ends SetUp and googletest skips the test body, so no test draws
        // without its picture.
        ASSERT_TRUE(WritePng(path, RgbaImage{40, 30, Pixels(40 * 30, {255, 0, 0, 255})}));
        ASSERT_TRUE(dummy_.engine->SurfaceManager->Add(&red_, path, IND_ALPHA, IND_32));
        picture_.SetSurface(&red_);
        picture_.SetPosition(0, 0, 0);
        // The picture and the widget share the layer number, which is how rendering the widget
        // reaches the picture. The picture sits at 0, 0 in the widget's own coordinates and shows
        // up at 100, 50 in the window.
        dummy_.engine->Entity2dManager->Add(kLayer, &picture_);
        widget_.Init(100, 50, 40, 30, kLayer, "w");
    }

    static std::vector<uint8_t> Pixels(int count, std::vector<uint8_t> rgba)
    {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < count; ++i)
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        return pixels;
    }

    // Draws the widget on a black frame and returns the frame.
    std::vector<uint8_t> Draw()
    {
        IND_Render* render = dummy_.engine->Render;
        // The whole window is selected before clearing, so that nothing left by an earlier render
        // limits the black area.
        render->SetViewPort2d(0, 0, 1024, 768);
        render->ClearViewPort(0, 0, 0);
        widget_.Render();
        return render->ReadPixels();
    }

    static std::vector<int> At(const std::vector<uint8_t>& frame, int x, int y)
    {
        // Rows are 1024 pixels of four bytes, top row first, so 100, 50 starts at byte (50 * 1024
        // + 100) * 4 = 205200. The alpha byte is left out of the result.
        const size_t at = (size_t(y) * 1024 + x) * 4;
        return {frame[at], frame[at + 1], frame[at + 2]};
    }

    TempFolder folder_;
    // Members are built in this order and destroyed in reverse: the engine must exist before the
    // widget takes its pointer, and it outlives the surface, the picture and the widget.
    DummyEngine dummy_;
    IND_Surface red_;
    IND_Entity2d picture_;
    WidgetBase widget_{dummy_.engine};
};

TEST_F(WidgetRenderTest, DrawsItsLayerThroughItsViewport)
{
    const std::vector<int> red{255, 0, 0}, black{0, 0, 0}, grey{128, 128, 128};
    struct Case {
        const char* what;
        float scale;
        ScreenPlacement placement;
        WidgetBase::Align align;
        bool border;
        int left, top, right, bottom;  // the red area in the window, edges included
    };
    // The last red pixel is the origin plus the size minus one: 100 + 40 - 1 = 139. Centring gives
    // (1024 - 40) / 2 = 492 and (768 - 30) / 2 = 369. The later rows expect 50 and 100 again, so
    // alignment must not overwrite the base position.
    const Case cases[] = {
        {"as given", 1.0f, {}, WidgetBase::kAlignNone, false, 100, 50, 139, 79},
        {"half size", 0.5f, {}, WidgetBase::kAlignNone, false, 50, 25, 69, 39},
        {"logical screen offset", 1.0f, {1280, 768, 128, 0}, WidgetBase::kAlignNone, false, 228, 50, 267, 79},
        {"centred", 1.0f, {}, WidgetBase::kAlignCentre, false, 492, 369, 531, 398},
        {"centred across", 1.0f, {}, WidgetBase::kAlignCentreHorizontally, false, 492, 50, 531, 79},
        {"with border", 1.0f, {}, WidgetBase::kAlignNone, true, 100, 50, 139, 79},
    };
    for (const Case& c : cases) {
        // One widget serves all the cases, so every property is set each time, and UpdateRect then
        // works out the drawn rectangle from them.
        widget_.SetScreenScale(c.scale);
        widget_.SetScreenPlacement(c.placement);
        widget_.SetAlign(c.align);
        widget_.SetBorder(c.border);
        widget_.UpdateRect();
        const std::vector<uint8_t> frame = Draw();
        const std::vector<int>& edge = c.border ? grey : red;
        EXPECT_EQ(At(frame, c.left, c.top), edge) << c.what;
        EXPECT_EQ(At(frame, c.right, c.bottom), edge) << c.what;
        // One pixel in from the corner stays red even with a border, which pins the border to a
        // single pixel drawn inside the rectangle.
        EXPECT_EQ(At(frame, c.left + 1, c.top + 1), red) << c.what;
        EXPECT_EQ(At(frame, c.left - 1, c.top), black) << c.what;
        EXPECT_EQ(At(frame, c.right + 1, c.bottom), black) << c.what;
        EXPECT_EQ(At(frame, c.right, c.bottom + 1), black) << c.what;
    }
}

TEST_F(WidgetRenderTest, AWidgetOffTheScreenDrawsNothing)
{
    // The right edge is at -141 + 40 = -101, off the screen. The offset of 200 would put the
    // picture at 59 to 98 in the window, so this shows that visibility is decided before the
    // offset is added.
    widget_.Init(-141, 50, 40, 30, kLayer, "w");
    widget_.SetScreenPlacement({1024, 768, 200, 0});  // its picture would reach into the window
    Draw();
    IND_Render* render = dummy_.engine->Render;
    // A skipped widget leaves the viewport as Draw set it, the full window.
    EXPECT_EQ(render->GetViewPortX(), 0);
    EXPECT_EQ(render->GetViewPortWidth(), 1024);
}

}  // namespace
