/*
 * Works out star kinds, starting places, snapping and bridge brightness as plain functions that
 * keep no state of their own. Kinds come from substrings of node names, and a star can only take a
 * free place of its own kind. Scattering draws from the process-wide generator, so its result
 * depends on the seed and on earlier draws.
 */
#include "minigames/NightCanyonRules.h"

#include "os/Random.h"

#include <algorithm>
#include <cmath>

namespace ostrel::canyon {

bool IsStar(const std::string& nodeName)
{
    return nodeName.find("Moon") == std::string::npos;
}

int StarKind(const std::string& nodeName)
{
    // Tested first, so a name holding both substrings counts as big.
    if (nodeName.find("Big_Star") != std::string::npos)
        return kBigStar;
    if (nodeName.find("Small_Star") != std::string::npos)
        return kSmallStar;
    return kOtherStar;
}

bool Overlap(Point a, Size aSize, Point b, Size bSize)
{
    return std::fabs(a.x - b.x) < (aSize.width + bSize.width) / 2.0f &&
           std::fabs(a.y - b.y) < (aSize.height + bSize.height) / 2.0f;
}

std::vector<Point> Scatter(const std::vector<Size>& stars, const std::function<bool(Point, Size)>& covered)
{
    std::vector<Point> places;
    const auto refused = [&](Point p, size_t star) {
        if (covered && covered(p, stars[star]))
            return true;
        for (size_t placed = 0; placed < places.size(); ++placed)
            if (Overlap(p, stars[star], places[placed], stars[placed]))
                return true;
        return false;
    };
    // Counts draws for all stars together, not per star. Once 100 are used up, each remaining star
    // still gets one draw, kept without testing it, so the result always has one place per star.
    int tries = 0;
    for (size_t i = 0; i < stars.size(); ++i) {
        Point p;
        do {
            p.x = static_cast<float>(os::Rand() % 505 + 200);
            p.y = static_cast<float>(os::Rand() % 280 + 20);
            ++tries;
        } while (tries < kScatterTries && refused(p, i));
        places.push_back(p);
    }
    return places;
}

bool WithinReach(Point star, Point home, float accuracy)
{
    return std::fabs(star.x - home.x) <= accuracy && std::fabs(star.y - home.y) <= accuracy;
}

int FindPlace(const std::vector<Star>& stars, int kind, Point at, float accuracy, const std::set<int>& taken)
{
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].kind == kind && !taken.count(int(i)) && WithinReach(at, stars[i].home, accuracy))
            return int(i);
    }
    return -1;
}

float BridgeAlpha(float alpha, int kind, int bigWeight, int smallWeight)
{
    // With a big weight of 15, an alpha of 250 gives 265, cut to 255.
    return std::min(kOpaqueBridge, alpha + static_cast<float>(kind == kBigStar ? bigWeight : smallWeight));
}

}  // namespace ostrel::canyon
