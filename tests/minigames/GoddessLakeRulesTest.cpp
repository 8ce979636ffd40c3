/*
 * Checks the beam rules on plain numbers, in two groups. The first builds a table of beam angles
 * from four light points, turns a beam through it click by click, and counts how many of the
 * table's directions a given click size can reach. The second traces light from warrior to warrior
 * over a stub that answers distance questions from maps, where the source at index 0 lights up
 * only at the end of its first frame. That is why the tracing tests run at least two frames before
 * they judge a chain or a solved round.
 */
#include "minigames/GoddessLakeRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

using lake::BeamAim;
using lake::DirectionTable;
using lake::Warrior;

// Light points at the corners of an upright 200 x 100 rectangle.
lake::LightPoints Rectangle()
{
    // The corners come as two diagonal pairs, (100, 100) to (300, 200) and then (300, 100) to
    // (100, 200). Both diagonals cross at (200, 150), the goddess point the table test expects.
    return {{100, 100}, {300, 200}, {300, 100}, {100, 200}};
}

// atan2(100, 200) in degrees: the rectangle's diagonal.
constexpr float kDiagonal = 26.565051f;

TEST(GoddessLakeRulesTest, DirectionTableOfARectangleHasNoLean)
{
    const DirectionTable table = lake::BuildDirectionTable(Rectangle());
    EXPECT_FLOAT_EQ(table.goddessX, 200.0f);
    EXPECT_FLOAT_EQ(table.goddessY, 150.0f);
    EXPECT_FLOAT_EQ(table.lean, 0.0f);
    const std::map<int, float> expected = {{0, 0.0f},           {45, kDiagonal},          {90, 90.0f},
                                           {135, 180 - kDiagonal}, {180, 180.0f},          {225, 180 + kDiagonal},
                                           {270, 270.0f},        {315, 360 - kDiagonal}};
    // The size check rules out extra steps, and at() below throws for a missing one, so together
    // they pin the table to exactly these eight keys.
    ASSERT_EQ(table.angles.size(), expected.size());
    for (const auto& [step, angle] : expected)
        EXPECT_NEAR(table.angles.at(step), angle, 1e-3) << step;
}

// Only the directions at 90 and 270 are compared here. Both lose the lean, so 90 becomes about
// 84.29 and 270 about 264.29.
TEST(GoddessLakeRulesTest, ALeaningRightEdgeTiltsTheUprightDirections)
{
    lake::LightPoints points = Rectangle();
    points.bottomRight.x += 10;  // the right edge leans by atan(10/100)
    const DirectionTable table = lake::BuildDirectionTable(points);
    EXPECT_NEAR(table.lean, 5.7105932f, 1e-4);
    EXPECT_NEAR(table.angles.at(90), 90.0f - 5.7105932f, 1e-4);
    EXPECT_NEAR(table.angles.at(270), 270.0f - 5.7105932f, 1e-4);
}

TEST(GoddessLakeRulesTest, TurningABeam)
{
    const DirectionTable table = lake::BuildDirectionTable(Rectangle());
    // A beam is a step count within 0 to 359 plus a sprite angle that may leave that range, so the
    // sprite can keep turning the short way instead of jumping back at a full turn.
    struct Case {
        const char* what;
        BeamAim from;
        int by;
        bool left;
        BeamAim to;
    };
    // The target moves by the gap between two table angles, taken the short way round. From step 0
    // back to 315 the table goes from 0 to 333.43, yet the target ends at -26.57. On the left the
    // count runs backwards and the angle is 180 minus the table's: 45 clicked from 0 gives step
    // 315, and 180 - 333.43 is -153.43, the same direction as 206.57.
    const Case cases[] = {
        {"right side, one step up", {0, 0}, 45, false, {45, kDiagonal}},
        {"right side, one step back wraps below 0", {0, 0}, -45, false, {315, -kDiagonal}},
        {"right side, last step goes on past a full turn", {315, 360 - kDiagonal}, 45, false, {0, 360}},
        {"left side runs the steps the other way, mirrored", {0, 180}, 45, true, {315, 180 + kDiagonal}},
        {"left side, back the other way", {0, 180}, -45, true, {45, 180 - kDiagonal}},
        {"a start setting of several steps at once", {0, 0}, 180, false, {180, 180}},
        {"a step the table lacks keeps the target", {0, 10}, 30, false, {30, 10}},
        {"steps beyond a full turn wrap", {0, 0}, 405, false, {45, kDiagonal}},
    };
    for (const Case& c : cases) {
        const BeamAim aim = lake::RotateBeam(table, c.from, c.by, c.left);
        EXPECT_EQ(aim.step, c.to.step) << c.what;
        EXPECT_NEAR(aim.targetAngle, c.to.targetAngle, 1e-3) << c.what;
    }
}

