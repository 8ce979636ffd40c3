#pragma once
#include <utility>
#include <vector>

// The rules of the knots without their pictures: where knots start, which
// knots the ropes join, and when two ropes cross.
namespace ostrel::knots {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// Knot i of `count` on the circle of `radius` around the screen centre.
Point CirclePosition(int i, int count, float radius);

// A random start place inside the border, from the process-wide generator.
Point RandomPosition(int border);

// (x, y) kept inside the border of the 1024 x 768 screen.
Point ClampToBorder(Point p, int border);

// The ropes as pairs of knot indices, in the order they are made: each knot
// to the next knot (the last to the first) and to the knot after that (no
// wrap for this second rope). Knot indices are the order the knots were made.
std::vector<std::pair<int, int>> RopePattern(int knotCount);

struct Rope {
    int from = 0;
    int to = 0;
    Point a;  // the from knot's place
    Point b;  // the to knot's place
};

// Ropes that share a knot never cross; ropes on one straight line always do;
// otherwise they cross when they meet strictly inside both (touching at an
// end point is no crossing).
bool Cross(const Rope& r, const Rope& s);

// Every crossing pair (i < j) in rope order.
std::vector<std::pair<int, int>> Crossings(const std::vector<Rope>& ropes);

}  // namespace ostrel::knots
