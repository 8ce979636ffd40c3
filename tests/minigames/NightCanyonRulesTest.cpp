// The night canyon's rules as tables: star kinds, the snap reach, free places
// of the star's kind, the bridge's cap and the scatter around the moon.
#include "minigames/NightCanyonRules.h"

#include "os/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrel::canyon;

// Checks the canyon's rules as plain functions, with no game opened. Names are sorted into kinds,
// a dropped point is matched to a home of its kind, the bridge gains opacity per star, and the
// stars are spread over the sky without overlapping. Only the scatter tests depend on state
// outside themselves, the random generator, so they seed it before the first Scatter.
TEST(NightCanyonRules, StarKinds)
{
    // The two answers are independent: NC_Moon_Big_Star has the big kind and still is no star, so
    // the kind alone can't tell whether a name is a star.
    struct Case {
        const char* name;
        bool star;
        int kind;
    } const cases[] = {
        {"NC_Big_Star_3", true, kBigStar},   {"NC_Small_Star_12", true, kSmallStar},
        {"NC_Comet", true, kOtherStar},      {"NC_Moon", false, kOtherStar},
        {"NC_Moon_Big_Star", false, kBigStar},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsStar(c.name), c.star) << c.name;
        EXPECT_EQ(StarKind(c.name), c.kind) << c.name;
    }
}

TEST(NightCanyonRules, ReachIsInclusive)
{
    // The reach is measured on each axis, not along the diagonal: {105, 205} lies about 7 away
    // from home, yet 5 on either axis still counts.
    const Point home{100, 200};
    struct Case {
        Point at;
        bool reach;
    } const cases[] = {
        {{105, 200}, true},  {{95, 195}, true}, {{105, 205}, true},
        {{105.01f, 200}, false}, {{100, 194.99f}, false}, {{106, 206}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithinReach(c.at, home, 5), c.reach) << c.at.x << "," << c.at.y;
}

TEST(NightCanyonRules, PlacesOfTheStarsKindThatAreFree)
{
    // FindPlace answers with an index into this list, or -1. For {202, 97} the second star is 2
    // and 3 away, so the place is 1.
    const std::vector<Star> stars = {
        {kBigStar, {100, 100}}, {kBigStar, {200, 100}}, {kSmallStar, {300, 100}}, {kOtherStar, {400, 100}}};
    struct Case {
        const char* name;
        int kind;
        Point at;
        // Indices of places already filled. With 0 taken, the other big place is 100 away, so
        // nothing is left in reach.
        std::set<int> taken;
        int place;
    } const cases[] = {
        {"big on its own place", kBigStar, {100, 100}, {}, 0},
        {"big on the other big place", kBigStar, {202, 97}, {}, 1},
        {"big never on a small place", kBigStar, {300, 100}, {}, -1},
        {"small on the small place", kSmallStar, {300, 104}, {}, 2},
        {"never on a taken place", kBigStar, {100, 100}, {0}, -1},
        {"other kind on its place", kOtherStar, {400, 100}, {}, 3},
        {"away from every place", kBigStar, {150, 150}, {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPlace(stars, c.kind, c.at, 5, c.taken), c.place) << c.name;
}

TEST(NightCanyonRules, BridgeAlphaIsCapped)
{
    float alpha = 0;
    for (int i = 0; i < 16; ++i)
        alpha = BridgeAlpha(alpha, kBigStar, 15, 8);
    EXPECT_FLOAT_EQ(alpha, 240);
    alpha = BridgeAlpha(alpha, kBigStar, 15, 8);
    EXPECT_FLOAT_EQ(alpha, 255);  // 17 big stars reach the cap exactly
    EXPECT_FLOAT_EQ(BridgeAlpha(alpha, kSmallStar, 15, 8), 255);
    // 250 + 8 would be 258, so a step that overshoots is cut to 255.
    EXPECT_FLOAT_EQ(BridgeAlpha(250, kSmallStar, 15, 8), 255);
    EXPECT_FLOAT_EQ(BridgeAlpha(0, kSmallStar, 15, 8), 8);
    EXPECT_FLOAT_EQ(BridgeAlpha(0, kOtherStar, 15, 8), 8);
}

TEST(NightCanyonRules, ScatterAvoidsTheMoonAndGivesUp)
{
    os::SeedRandom(7);
    // True turns a candidate place down, so the places kept have x of at least 450.
    const auto moonLeft = [](Point p, Size) { return p.x < 450; };
    const auto places = Scatter(std::vector<Size>(10), moonLeft);
    ASSERT_EQ(places.size(), 10u);
    for (const auto& p : places) {
        EXPECT_GE(p.x, 450);
        EXPECT_LE(p.x, 704);
        EXPECT_GE(p.y, 20);
        EXPECT_LE(p.y, 299);
    }

    // A moon over the whole sky: the stars still get places.
    int asked = 0;
    // The count runs over all 30 stars together, so the check below bounds the work of the whole
    // call.
    const auto everywhere = [&asked](Point, Size) { ++asked; return true; };
    EXPECT_EQ(Scatter(std::vector<Size>(30), everywhere).size(), 30u);
    EXPECT_LT(asked, kScatterTries);
}

TEST(NightCanyonRules, StarsOverlapWhenTheirPicturesShareMoreThanAnEdge)
{
    // Points are centres: a big and a small star touch at 24 + 15 = 39, so 38 apart overlaps and
    // 39 does not.
    const Size big{48, 48}, small{30, 30};
    struct Case {
        Point b;
        Size bSize;
        bool overlap;
    } const cases[] = {
        {{147, 100}, big, true},  {{148, 100}, big, false}, {{138, 138}, small, true},
        {{139, 100}, small, false}, {{100, 100}, small, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Overlap({100, 100}, big, c.b, c.bSize), c.overlap) << c.b.x << "," << c.b.y;
}

TEST(NightCanyonRules, ScatteredStarsLieOnNoOther)
{
    const std::vector<Size> stars = {{48, 48}, {48, 48}, {48, 48}, {48, 48}, {30, 30},
                                     {30, 30}, {30, 30}, {30, 30}, {30, 30}};
    // Many seeds, because a single lucky layout would prove little. The null predicate leaves out
    // the moon.
    for (unsigned seed = 0; seed < 300; ++seed) {
        os::SeedRandom(seed);
        const auto places = Scatter(stars, nullptr);
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                ASSERT_FALSE(Overlap(places[i], stars[i], places[j], stars[j])) << i << " on " << j << ", seed " << seed;
    }
}

}  // namespace
