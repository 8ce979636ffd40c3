// The credits window: how a line looks at each height of the band, the
// scrolling, dragging and restarting of the lines.
#include "ScreensFixture.h"

#include "ui/CreditsBand.h"
#include "ui/WidgetCredits.h"

#include <gtest/gtest.h>

namespace {

TEST(CreditsBandTest, LinesFadeInBelowAndOutAboveTheBand)
{
    // The cases follow a line on its way up, so y falls from row to row. The fade is linear and
    // its result is cut to a whole number: at 315 the line is half way through the 30 pixels below
    // the band, 255 * 15 / 30 = 127.5, which gives 127. The upper end of the fade still belongs to
    // the band: 100 - 30 = 70 is inside though fully clear, and 69 is gone.
    const CreditsBand band;  // the defaults: 100 to 300, fading over 30 pixels
    const struct {
        float y;
        int transparency;
        CreditsBand::State state;
    } cases[] = {
        {400.0f, 0, CreditsBand::kWaiting},  {330.0f, 0, CreditsBand::kWaiting},  {315.0f, 127, CreditsBand::kWaiting},
        {300.0f, 255, CreditsBand::kInside}, {200.0f, 255, CreditsBand::kInside}, {100.0f, 255, CreditsBand::kInside},
        {85.0f, 127, CreditsBand::kInside},  {70.0f, 0, CreditsBand::kInside},    {69.0f, 0, CreditsBand::kGone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const CreditsBand::Look look = band.LookAt(c.y);
        EXPECT_EQ(look.transparency, c.transparency);
        EXPECT_EQ(look.state, c.state);
    }
}

// With no distance to fade over there is no ramp to divide by, so a line turns from clear to
// opaque at the edge itself: 300 still counts as in the band, 301 does not.
TEST(CreditsBandTest, NoFadeDistanceSwitchesAtTheEdges)
{
    CreditsBand band;
    band.fadeDistance = 0.0f;
    EXPECT_EQ(band.LookAt(300.0f).transparency, 255);
    EXPECT_EQ(band.LookAt(301.0f).transparency, 0);
    EXPECT_EQ(band.LookAt(98.0f).state, CreditsBand::kGone);
}

}  // namespace

namespace {

using ostrel::WidgetCredits;

class CreditsWindowTest : public ScreensFixture {
protected:
    static constexpr const char* kMap = "resources/maps/GUI/CreditsTest.xml";

    CreditsWindowTest()
    {
        // Two of the extra headers, 1CR1 and Line1CR2, must become lines. Other lies between them
        // at 170 and must not, which shows that being a header is not enough.
        WriteTestFile(kMap,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("TextMessage", "header", 200, 40) + Node("1CR1", "header", 200, 150) +
                                Node("Other", "header", 200, 170) + Node("Line1CR2", "header", 200, 190) +
                                Node("ButtonOk", "button", 350, 185)));
        // A band from 20 to 120 of the 200 pixels high window.
        settings_.SetVal("CreditsTopEdge", 20);
        settings_.SetVal("CreditsBottomEdge", 120);
        window_ = std::make_shared<WidgetCredits>(services_, kMap);
        Register(window_, "WindowCredits");
    }

    void Open()
    {
        widgets_.ShowWidget("WindowCredits");
        Settle();
    }
    // The lines by the y of their place in the map: 150 and 190.
    const IND_Entity2d& Line(float homeY) const
    {
        // The y values are whole numbers taken from the map, so comparing floats for equality
        // works here. ADD_FAILURE does not end the test, and a reference has to be returned, so an
        // unknown y falls back to the first line; this needs at least one line.
        for (const auto& line : window_->Lines())
            if (line->homeY == homeY)
                return line->node->Sprite();
        ADD_FAILURE() << "no line at " << homeY;
        return window_->Lines().front()->node->Sprite();
    }
    float LineY(float homeY) const { return Line(homeY).GetPosY(); }

    std::shared_ptr<WidgetCredits> window_;
};

TEST_F(CreditsWindowTest, LinesScrollUpThroughTheBandAndStartAgainWhenAllHaveLeft)
{
    ASSERT_EQ(window_->Lines().size(), 2u);
    // Settle() already runs frames, so the lines have moved before the first reading. The checks
    // below therefore measure from start and not from 190.
    Open();
    // 100 pixels a second: 1.6 pixels a 16 ms frame.
    const float start = LineY(190);
    EXPECT_LT(start, 190.0f);
    EXPECT_EQ(Line(190).GetTransparency(), 0);  // still below the band's fade
    // 25 frames of 1.6 pixels are 40 pixels. The other line began 40 pixels higher, hence 80 above
    // start, and has reached the opaque part between 20 and 120.
    Frames(25);
    EXPECT_NEAR(LineY(190), start - 40.0f, 0.01f);
    EXPECT_NEAR(LineY(150), start - 80.0f, 0.01f);
    EXPECT_EQ(Line(150).GetTransparency(), 255);

    // The last line leaves the fade above the band at y -10.
    bool restarted = false;
    float previous = LineY(190);
    // Lines only move up while scrolling, so a y that grows means a restart. 150 frames cover 240
    // pixels, more than the 200 from 190 to -10, so the loop ends even if no restart comes.
    for (int i = 0; i < 150 && !restarted; ++i) {
        Frame();
        restarted = LineY(190) > previous;
        if (!restarted)
            previous = LineY(190);
    }
    EXPECT_TRUE(restarted);
    // The last y seen before the restart is at most one step of 1.6 short of -10, so about -8.4 at
    // the highest.
    EXPECT_LT(previous, -8.0f);
    EXPECT_EQ(LineY(190), 190.0f);
    EXPECT_EQ(LineY(150), 150.0f);
}

TEST_F(CreditsWindowTest, HoldingTheMouseStopsTheLinesAndDraggingMovesThemByTheMouse)
{
    Open();
    MoveMouse(600, 400);
    Frame();
    input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
    Frame();
    // Read after the frame that handled the press, so that no scrolling step falls between this
    // value and the next ones.
    const float held = LineY(150);
    Frames(5);
    EXPECT_EQ(LineY(150), held);
    MoveMouse(600, 390);
    Frame();
    EXPECT_NEAR(LineY(150), held - 10.0f, 0.01f);
    // The mouse goes back down by 6, and the line follows from held - 10 to held - 4.
    MoveMouse(600, 396);
    Frame();
    EXPECT_NEAR(LineY(150), held - 4.0f, 0.01f);
    input_.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
    Frame();
    // Scrolling goes on in the very frame of the release, from where the drag left the line: 4 +
    // 1.6 = 5.6.
    EXPECT_NEAR(LineY(150), held - 5.6f, 0.01f);
}

TEST_F(CreditsWindowTest, ReopeningStartsFromTheFirstLine)
{
    Open();
    Frames(40);
    const float scrolled = LineY(150);
    window_->OnClose(nullptr, 0, 0, 1);
    Settle();
    EXPECT_FALSE(window_->IsVisible());
    Open();
    EXPECT_GT(LineY(150), scrolled + 60.0f);
    EXPECT_NEAR(LineY(150), 150.0f, 10.0f);
}

}  // namespace
