// The wall labyrinth's rules without the engine: the stone over a small
// mask, the trail's segments and corners, and the check for retracing and
// crossing.
#include "minigames/LabyrinthRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ostrel;

// An 80 x 40 mask: a room left of x 20, a wall 16 pixels thick (one more
// than the stone's longest step), a room right of it with a block in its
// top right corner and a red (creeping) patch at its bottom left.
MaskSample Mask(float x, float y)
{
    // The left and top edges belong to a box, the right and bottom ones do not. So x 20 is already
    // wall, x 36 is the first column of the right room, and y 10 is just below the block.
    const auto inside = [x, y](float left, float top, float right, float bottom) {
        return x >= left && x < right && y >= top && y < bottom;
    };
    // Everything outside the picture reads like a wall, which is what stops the stone at x 80
    // without a border drawn in the mask.
    if (!inside(0, 0, 80, 40) || inside(20, 0, 36, 40) || inside(60, 0, 80, 10))
        return {0, 0};
    if (inside(36, 30, 50, 40))
        return {255, 255};
    // The first value is above 0 yet far from 255, so the full-speed cases also show that a little
    // red does not make the stone creep.
    return {40, 255};
}

// How far the aim is shifted sideways when it is blocked. In the corner cases aim y 9 becomes 9 +
// 1.5 = 10.5, below the block, and aim x 61 becomes 61 - 1.5 = 59.5, left of it.
constexpr float kSide = 1.5f;

// One move: the stone stands at from, is pulled to aim and must end at to.
struct MoveCase {
    const char* what;
    StonePoint from, aim, to;
};

TEST(LabyrinthRulesTest, StoneKeepsToTheCorridors)
{
    // A blocked aim is first shifted by kSide, then tried along one axis. From (55, 15) to (65, 5)
    // both (65, 15) and (55, 5) are free, and the move along x is expected. On red the longer axis
    // shrinks to 0.3 while the shorter stays whole: a pull of (0.5, -4) from (40, 35) ends at
    // (40.5, 34.7). The last case starts on a plain pixel and ends on red at full speed, so the
    // pixel under the start decides.
    const MoveCase cases[] = {
        {"free in the room", {40, 15}, {48, 18}, {48, 18}},
        {"into the wall", {38, 5}, {30, 5}, {38, 5}},
        {"off the picture", {75, 20}, {85, 20}, {75, 20}},
        {"across is blocked, along is not", {55, 15}, {65, 5}, {65, 15}},
        {"slides down round the block's corner", {55, 9.5f}, {65, 9}, {65, 10.5f}},
        {"slides left round the block's corner", {60.5f, 15}, {61, 5}, {59.5f, 5}},
        {"a flat wall stops the stone across, not along", {38, 20}, {30, 21}, {38, 21}},
        {"creeps over red", {40, 35}, {48, 35}, {40.3f, 35}},
        {"creeps over red on the long axis only", {40, 35}, {40.5f, 31}, {40.5f, 34.7f}},
        {"leaves red at full speed from a plain pixel", {52, 35}, {44, 35}, {44, 35}},
    };
    for (const MoveCase& c : cases) {
        const StonePoint to = MoveStone(Mask, c.from, c.aim, kSide);
        // A tolerance is needed because sums such as 40 + 0.3 are not exact in float.
        EXPECT_NEAR(to.x, c.to.x, 1e-4) << c.what;
        EXPECT_NEAR(to.y, c.to.y, 1e-4) << c.what;
    }
}

