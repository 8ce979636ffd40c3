/*
 * Answers containment, crossing and distance questions for points, segments and rectangles. Both
 * segment tests take the side of each end against the other segment's line; SegmentsMeet adds the
 * touching cases that SegmentsCross leaves out. Comparisons are exact, with no tolerance for
 * rounding.
 */
#include "minigames/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Twice the signed area of (a, b, c): positive when c lies left of a -> b.
float Turn(Point a, Point b, Point c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int Side(float turn)
{
    // Yields 1, 0 or -1, so a product of two sides is negative only when the points lie strictly
    // apart.
    return (turn > 0.0f) - (turn < 0.0f);
}

// c, known to be on the line a-b, lies within the segment's box.
bool OnSegment(Point a, Point b, Point c)
{
    return c.x >= std::min(a.x, b.x) && c.x <= std::max(a.x, b.x) && c.y >= std::min(a.y, b.y) &&
           c.y <= std::max(a.y, b.y);
}

}  // namespace

bool Rectangle::Contains(Point p) const
{
    return p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height;
}

bool Rectangle::Overlaps(const Rectangle& other) const
{
    return left <= other.left + other.width && other.left <= left + width && top <= other.top + other.height &&
           other.top <= top + height;
}

bool SegmentsMeet(const Segment& a, const Segment& b)
{
    const int d1 = Side(Turn(b.from, b.to, a.from));
    const int d2 = Side(Turn(b.from, b.to, a.to));
    const int d3 = Side(Turn(a.from, a.to, b.from));
    const int d4 = Side(Turn(a.from, a.to, b.to));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    // A side of 0 only puts the end on the other's endless line; OnSegment confirms it lies
    // between the ends.
    return (d1 == 0 && OnSegment(b.from, b.to, a.from)) || (d2 == 0 && OnSegment(b.from, b.to, a.to)) ||
           (d3 == 0 && OnSegment(a.from, a.to, b.from)) || (d4 == 0 && OnSegment(a.from, a.to, b.to));
}

bool SegmentsCross(const Segment& a, const Segment& b)
{
    const int d1 = Side(Turn(b.from, b.to, a.from));
    const int d2 = Side(Turn(b.from, b.to, a.to));
    const int d3 = Side(Turn(a.from, a.to, b.from));
    const int d4 = Side(Turn(a.from, a.to, b.to));
    // For (0,0)-(4,0) and (2,0)-(2,3), d3 is 0, so they meet without crossing.
    return d1 * d2 < 0 && d3 * d4 < 0;
}

float DistanceToSegment(Point p, const Segment& s)
{
    const float dx = s.to.x - s.from.x;
    const float dy = s.to.y - s.from.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = 0.0f;
    // A segment of no length keeps t at 0 and avoids dividing by zero. Clamping holds the nearest
    // point on the segment: from (7,4) to (0,0)-(4,0), 28/16 becomes 1, the nearest point is (4,0)
    // and the distance 5.
    if (lengthSquared > 0.0f)
        t = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / lengthSquared, 0.0f, 1.0f);
    return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
}
