/*
 * Decides whether two quads overlap by projecting both onto candidate axes and looking for a gap
 * between their intervals. One gap on one axis proves them apart. The axes come from one quad at a
 * time, so the test runs once for each quad.
 */
#include "engine/detail/CollisionTest.h"

#include <algorithm>
#include <cmath>

namespace {

void Project(const Quad& quad, double axisX, double axisY, double& low, double& high)
{
    low = high = quad.x[0] * axisX + quad.y[0] * axisY;
    for (int i = 1; i < 4; ++i) {
        const double value = quad.x[i] * axisX + quad.y[i] * axisY;
        low = std::min(low, value);
        high = std::max(high, value);
    }
}

// False when the edge normals of `quad` (and the screen axes, which keep a quad
// squashed to a line or point testable) separate the two.
bool NoSeparatingAxis(const Quad& quad, const Quad& a, const Quad& b)
{
    // Room for the two screen axes plus one normal for each of the four edges.
    double axes[6][2] = {{1.0, 0.0}, {0.0, 1.0}};
    int count = 2;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const double edgeX = quad.x[j] - quad.x[i];
        const double edgeY = quad.y[j] - quad.y[i];
        const double length = std::hypot(edgeX, edgeY);
        // Coinciding corners give an edge without direction, and dividing by its length would
        // spoil the axis.
        if (length < 1e-9)
            continue;
        if (count < 6) {
            axes[count][0] = -edgeY / length;
            axes[count][1] = edgeX / length;
            ++count;
        }
    }
    for (int i = 0; i < count; ++i) {
        double lowA, highA, lowB, highB;
        Project(a, axes[i][0], axes[i][1], lowA, highA);
        Project(b, axes[i][0], axes[i][1], lowB, highB);
        // Axes have unit length, so this tolerance is in the quads' own units: gaps up to 1e-7
        // still count as touching.
        const double slack = 1e-7;
        if (highA < lowB - slack || highB < lowA - slack)
            return false;
    }
    return true;
}

}  // namespace

bool QuadsOverlap(const Quad& first, const Quad& second)
{
    return NoSeparatingAxis(first, first, second) && NoSeparatingAxis(second, first, second);
}