// MoveStone looks at where a step ends, not at what lies between, so the walls hold only as long
// as the step is capped below their thickness.
TEST(LabyrinthRulesTest, AFastDragCannotJumpTheWallEitherWay)
{
    struct Case {
        const char* what;
        StonePoint from;
        float pull;  // the frame's uncapped pull along x
    } cases[] = {
        {"to the left", {40, 5}, -40.0f},
        {"to the right", {15, 5}, 40.0f},
    };
    for (const Case& c : cases) {
        // Uncapped, the stone would land in the other room.
        const StonePoint far = MoveStone(Mask, c.from, {c.from.x + c.pull, c.from.y}, kSide);
        // From 40 the pull ends at x 0, from 15 at x 55. Both are free pixels beyond the wall, so
        // this proves that the cap, and not MoveStone, stops the jump below.
        EXPECT_NE(far.x, c.from.x) << c.what;
        const StonePoint step = CapStoneStep(c.pull, 0.0f);
        EXPECT_EQ(std::abs(step.x), kStoneStepCap) << c.what;
        // With the wall one pixel thicker than the cap, the capped steps end at x 25 and x 30,
        // both inside it. A sideways shift of 1.5 does not get out either.
        const StonePoint to = MoveStone(Mask, c.from, {c.from.x + step.x, c.from.y + step.y}, kSide);
        EXPECT_EQ(to.x, c.from.x) << c.what;
    }
    // Each axis is capped by itself and keeps its sign: 3 passes unchanged while -22 is cut, so a
    // capped pull may change direction.
    const StonePoint up = CapStoneStep(3.0f, -22.0f);
    EXPECT_EQ(up.x, 3.0f);
    EXPECT_EQ(up.y, -kStoneStepCap);
}

// A segment reaches 5 pixels past the point: 50 away gives 55. It is shown from length 20 on, so a
// distance of 10 (length 15) stays hidden and 15 (length 20) appears. Angle 0 points down the
// screen and -90 to the right.
TEST(LabyrinthRulesTest, SegmentsRunFromTheirStartTowardThePoint)
{
    struct Case {
        StonePoint toward;
        int length;
        float angle;
        bool shown;
    } cases[] = {
        {{100, 150}, 55, 0.0f, true},
        {{150, 100}, 55, -90.0026f, true},
        {{100, 50}, 55, 180.0052f, true},
        {{100, 110}, 15, 0.0f, false},
        {{100, 115}, 20, 0.0f, true},
    };
    for (const Case& c : cases) {
        const SegmentShape shape = LayOutSegment({100, 100}, c.toward, 10, 20);
        EXPECT_EQ(shape.length, c.length) << c.toward.x << "," << c.toward.y;
        // The tolerance is tighter than the excess in the expected angles, so 180.0052 is told
        // apart from an exact 180.
        EXPECT_NEAR(shape.angle, c.angle, 1e-3) << c.toward.x << "," << c.toward.y;
        EXPECT_EQ(shape.shown, c.shown) << c.toward.x << "," << c.toward.y;
    }
}