TEST(GoddessLakeRulesTest, EightClicksRunThroughEveryDirectionOnEitherSide)
{
    const DirectionTable table = lake::BuildDirectionTable(Rectangle());
    for (const bool left : {false, true}) {
        // Step 0 points along 0 degrees on the right but along 180 on the left, so the starting
        // target has to match the side.
        BeamAim aim{0, left ? 180.0f : 0.0f};
        const float start = aim.targetAngle;
        for (int click = 0; click < 8; ++click) {
            const BeamAim next = lake::RotateBeam(table, aim, 45, left);
            // Every click turns the sprite toward growing angles, never by half a turn or more.
            EXPECT_GT(next.targetAngle, aim.targetAngle) << left << " " << click;
            EXPECT_LT(next.targetAngle - aim.targetAngle, 180.0f) << left << " " << click;
            aim = next;
        }
        EXPECT_EQ(aim.step, 0);
        // The gaps between neighbouring directions alternate between about 26.57 and 63.43
        // degrees. Four of each add up to one full turn, so the target ends 360 above its start
        // while the count is back at 0.
        EXPECT_NEAR(aim.targetAngle, start + 360.0f, 1e-3) << left;
    }
}

TEST(GoddessLakeRulesTest, StepsAndStartsThatTurnABeamOntoTheDirections)
{
    struct Case {
        const char* what;
        int step;
        int start;
        int directions;
    };
    // The counts reachable from a start are those that differ from it by a multiple of the
    // greatest common divisor of the step and 360. For a step of 40 that divisor is 40: from 45
    // the beam passes 85, 125 and so on, and no other multiple of 45 turns up before it is back at
    // 45. From 11 it meets none. The lowest int is written as a subtraction because its digits
    // alone do not fit an int.
    const Case cases[] = {
        {"an odd multiple of 45 meets all eight", 45, 0, 8},
        {"three steps of 45 too", 135, 0, 8},
        {"a step between the directions only takes longer", 15, 0, 8},
        {"from a start between them", 15, 30, 8},
        {"steps of 90 keep to every other direction", 90, 0, 4},
        {"and from an odd start to the diagonals", 90, 45, 4},
        {"half a turn flips the beam", 180, 45, 2},
        {"steps of 90 never reach a start between the directions", 90, 15, 0},
        {"nor do steps of 45", 45, 1, 0},
        {"steps of 2 meet every other direction", 2, 1, 4},
        {"0 never moves the count", 0, 0, 1},
        {"a whole turn is the same as 0", 360, 45, 1},
        {"and so are several, either way", -720, 0, 1},
        {"a multiple of 8 meets one direction at most", 8, 0, 1},
        {"steps of 40 come back to the start's direction only", 40, 45, 1},
        {"... and miss the directions from elsewhere", 40, 11, 0},
        {"beyond a whole turn only the rest counts", 405, 0, 8},
        {"the int range's ends", 2147483647, -2147483647 - 1, 8},
        {"the lowest int is a multiple of 8", -2147483647 - 1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lake::DirectionsMet(c.step, c.start), c.directions) << c.what;
}

// The count checked for itself: clicks of the step either way from the start,
// through the game's own turning rule, until the count comes round again.
TEST(GoddessLakeRulesTest, DirectionsMetAreThoseTheClicksBringTheBeamTo)
{
    const DirectionTable table = lake::BuildDirectionTable(Rectangle());
    const int steps[] = {1, 2, 3, 5, 6, 8, 9, 12, 15, 18, 20, 24, 30, 36, 40, 45, 60, 72, 90, 120, 135, 180, 270, 315, 360,
                         -45, -90, -7, 7, 77, 400, 2147483647, -2147483647 - 1};
    for (const int step : steps)
        for (int start = 0; start < 360; ++start)
            for (const bool left : {false, true}) {
                std::set<int> met;
                // The start is applied as a turn, not written into the step, so that a left beam
                // gets its reversed count: a start of 30 becomes 330 there. Only the step is read
                // afterwards, so the target of 0 does not matter on either side.
                BeamAim aim = lake::RotateBeam(table, {0, 0}, start, left);
                const int first = aim.step;
                // Adding a fixed amount modulo 360 always leads back to the first count, so the
                // loop ends. The test stands at the bottom because the start itself may be a
                // direction, and a step of 0 or 360 returns at once after counting it.
                do {
                    if (table.angles.count(aim.step))
                        met.insert(aim.step);
                    aim = lake::RotateBeam(table, aim, step, left);
                } while (aim.step != first);
                ASSERT_EQ(lake::DirectionsMet(step, start), int(met.size()))
                    << "step " << step << ", start " << start << (left ? ", left" : ", right");
            }
}

// A stub of the sprites: "the beam of w meets the light point of v at
// distance d", and "the beam of w passes the goddess point at distance d".
struct Lake {
    std::map<std::pair<size_t, size_t>, float> beams;
    std::map<size_t, float> goddess;
    std::vector<Warrior> warriors;

    // The first warriors are shown and the rest stay hidden, so hidden ones always have the
    // highest indices.
    explicit Lake(size_t count, size_t shown) : warriors(count)
    {
        for (size_t i = 0; i < shown; ++i)
            warriors[i].shown = true;
    }
    lake::BeamProbe Probe() const
    {
        // The callbacks hold a pointer to this Lake, so a probe must not outlive it. They look the
        // maps up on each call, and a pair without an entry means that the beam misses.
        lake::BeamProbe probe;
        probe.hitsLightPoint = [this](size_t w, size_t v) -> std::optional<float> {
            auto found = beams.find({w, v});
            return found == beams.end() ? std::nullopt : std::optional<float>(found->second);
        };
        probe.passesGoddess = [this](size_t w) -> std::optional<float> {
            auto found = goddess.find(w);
            return found == goddess.end() ? std::nullopt : std::optional<float>(found->second);
        };
        return probe;
    }
    // One frame of tracing, source 0.
    lake::RoundCheck Frame()
    {
        // Light spreads before the source is lit and the round is counted. A fresh lake therefore
        // has nothing to spread in its first frame, and its chain lights up in the second.
        lake::LightAlongBeams(warriors, Probe());
        return lake::DecayAndCount(warriors, 0, Probe());
    }
    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        for (const Warrior& w : warriors)
            lit.push_back(w.lit);
        return lit;
    }
};

