/*
 * Works out one frame of stone movement and trail upkeep as plain functions that keep no state
 * between calls. MoveStone reads the mask only through the lookup it is given, so walls and slow
 * ground both come from the same picture. The trail functions lay out segments, find corners and
 * compare the stone with earlier segments. Only CheckTrail changes anything of its caller's: the
 * trail and the justAdded flag.
 */
#include "minigames/LabyrinthRules.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// How far the stone creeps per frame over red mask pixels.
constexpr float kCreep = 0.3f;
// The game turns its segments with this value of pi; keeping it keeps the
// trail's look where it has always been.
constexpr double kSegmentPi = 3.1415;

bool Opaque(const MaskLookup& mask, float x, float y)
{
    return mask(x, y).alpha > 0;
}

float Toward(float from, float delta)
{
    return from + (delta > 0.0f ? kCreep : -kCreep);
}

}  // namespace

StonePoint CapStoneStep(float vx, float vy, float cap)
{
    return {std::clamp(vx, -cap, cap), std::clamp(vy, -cap, cap)};
}

StonePoint MoveStone(const MaskLookup& mask, StonePoint from, StonePoint aim, float sideStep)
{
    // Measured before the creep shortens the aim, so the slide below still follows the axis of the
    // real pull.
    const float dx = aim.x - from.x, dy = aim.y - from.y;
    const MaskSample under = mask(from.x, from.y);
    if (under.red == 255 && under.alpha == 255) {
        if (std::fabs(dx) > 1.0f)
            aim.x = Toward(from.x, dx);
        if (std::fabs(dy) > 1.0f)
            aim.y = Toward(from.y, dy);
    }

    StonePoint target = aim;
    // The x move is tested at the old y, then the y move at the x just settled. A blocked axis
    // keeps its old value, so the stone can run along a wall.
    if (!Opaque(mask, aim.x, from.y))
        target.x = from.x;
    if (!Opaque(mask, target.x, target.y))
        target.y = from.y;

    // From (50,50) to (56,52) with sideStep 3 and x blocked but y open, this tries (56,55), then
    // (56,49). Equal pulls on both axes never slide.
    if (std::fabs(dy) < std::fabs(dx) && target.x == from.x) {
        if (Opaque(mask, aim.x, target.y + sideStep))
            target = {aim.x, target.y + sideStep};
        else if (Opaque(mask, aim.x, target.y - sideStep))
            target = {aim.x, target.y - sideStep};
    } else if (std::fabs(dy) > std::fabs(dx) && target.y == from.y) {
        if (Opaque(mask, target.x + sideStep, aim.y))
            target = {target.x + sideStep, aim.y};
        else if (Opaque(mask, target.x - sideStep, aim.y))
            target = {target.x - sideStep, aim.y};
    }
    return target;
}

SegmentShape LayOutSegment(StonePoint start, StonePoint toward, int stripWidth, int stoneWidth)
{
    SegmentShape shape;
    const double length =
        std::sqrt(double(start.x - toward.x) * (start.x - toward.x) + double(start.y - toward.y) * (start.y - toward.y)) +
        stripWidth / 2;
    // The length is cut to whole pixels, but the shown test below uses the uncut value. A strip 15
    // wide adds 7, as the halving is in integers.
    shape.length = int(length);
    shape.angle = float(std::atan2(double(start.x - toward.x), double(toward.y - start.y)) * 180.0 / kSegmentPi);
    shape.shown = length >= stoneWidth;
    return shape;
}

std::optional<StonePoint> TrailCorner(StonePoint stone, StonePoint previous, StonePoint segmentStart, float accuracy)
{
    const float across = std::fabs(stone.x - segmentStart.x), down = std::fabs(stone.y - segmentStart.y);
    if (across <= accuracy || down <= accuracy)
        return std::nullopt;
    // From a start at (100,100), with previous (140,103), stone (142,108) and accuracy 5, the
    // corner is (140,100). A tie counts as horizontal.
    if (down <= across)
        return StonePoint{previous.x, segmentStart.y};
    return StonePoint{segmentStart.x, previous.y};
}

std::optional<StonePoint> HoldCursor(StonePoint stone, StonePoint cursor, float limit)
{
    const float dx = cursor.x - stone.x, dy = cursor.y - stone.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance <= limit)
        return std::nullopt;
    // With stone (0,0), cursor (30,40) and limit 25, the distance is 50 and the result (15,20).
    return StonePoint{stone.x + dx / distance * limit, stone.y + dy / distance * limit};
}

TrailCheck CheckTrail(TrailView& trail, StonePoint stone, float accuracy, bool& justAdded)
{
    TrailCheck check;
    if (trail.Count() > 1) {
        const std::size_t before = trail.Count() - 2;
        const bool touches = trail.TouchesStone(before);
        const StonePoint start = trail.Start(before);
        // A fresh corner leaves the stone still touching the segment before; without justAdded the
        // new segment would be dropped at once.
        if (touches && !justAdded &&
            (std::fabs(stone.x - start.x) < accuracy || std::fabs(stone.y - start.y) < accuracy)) {
            trail.DropNewest();
            check.retraced = true;
        }
        if (!touches)
            justAdded = false;
    }
    // Count is asked again because the newest segment may just have gone. With five segments, only
    // 0 and 1 are tested.
    if (trail.Count() > 3) {
        for (std::size_t segment = 0; segment + 3 < trail.Count(); ++segment) {
            if (trail.TouchesStone(segment)) {
                check.crossed = true;
                break;
            }
        }
    }
    return check;
}

}  // namespace ostrel