// A corner is due when the stone is more than 5 off the start on both axes. At (146, 106) it is 46
// and 6 off, so the corner takes x from the previous position and y from the start: (140, 100). At
// (146, 104) the 4 is still within the limit.
TEST(LabyrinthRulesTest, TheTrailTurnsACornerOnceTheStoneLeavesBothAxes)
{
    const StonePoint start{100, 100};
    struct Case {
        StonePoint previous, stone;
        bool corner;
        StonePoint at;
    } cases[] = {
        {{140, 103}, {146, 104}, false, {}},
        {{140, 104}, {146, 106}, true, {140, 100}},
        {{104, 140}, {106, 146}, true, {100, 140}},
        {{95, 98}, {94, 99}, false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<StonePoint> corner = TrailCorner(c.stone, c.previous, start, 5.0f);
        ASSERT_EQ(corner.has_value(), c.corner) << c.stone.x << "," << c.stone.y;
        if (corner) {
            EXPECT_EQ(corner->x, c.at.x);
            EXPECT_EQ(corner->y, c.at.y);
        }
    }
}

TEST(LabyrinthRulesTest, TheCursorIsHeldNearTheStone)
{
    // The offset (60, 80) is exactly 100 long: a cursor right at the limit is left alone, and no
    // value comes back.
    EXPECT_FALSE(HoldCursor({100, 100}, {160, 180}, 100.0f));
    const std::optional<StonePoint> held = HoldCursor({100, 100}, {160, 260}, 100.0f);
    ASSERT_TRUE(held);
    // The offset (60, 160) is about 170.9 long and is scaled to 100 in the same direction, which
    // puts the cursor near (135.1, 193.6).
    EXPECT_NEAR(held->x, 100 + 60 / std::hypot(60.0, 160.0) * 100, 1e-3);
    EXPECT_NEAR(held->y, 100 + 160 / std::hypot(60.0, 160.0) * 100, 1e-3);
}

// Segments with their starts; the stone touches those listed.
struct FakeTrail : TrailView {
    std::vector<StonePoint> starts;
    // Runs parallel to starts, one flag for each segment. The checked at() makes a wrong index
    // throw instead of reading past the end.
    std::vector<bool> touched;
    std::size_t Count() const override { return starts.size(); }
    bool TouchesStone(std::size_t segment) const override { return touched.at(segment); }
    StonePoint Start(std::size_t segment) const override { return starts.at(segment); }
    // Both lists shrink together so that the remaining flags still belong to their segments. There
    // must be a segment left to drop.
    void DropNewest() override
    {
        starts.pop_back();
        touched.pop_back();
    }
};

TEST(LabyrinthRulesTest, RetracingAndCrossing)
{
    // Corners of a spiral: each segment starts where the one before ends.
    const std::vector<StonePoint> spiral = {{100, 100}, {300, 100}, {300, 300}, {150, 300}, {150, 150}, {250, 150}};
    struct Case {
        const char* what;
        std::size_t segments;
        // One flag for each segment, oldest first, so the last one is the segment being drawn.
        std::vector<bool> touched;
        StonePoint stone;
        // Set while the stone still touches the segment before a fresh corner. It holds back
        // retracing, which would otherwise take the new segment away at once.
        bool justAdded;
        TrailCheck check;
        std::size_t left;       // segments after the check
        bool justAddedAfter;
    } cases[] = {
        {"on the current segment only", 3, {false, false, true}, {300, 250}, false, {false, false}, 3, false},
        {"back on the one before, near its start's x", 3, {false, true, true}, {302, 280}, false, {true, false}, 2, false},
        {"back on the one before, just after a corner", 3, {false, true, true}, {302, 280}, true, {false, false}, 3, true},
        {"a corner's flag clears once the stone leaves the one before", 3, {false, false, true}, {260, 300}, true,
         {false, false}, 3, false},
        {"on the one before but far from its start", 3, {false, true, true}, {290, 200}, false, {false, false}, 3, false},
        {"the three newest are never a crossing", 5, {false, false, true, true, true}, {150, 290}, true,
         {false, false}, 5, true},
        {"the fourth newest is", 5, {false, true, false, false, true}, {200, 150}, false, {false, true}, 5, false},
        {"the oldest is", 6, {true, false, false, false, false, true}, {200, 100}, false, {false, true}, 6, false},
        {"retracing can leave too few to cross", 4, {true, false, true, true}, {300, 305}, false, {true, false}, 3,
         false},
    };
    // Retracing needs a touch on the segment before the newest and a stone within 5 of that
    // segment's start on an axis: (302, 280) is 2 off x 300, while (290, 200) is 10 and 100 off.
    // Crossing is judged after the drop: in the last case the touched oldest segment is fourth
    // newest of four, but third newest once one is gone, so it no longer counts.
    for (const Case& c : cases) {
        FakeTrail trail;
        trail.starts.assign(spiral.begin(), spiral.begin() + long(c.segments));
        trail.touched = c.touched;
        // A copy, because CheckTrail may clear the flag it is given.
        bool justAdded = c.justAdded;
        const TrailCheck check = CheckTrail(trail, c.stone, 5.0f, justAdded);
        EXPECT_EQ(check.retraced, c.check.retraced) << c.what;
        EXPECT_EQ(check.crossed, c.check.crossed) << c.what;
        EXPECT_EQ(trail.Count(), c.left) << c.what;
        EXPECT_EQ(justAdded, c.justAddedAfter) << c.what;
    }
}

}  // namespace
