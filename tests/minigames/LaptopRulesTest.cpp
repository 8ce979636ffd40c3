// The goldminer laptop's rules without the engine: the password row, the
// reels' spawning and the marking of slots.
#include "minigames/LaptopRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using namespace ostrel;

// A generator that hands out the values given, in order.
struct Draws {
    // A test must supply at least as many values as the code draws, since front() on an empty
    // deque is undefined.
    std::deque<int> values;
    std::function<int()> Fn()
    {
        // The function holds a pointer to this object, so the Draws must outlive it and stay where
        // it is.
        return [this] {
            const int value = values.front();
            values.pop_front();
            return value;
        };
    }
};

// The count is the smaller of the wish and the number of different names: LP01, LP01, LP02 give 2.
// A negative wish gives 0.
TEST(LaptopRulesTest, SlotCountIsLimitedByDistinctTemplateNames)
{
    struct Case {
        int wanted;
        std::vector<std::string> names;
        int count;
    } cases[] = {
        {7, {"LP01", "LP02", "LP03", "LP04", "LP05", "LP06", "LP07", "LP08"}, 7},
        {7, {"LP01", "LP02", "LP03"}, 3},
        {4, {"LP01", "LP01", "LP02"}, 2},
        {3, {}, 0},
        {-2, {"LP01"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordSlotCount(c.wanted, c.names), c.count) << c.wanted << " of " << c.names.size();
}

TEST(LaptopRulesTest, PasswordDrawsAgainWhileANameIsTaken)
{
    // LP01 stands at 0 and at 2, so a template counts as taken by its name and not by its index.
    // Three slots are just as many as there are different names.
    const std::vector<std::string> names = {"LP01", "LP02", "LP01", "LP03"};
    // 5 % 4 = 1; 8 % 4 = 0; 6 % 4 = 2 is LP01 again, taken; 1 taken; 3.
    Draws draws{{5, 8, 6, 1, 3}};
    const std::vector<std::size_t> drawn = DrawPassword(names, 3, draws.Fn());
    EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 0, 3}));
    // All five draws are used up, the two rejected ones included. The empty list below must
    // therefore return without drawing.
    EXPECT_TRUE(draws.values.empty());
    EXPECT_TRUE(DrawPassword({}, 3, draws.Fn()).empty());
}

// The first slot stands at the centre minus half of count times first width, plus half that width:
// 200 - 20 + 10 = 190. Each next one is the previous width plus 1 further: 190 + 20 + 1 = 211.
TEST(LaptopRulesTest, SlotsAreCentredOnThePasswordNode)
{
    struct Case {
        float centre;
        std::vector<int> widths;
        std::vector<float> xs;
    } cases[] = {
        // 3 slots 40 wide around 512: the first at 512 - 60 + 20, then 41 apart.
        {512.0f, {40, 40, 40}, {472.0f, 513.0f, 554.0f}},
        {100.0f, {40}, {100.0f}},
        // Wider later slots push the row right; the centring uses the first width.
        {200.0f, {20, 30}, {190.0f, 211.0f}},
        {0.0f, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordSlotXs(c.centre, c.widths), c.xs) << c.widths.size() << " slots at " << c.centre;
}

// The delay is the least plus the draw's remainder by the span, in milliseconds: 32767 % 2000 =
// 767 gives 1.767 seconds. The bound itself is never reached, and a span of 1 leaves only the
// least.
TEST(LaptopRulesTest, SpawnDelaysLieBetweenTheLeastAndTheBound)
{
    EXPECT_FLOAT_EQ(SpawnDelaySeconds(1000, 3000, 0), 1.0f);
    EXPECT_FLOAT_EQ(SpawnDelaySeconds(1000, 3000, 1999), 2.999f);
    EXPECT_FLOAT_EQ(SpawnDelaySeconds(1000, 3000, 2000), 1.0f);
    EXPECT_FLOAT_EQ(SpawnDelaySeconds(1000, 3000, 32767), 1.767f);
    EXPECT_FLOAT_EQ(SpawnDelaySeconds(0, 1, 5), 0.0f);
}

// The first draw's remainder by 100 must be below the percent: 174 gives 74, which passes 75,
// while 75 does not. The second draw picks the index by remainder, 9 % 7 = 2 among slots or 14 %
// 12 = 2 among templates. Without slots the templates are used even when the chance succeeds, as
// there is nothing to divide by.
TEST(LaptopRulesTest, SpawnPicksAPasswordSymbolByChance)
{
    struct Case {
        int percent;
        std::size_t slots, templates;
        std::deque<int> draws;
        bool fromPassword;
        std::size_t index;
    } cases[] = {
        {75, 7, 12, {74, 9}, true, 2},
        {75, 7, 12, {174, 9}, true, 2},
        {75, 7, 12, {75, 14}, false, 2},
        {0, 7, 12, {0, 5}, false, 5},
        {100, 7, 12, {99, 5}, true, 5},
        {75, 0, 12, {10, 13}, false, 1},
    };
    for (Case& c : cases) {
        // Works on a copy, so the case's own draws are still there for the failure messages.
        Draws draws{c.draws};
        const SpawnPick pick = PickSpawn(c.percent, c.slots, c.templates, draws.Fn());
        EXPECT_EQ(pick.fromPassword, c.fromPassword) << c.percent << "% with " << c.draws.front();
        EXPECT_EQ(pick.index, c.index) << c.percent << "% with " << c.draws.front();
    }
}

TEST(LaptopRulesTest, ASymbolMarksTheFirstFreeSlotOfItsName)
{
    const std::vector<std::string> slots = {"LP03", "LP01", "LP03"};
    std::vector<bool> marked(3, false);
    // The calls build on each other through marked: LP03 takes slot 0, then slot 2, then finds
    // none free and gets -1. An unknown name changes nothing.
    EXPECT_EQ(MarkSlot(slots, marked, "LP03"), 0);
    EXPECT_EQ(MarkSlot(slots, marked, "LP07"), -1);
    EXPECT_EQ(MarkSlot(slots, marked, "LP03"), 2);
    EXPECT_EQ(MarkSlot(slots, marked, "LP03"), -1);
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(MarkSlot(slots, marked, "LP01"), 1);
}

}  // namespace
