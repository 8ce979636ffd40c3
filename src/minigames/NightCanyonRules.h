#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

// The rules of the night canyon without its pictures: star kinds, where the
// stars are scattered, where a dragged star snaps, and the bridge.
namespace ostrel::canyon {

constexpr float kOpaqueBridge = 255.0f;
// Scattering draws again where the moon or the frame covers a place, or where
// a star would lie on one placed before it, this many places in all; after
// that a star stays where it falls, so a moon over the whole sky cannot hold
// the game.
constexpr int kScatterTries = 100;

enum Kind { kOtherStar = 0, kBigStar = 1, kSmallStar = 2 };

// Whether a pickable node is a star (the moon is not) and which kind.
bool IsStar(const std::string& nodeName);
int StarKind(const std::string& nodeName);

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A star's picture, centred on its place.
struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

// Whether two stars' pictures overlap (touching edges do not).
bool Overlap(Point a, Size aSize, Point b, Size bSize);

// One place per star (`stars` gives their sizes, in star order), scattered
// over x 200..704, y 20..299 from the process-wide generator, drawn again
// where `covered` says the moon or the frame hides a star of that size at
// that place, or where the star would overlap one placed before it, within
// kScatterTries draws for the whole sky. So every star stays in sight, under
// no other star, and the player can grab each one.
std::vector<Point> Scatter(const std::vector<Size>& stars, const std::function<bool(Point, Size)>& covered);

// Within `accuracy` of `home` on each axis, bounds included.
bool WithinReach(Point star, Point home, float accuracy);

struct Star {
    int kind = kOtherStar;
    Point home;
};

// The free place of the dragged star's kind within reach, first in star
// order, or -1.
int FindPlace(const std::vector<Star>& stars, int kind, Point at, float accuracy, const std::set<int>& taken);

// The bridge's alpha after a star of `kind` is placed: its weight added,
// capped at fully opaque.
float BridgeAlpha(float alpha, int kind, int bigWeight, int smallWeight);

}  // namespace ostrel::canyon
