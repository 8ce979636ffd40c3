/*
 * Places knots on a 1024 x 768 screen, pairs them with ropes and finds the ropes that cross.
 * Crossings tests each pair of ropes once through Cross, which works from the end points stored in
 * the ropes, so these must be current.
 */
#include "minigames/KnotsRules.h"

#include "os/Random.h"

#include <algorithm>
#include <cmath>

namespace ostrel::knots {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Knot 0 has the largest y: with 4 knots and radius 100 it sits at (512, 484) and knot 1 at (612,
// 384).
Point CirclePosition(int i, int count, float radius)
{
    const double step = 2.0 * kPi / count;
    return {static_cast<float>(kScreenWidth / 2 + radius * std::sin(i * step)),
            static_cast<float>(kScreenHeight / 2 + radius * std::cos(i * step))};
}

// The border must stay below 384, or the height's modulo reaches zero. A border of 50 gives x from
// 50 to 973.
Point RandomPosition(int border)
{
    const int x = os::Rand() % (kScreenWidth - 2 * border) + border;
    const int y = os::Rand() % (kScreenHeight - 2 * border) + border;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Point ClampToBorder(Point p, int border)
{
    p.x = std::clamp(p.x, static_cast<float>(border), static_cast<float>(kScreenWidth - border));
    p.y = std::clamp(p.y, static_cast<float>(border), static_cast<float>(kScreenHeight - border));
    return p;
}

// Five knots give 0-1, 0-2, 1-2, 1-3, 2-3, 2-4, 3-4, 4-0 and 4-1: the last knot's second rope goes
// to knot 1.
std::vector<std::pair<int, int>> RopePattern(int knotCount)
{
    std::vector<std::pair<int, int>> ropes;
    for (int k = 0; k < knotCount; ++k) {
        const int partner = k + 1 < knotCount ? k + 1 : 0;
        ropes.emplace_back(k, partner);
        if (partner + 1 < knotCount)
            ropes.emplace_back(k, partner + 1);
    }
    return ropes;
}

bool Cross(const Rope& r, const Rope& s)
{
    if (r.from == s.from || r.from == s.to || r.to == s.from || r.to == s.to)
        return false;
    const Point P = s.a, Q = s.b, R = r.a, S = r.b;
    // Double keeps the products of screen coordinates exact, so collinear and
    // parallel ropes give exactly zero.
    const double d = double(Q.y - P.y) * (R.x - S.x) - double(Q.x - P.x) * (R.y - S.y);
    const double a = double(R.x - P.x) * (Q.y - P.y) - double(Q.x - P.x) * (R.y - P.y);
    const double b = double(R.y - P.y) * (R.x - S.x) - double(R.y - S.y) * (R.x - P.x);
    if (d == 0.0)
        return a == 0.0 && b == 0.0;
    // ua is the fraction of the way along r and ub along s; two diagonals of a square give 0.5 for
    // both.
    const double ua = a / d, ub = b / d;
    return ua > 0.0 && ua < 1.0 && ub > 0.0 && ub < 1.0;
}

std::vector<std::pair<int, int>> Crossings(const std::vector<Rope>& ropes)
{
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0; i < ropes.size(); ++i) {
        for (size_t j = i + 1; j < ropes.size(); ++j) {
            if (Cross(ropes[i], ropes[j]))
                pairs.emplace_back(int(i), int(j));
        }
    }
    return pairs;
}

}  // namespace ostrel::knots
