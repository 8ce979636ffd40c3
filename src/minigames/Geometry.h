#pragma once

// Plane geometry of the games' pure rules, in logical pixels.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

struct Segment {
    Point from;
    Point to;
};

// Left, top, width and height; a point on the right or bottom edge is inside.
struct Rectangle {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Point p) const;
    // Touching edges count as overlapping.
    bool Overlaps(const Rectangle& other) const;
};

// The two segments share a point: crossing, touching, or lying on one line
// with a common part.
bool SegmentsMeet(const Segment& a, const Segment& b);
// The segments cross at a point inside both (an end on the other segment
// does not count): ropes that only touch at a shared peg do not cross.
bool SegmentsCross(const Segment& a, const Segment& b);
float DistanceToSegment(Point p, const Segment& s);
