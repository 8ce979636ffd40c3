// The rules of the fifteen puzzle, the library photo puzzle, the chain and the
// Inca sun, without the engine.
#include "minigames/FifteenRules.h"
#include "minigames/PhotoPuzzleRules.h"
#include "minigames/PiecePose.h"
#include "minigames/RotationPuzzleRules.h"
#include "os/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Hands out the given draws in order, then zeros.
RandomDraw Draws(std::vector<int> values)
{
    // The lambda is not mutable, so it can't change its own captures. The position sits behind a
    // shared pointer instead, which also lets copies of the draw continue one sequence.
    auto next = std::make_shared<size_t>(0);
    return [values = std::move(values), next]() { return *next < values.size() ? values[(*next)++] : 0; };
}

TEST(RotationRulesTest, StartAnglesAreWholeStepsBelowTheFullTurn)
{
    // The count is 360 / step in whole numbers: 50 gives 7 angles, the highest 6 * 50 = 300. A
    // step of 200 gives 1, which leaves only the angle 0.
    const struct {
        int step;
        int count;
        float highest;
    } cases[] = {{45, 8, 315}, {50, 7, 300}, {90, 4, 270}, {360, 1, 0}, {200, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(StartAngleCount(c.step), c.count) << c.step;
        std::vector<float> seen;
        // Three rounds of draws, so that draws past the count are seen to wrap and not to pass the
        // highest angle.
        for (int draw = 0; draw < 3 * c.count; ++draw)
            seen.push_back(StartAngle(draw, c.step));
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 0.0f) << c.step;
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.highest) << c.step;
        for (float angle : seen)
            EXPECT_EQ(int(angle) % c.step, 0) << c.step << " " << angle;
    }
    // 32767 % 8 is 7, so the angle is 315.
    EXPECT_EQ(StartAngle(32767, 45), 32767 % 8 * 45.0f);
}

TEST(RotationRulesTest, LeftTurnsOnRightTurnsBackBothCountAsRight)
{
    // With both buttons down the right one wins, giving -1 and not a cancelled turn.
    const struct {
        bool left, right;
        int direction;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, -1}, {true, true, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TurnDirection(c.left, c.right), c.direction) << c.left << c.right;
}

