#pragma once

// A convex quadrilateral, corners in order around it.
struct Quad {
    double x[4];
    double y[4];
};

// True when the two quadrilaterals overlap or touch (separating-axis test).
bool QuadsOverlap(const Quad& first, const Quad& second);
