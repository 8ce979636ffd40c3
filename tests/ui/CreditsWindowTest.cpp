// The credits window: how a line looks at each height of the band.
#include "ui/CreditsBand.h"

#include <gtest/gtest.h>

namespace {

TEST(CreditsBandTest, LinesFadeInBelowAndOutAboveTheBand)
{
    const CreditsBand band;  // the defaults: 100 to 300, fading over 30 pixels
    const struct {
        float y;
        int transparency;
        CreditsBand::State state;
    } cases[] = {
        {400.0f, 0, CreditsBand::kWaiting},  {330.0f, 0, CreditsBand::kWaiting},
        {315.0f, 127, CreditsBand::kWaiting}, {300.0f, 255, CreditsBand::kInside},
        {200.0f, 255, CreditsBand::kInside},  {100.0f, 255, CreditsBand::kInside},
        {85.0f, 127, CreditsBand::kInside},   {70.0f, 0, CreditsBand::kInside},
        {69.0f, 0, CreditsBand::kGone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const CreditsBand::Look look = band.LookAt(c.y);
        EXPECT_EQ(look.transparency, c.transparency);
        EXPECT_EQ(look.state, c.state);
    }
}

TEST(CreditsBandTest, NoFadeDistanceSwitchesAtTheEdges)
{
    CreditsBand band;
    band.fadeDistance = 0.0f;
    EXPECT_EQ(band.LookAt(300.0f).transparency, 255);
    EXPECT_EQ(band.LookAt(301.0f).transparency, 0);
    EXPECT_EQ(band.LookAt(98.0f).state, CreditsBand::kGone);
}

}  // namespace