TEST(PiecePoseTest, HomeMeansExactlyHome)
{
    // The comparison has no tolerance and doesn't wrap angles: 360 is not 0 here, so a full turn
    // must be normalized before it can count as home.
    const PiecePose home{200, 100, 0};
    const struct {
        PiecePose now;
        bool home;
    } cases[] = {{{200, 100, 0}, true}, {{200.5f, 100, 0}, false}, {{200, 99, 0}, false},
                 {{200, 100, 0.5f}, false}, {{200, 100, 360}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsExactlyHome(c.now, home), c.home) << c.now.x << "," << c.now.y << "," << c.now.angle;
}

TEST(FifteenRulesTest, ShuffleSwapsEachTileWithADrawnPlace)
{
    // The result holds the place of each tile, by tile index. Draws {2, 0, 1} take the places from
    // {0, 1, 2} through {2, 1, 0} and {1, 2, 0} to {1, 0, 2}.
    const struct {
        std::vector<int> draws;
        std::vector<size_t> places;
    } cases[] = {
        // Each tile drawn onto itself: all stay home.
        {{0, 1, 2}, {0, 1, 2}},
        // Tile 0 with 2, tile 1 with 0 (now holding 2's place), tile 2 with 1.
        {{2, 0, 1}, {1, 0, 2}},
        // Draws beyond the count wrap: tile 0 with 4 % 3 = 1, tile 1 with 5 % 3 = 2, tile 2 with 0.
        {{4, 5, 3}, {0, 2, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShuffledPlaces(3, Draws(c.draws)), c.places);
    EXPECT_TRUE(ShuffledPlaces(0, Draws({})).empty());
}

TEST(FifteenRulesTest, ShuffleIsAPermutationAndTheSameForOneSeed)
{
    // Seeds again on each call; otherwise the second shuffle would go on from where the first left
    // the generator.
    auto shuffle = [] {
        os::SeedRandom(4242);
        return ShuffledPlaces(9, os::Rand);
    };
    const std::vector<size_t> first = shuffle();
    EXPECT_EQ(shuffle(), first);
    // Sorted, the places must be 0 to 8, which shows that none was lost or given to two tiles.
    std::vector<size_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(FifteenRulesTest, ClicksMarkUnmarkAndSwap)
{
    // The lit list is the state of all four tiles after the click. The swap pair is compared only
    // when swaps is true; elsewhere its zeros are filler.
    struct Step {
        size_t tile;
        bool unmarked;
        bool swaps;
        size_t swapFirst, swapSecond;
        std::vector<bool> lit;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"one click marks", {{1, false, false, 0, 0, {false, true, false, false}}}},
        {"the same tile twice unmarks it",
         {{1, false, false, 0, 0, {false, true, false, false}}, {1, true, false, 0, 0, {false, false, false, false}}}},
        {"a second tile swaps with the marked one, both unmarked",
         {{0, false, false, 0, 0, {true, false, false, false}}, {2, false, true, 0, 2, {false, false, false, false}}}},
        {"after a swap the next click only marks",
         {{0, false, false, 0, 0, {true, false, false, false}},
          {2, false, true, 0, 2, {false, false, false, false}},
          {3, false, false, 0, 0, {false, false, false, true}}}},
        {"an unmarked last tile does not swap",
         {{1, false, false, 0, 0, {false, true, false, false}},
          {1, true, false, 0, 0, {false, false, false, false}},
          {3, false, false, 0, 0, {false, false, false, true}}}},
        {"a tile outside the list changes nothing", {{7, false, false, 0, 0, {false, false, false, false}}}},
    };
    for (const auto& c : cases) {
        // One set of marks lasts through all steps of a case, since each outcome depends on the
        // clicks before it; a new case starts unmarked.
        TileMarks marks(4);
        for (const Step& step : c.steps) {
            const TileMarks::Outcome outcome = marks.Click(step.tile);
            EXPECT_EQ(outcome.unmarked, step.unmarked) << c.name;
            // An ASSERT, because the lines below read the optional and must not run when it is
            // empty.
            ASSERT_EQ(outcome.swap.has_value(), step.swaps) << c.name;
            if (step.swaps) {
                EXPECT_EQ(outcome.swap->first, step.swapFirst) << c.name;
                EXPECT_EQ(outcome.swap->second, step.swapSecond) << c.name;
            }
            for (size_t tile = 0; tile < step.lit.size(); ++tile)
                EXPECT_EQ(marks.IsLit(tile), step.lit[tile]) << c.name << " tile " << tile;
        }
    }
}

// A piece whose top would reach under the frame's top band (40 pixels, at
// either quarter turn) starts lower: the sample's pieces of 160 did.
TEST(PhotoRulesTest, ScatterStaysOnTheTableBelowTheFrameAndTurnsByQuarters)
{
    // The draws are used in the order x, y, quarter turns. For 120 x 120, x is draw % 824 + 100
    // and y is draw % 368 + 100, so 823 and 367 reach 923 and 467 and the next draws wrap to 100.
    // For 160 x 160 the lowest y is 40 + 80 = 120, which leaves 348 values: 347 gives 467 and 348
    // wraps to 120. At 1000 only y = 540 remains, whatever the draw.
    const struct {
        std::vector<int> draws;
        int width;
        int height;
        PiecePose pose;
    } cases[] = {
        {{0, 0, 0}, 120, 120, {100, 100, 0}},
        {{823, 367, 3}, 120, 120, {923, 467, 270}},
        {{824, 368, 4}, 120, 120, {100, 100, 0}},
        {{32767, 32767, 32767}, 120, 120, {32767 % 824 + 100, 32767 % 368 + 100, 270}},
        {{0, 0, 0}, 160, 160, {100, 120, 0}},
        {{0, 347, 0}, 160, 160, {100, 467, 0}},
        {{0, 348, 0}, 160, 160, {100, 120, 0}},
        {{0, 0, 1}, 90, 161, {100, 121, 90}},  // the longer side counts, rounded up
        {{0, 0, 1}, 161, 90, {100, 121, 90}},
        {{0, 5, 0}, 1000, 1000, {100, 540, 0}},  // taller than the range: at its top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const PiecePose pose = ScatteredPose(Draws(c.draws), c.width, c.height);
        EXPECT_EQ(pose.x, c.pose.x);
        EXPECT_EQ(pose.y, c.pose.y);
        EXPECT_EQ(pose.angle, c.pose.angle);
        // Uses the longer side because a quarter turn swaps width and height. Half of 161 rounds
        // up to 81, so y = 121 leaves exactly 40.
        EXPECT_GE(pose.y - (std::max(c.width, c.height) + 1) / 2, 40);
    }
}

}  // namespace
