// The knots' rules as tables: when ropes cross, which knots the ropes join,
// and where knots may stand.
#include "minigames/KnotsRules.h"
#include "minigames/MiniGameSettings.h"

#include "os/Random.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace ostrel::knots;

// The knot numbers are given apart from the points because Cross looks at both: ropes with a
// common knot never count as crossing, wherever they lie.
Rope R(int from, int to, Point a, Point b)
{
    return {from, to, a, b};
}

TEST(KnotsRules, RopesCross)
{
    // Touching is not crossing: a rope ending on the line at y = 0 is clear, and one reaching y =
    // -1 crosses. Ropes on one line count as crossing even with a gap between them, as 0 to 10 and
    // 50 to 60 do.
    struct Case {
        const char* name;
        Rope r, s;
        bool cross;
    } const cases[] = {
        {"an X", R(0, 1, {0, 0}, {10, 10}), R(2, 3, {0, 10}, {10, 0}), true},
        {"apart", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {0, 5}, {4, 20}), false},
        {"sharing a knot over each other", R(0, 1, {0, 0}, {10, 10}), R(1, 2, {0, 10}, {10, 0}), false},
        {"sharing a knot, same line", R(0, 1, {0, 0}, {10, 0}), R(0, 2, {0, 0}, {20, 0}), false},
        {"collinear, overlapping", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {5, 0}, {20, 0}), true},
        {"collinear, far apart", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {50, 0}, {60, 0}), true},
        {"parallel on different lines", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {0, 5}, {10, 5}), false},
        {"an end touching the other's middle", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {5, 0}, {5, 10}), false},
        {"touching end to end", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {10, 0}, {20, 10}), false},
        {"a T just over the line", R(0, 1, {0, 0}, {10, 0}), R(2, 3, {5, -1}, {5, 10}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cross(c.r, c.s), c.cross) << c.name;
        // The answer may not depend on which rope comes first.
        EXPECT_EQ(Cross(c.s, c.r), c.cross) << c.name << ", swapped";
    }
}

TEST(KnotsRules, RopePatternJoinsTheNextTwoKnots)
{
    // Each knot is joined to the next two, except that the last but one gets only the last, and
    // the last goes back to 0 and 1. That makes 2n - 1 ropes, 11 for six knots. With two knots the
    // last is also joined to itself.
    struct Case {
        int knots;
        std::vector<std::pair<int, int>> ropes;
    } const cases[] = {
        {2, {{0, 1}, {1, 0}, {1, 1}}},
        {3, {{0, 1}, {0, 2}, {1, 2}, {2, 0}, {2, 1}}},
        {4, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {3, 0}, {3, 1}}},
        {5, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}, {4, 0}, {4, 1}}},
        {6, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 5}, {5, 0}, {5, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RopePattern(c.knots), c.ropes) << c.knots << " knots";
}

// Lays the game's rope pattern over the given points, so that the crossing tests use the same
// joins as the pattern test.
std::vector<Rope> Ropes(const std::vector<Point>& knots)
{
    std::vector<Rope> ropes;
    for (const auto& [from, to] : RopePattern(int(knots.size())))
        ropes.push_back({from, to, knots[from], knots[to]});
    return ropes;
}

TEST(KnotsRules, ThreeKnotsNeverCrossAndTheCircleDoes)
{
    // Any two ropes among three knots share one, so these points could be anywhere.
    EXPECT_TRUE(Crossings(Ropes({{100, 100}, {900, 600}, {300, 700}})).empty());
    std::vector<Point> circle;
    for (int i = 0; i < 6; ++i)
        circle.push_back(CirclePosition(i, 6, 200));
    EXPECT_FALSE(Crossings(Ropes(circle)).empty());
    EXPECT_FLOAT_EQ(circle[0].x, 512);
    // Knot 0 stands straight below the middle of the screen: 384 + 200 = 584.
    EXPECT_FLOAT_EQ(circle[0].y, 584);
}

TEST(KnotsRules, SettingsThatWouldDivideByZeroOrNeverOpen)
{
    // The rules are looked up by game and key, so the limits tested are those in the settings
    // table: 1 to 32 knots and a border of 0 to 383.
    const SettingRule& count = GameSettings("MGKnots").Rule("MGKnotsCount");
    const SettingRule& border = GameSettings("MGKnots").Rule("MGKnotsBorder");
    struct Case {
        const SettingRule& rule;
        int value;
        bool allowed;
    } const cases[] = {
        {count, 0, false},  // the circle's step is 2 pi / count
        {count, 1, true},
        {count, 32, true},
        {count, 33, false},
        {count, 100000, false},  // cloning and crossing tests without end
        {count, INT_MAX, false},
        {border, -1, false},
        {border, 0, true},
        {border, 383, true},
        {border, 384, false},  // 768 - 2 * 384 = 0
        {border, 500, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule.Allows(c.value), c.allowed) << c.rule.key << " " << c.value;
}

TEST(KnotsRules, RandomStartsAndDragsStayInsideTheBorder)
{
    for (unsigned seed = 0; seed < 300; ++seed) {
        os::SeedRandom(seed);
        const Point p = RandomPosition(150);
        ASSERT_GE(p.x, 150);
        ASSERT_LE(p.x, 873);
        ASSERT_GE(p.y, 150);
        // A random start stays one pixel short of the far edge: 768 - 2 * 150 leaves 468 values,
        // 150 to 617. A drag may reach the edge itself, so the clamp below gives 618.
        ASSERT_LE(p.y, 617);
    }
    const Point clamped = ClampToBorder({10, 900}, 150);
    EXPECT_FLOAT_EQ(clamped.x, 150);
    EXPECT_FLOAT_EQ(clamped.y, 618);
}

}  // namespace