TEST(GoddessLakeRulesTest, AChainFromTheSourceLightsEveryLinkInOneFrame)
{
    Lake lake(4, 4);
    lake.beams = {{{0, 1}, 300}, {{1, 2}, 250}, {{2, 3}, 400}};
    lake.Frame();  // the source lights up at the end of its first frame
    EXPECT_EQ(lake.Lit(), (std::vector<bool>{true, false, false, false}));
    lake.Frame();
    EXPECT_EQ(lake.Lit(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(lake.warriors[0].stop, 300);
    EXPECT_EQ(lake.warriors[2].stop, 400);
    // A stop of -1 marks a beam that meets no light point; the last link has none to meet.
    EXPECT_EQ(lake.warriors[3].stop, -1);
}

TEST(GoddessLakeRulesTest, ABeamStopsAtTheNearestLightPointWithinReach)
{
    struct Case {
        const char* what;
        std::map<std::pair<size_t, size_t>, float> beams;
        std::vector<bool> lit;
        int stop;
    };
    // The stop is kept in whole pixels, 200.7 becoming 200, but the reach is compared with the
    // full distance: 1024.5 is refused although it would be cut to 1024.
    const Case cases[] = {
        {"nearer of two", {{{0, 1}, 300.5f}, {{0, 2}, 200.7f}}, {true, false, true}, 200},
        {"equal distances: the last in order", {{{0, 1}, 200}, {{0, 2}, 200}}, {true, false, true}, 200},
        {"exactly at the reach", {{{0, 1}, 1024}}, {true, true, false}, 1024},
        {"beyond the reach", {{{0, 1}, 1024.5f}}, {true, false, false}, -1},
    };
    for (const Case& c : cases) {
        Lake lake(3, 3);
        lake.beams = c.beams;
        lake.Frame();
        lake.Frame();
        EXPECT_EQ(lake.Lit(), c.lit) << c.what;
        EXPECT_EQ(lake.warriors[0].stop, c.stop) << c.what;
    }
}

TEST(GoddessLakeRulesTest, HiddenWarriorsNeitherStopBeamsNorCount)
{
    // Warrior 2 is hidden and stands nearer to the source than warrior 1. The beam must pass it at
    // 100 and go on to 1 at 300, and its darkness must not keep allLit from being true.
    Lake lake(3, 2);
    lake.beams = {{{0, 2}, 100}, {{0, 1}, 300}};
    lake.goddess = {{0, 50}, {1, 50}};
    lake.Frame();
    const lake::RoundCheck check = lake.Frame();
    EXPECT_EQ(lake.Lit(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(check.allLit);
    EXPECT_EQ(check.goddessBeams, 1);  // 1's beam runs free
}

TEST(GoddessLakeRulesTest, CuttingTheChainDarkensARingWithinAsManyFramesAsWarriors)
{
    // Eight warriors; 0 lights 1, and 1, 2, 3 light each other in a ring.
    Lake lake(8, 8);
    // Once the source turns away, each ring member is still met by another's beam. A rule that
    // only asked whether some lit beam arrives would keep the ring shining forever.
    lake.beams = {{{0, 1}, 100}, {{1, 2}, 100}, {{2, 3}, 100}, {{3, 1}, 100}};
    for (int frame = 0; frame < 3; ++frame)
        lake.Frame();
    EXPECT_TRUE(lake.warriors[1].lit && lake.warriors[2].lit && lake.warriors[3].lit);

    lake.beams.erase({0, 1});  // the source's beam turned away
    int frames = 0;
    while (lake.warriors[1].lit || lake.warriors[2].lit || lake.warriors[3].lit) {
        lake.Frame();
        // The bound is the number of warriors, and it also ends the loop if the ring never goes
        // dark.
        ASSERT_LE(++frames, 8);
        EXPECT_TRUE(lake.warriors[0].lit);  // the source never goes dark
    }
}

TEST(GoddessLakeRulesTest, ARoundIsSolvedByTwoStoppedBeamsThroughTheGoddess)
{
    struct Case {
        const char* what;
        std::map<size_t, float> goddess;
        std::map<std::pair<size_t, size_t>, float> beams;
        int count;
        bool solved;
    };
    // 0 -> 1 -> 2 -> 3 lights all four; 3's beam stops at 0 too.
    const std::map<std::pair<size_t, size_t>, float> chain = {
        {{0, 1}, 300}, {{1, 2}, 300}, {{2, 3}, 300}, {{3, 0}, 300}};
    // A crossing counts when the goddess lies no farther than the beam's stop in whole pixels:
    // with a stop of 300, 300.9 counts and 301 does not. In the last case both beams count, but
    // nothing lights warrior 3, so the round stays unsolved.
    const Case cases[] = {
        {"two crossing beams ending beyond it", {{0, 150}, {2, 150}}, chain, 2, true},
        {"only one", {{0, 150}}, chain, 1, false},
        {"goddess beyond the stop", {{0, 150}, {2, 300.9f}}, chain, 2, true},
        {"goddess a pixel beyond the stop", {{0, 150}, {2, 301}}, chain, 1, false},
        {"a free beam never counts", {{0, 150}, {3, 150}}, {{{0, 1}, 300}, {{1, 2}, 300}, {{2, 3}, 300}}, 1, false},
        {"two, but a warrior dark", {{0, 150}, {1, 150}}, {{{0, 1}, 300}, {{1, 2}, 300}}, 2, false},
    };
    for (const Case& c : cases) {
        Lake lake(4, 4);
        lake.beams = c.beams;
        lake.goddess = c.goddess;
        lake.Frame();
        const lake::RoundCheck check = lake.Frame();
        EXPECT_EQ(check.goddessBeams, c.count) << c.what;
        EXPECT_EQ(check.solved, c.solved) << c.what;
    }
}

}  // namespace
