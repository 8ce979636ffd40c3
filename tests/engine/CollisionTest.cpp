#include "support/HeadlessScreen.h"

#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Sprite {
    float x = 0, y = 0;
    float hotX = 0, hotY = 0;
    float angle = 0;
    float scale = 1;
    int area[4] = {0, 0, 10, 10};
    const char* name = "box";
};

struct Case {
    const char* what;
    Sprite first;
    Sprite second;
    bool collide;
};

Sprite At(float x, float y, int w = 10, int h = 10)
{
    Sprite s;
    s.x = x;
    s.y = y;
    s.area[2] = w;
    s.area[3] = h;
    return s;
}

// A blank picture as large as the sprite's area, so hot spots have a size to act on.
IND_Surface* PictureFor(const Sprite& s)
{
    static std::map<std::pair<int, int>, std::unique_ptr<IND_Surface>> pictures;
    const int width = s.area[0] + s.area[2], height = s.area[1] + s.area[3];
    std::unique_ptr<IND_Surface>& picture = pictures[{width, height}];
    if (!picture) {
        RgbaImage blank{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 255)};
        picture = MakeSurface(blank, "blank" + std::to_string(width) + "x" + std::to_string(height));
    }
    return picture.get();
}

void Place(IND_Entity2d& entity, const Sprite& s)
{
    entity.SetSurface(PictureFor(s));
    entity.SetPosition(s.x, s.y, 0);
    entity.SetHotSpot(s.hotX, s.hotY);
    entity.SetAngleXYZ(0, 0, s.angle);
    entity.SetScale(s.scale, s.scale);
    entity.SetCollisionArea(s.name, s.area[0], s.area[1], s.area[2], s.area[3]);
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"apart", At(0, 0), At(15, 0), false});
    cases.push_back({"overlapping by one pixel", At(0, 0), At(9, 0), true});
    cases.push_back({"edges touching", At(0, 0), At(10, 0), true});

    // A 100 x 4 bar pointing right from its left middle; turned by 90 it points down.
    Sprite bar = At(0, 0, 100, 4);
    bar.hotY = 0.5f;
    cases.push_back({"bar not turned misses a box below", bar, At(-3, 50, 6, 6), false});
    bar.angle = 90;
    cases.push_back({"bar turned 90 reaches a box below", bar, At(-3, 50, 6, 6), true});

    // A 20 x 20 square turned 45 degrees around its centre is a diamond of
    // radius 14.1: a box in the corner of its upright bounds stays outside.
    Sprite diamond = At(0, 0, 20, 20);
    diamond.hotX = diamond.hotY = 0.5f;
    diamond.angle = 45;
    cases.push_back({"box in the bounding corner of a turned square", diamond, At(9, 9, 4, 4), false});
    cases.push_back({"box on the tip of a turned square", diamond, At(12, -1, 4, 2), true});

    Sprite scaled = At(0, 0);
    scaled.scale = 3;
    cases.push_back({"scaled up reaches", scaled, At(25, 25, 2, 2), true});
    cases.push_back({"unscaled does not reach", At(0, 0), At(25, 25, 2, 2), false});

    Sprite hot = At(20, 20);
    hot.hotX = hot.hotY = 1.0f;
    cases.push_back({"hot spot moves the area up and left", hot, At(12, 12, 2, 2), true});
    cases.push_back({"without the hot spot it lies right and below", At(20, 20), At(12, 12, 2, 2), false});

    Sprite offset = At(0, 0, 5, 5);
    offset.area[0] = 30;
    offset.area[1] = 30;
    cases.push_back({"area offset inside the picture", offset, At(32, 32, 2, 2), true});
    return cases;
}

TEST(CollisionTest, OrientedRectanglesFollowTheirSprites)
{
    for (const Case& c : Cases()) {
        IND_Entity2d first, second;
        Place(first, c.first);
        Place(second, c.second);
        IND_Entity2dManager manager;
        EXPECT_EQ(manager.IsCollision(&first, "box", &second, "box"), c.collide) << c.what;
        EXPECT_EQ(manager.IsCollision(&second, "box", &first, "box"), c.collide) << c.what << " (swapped)";
    }
}

TEST(CollisionTest, StarMatchesAnyAreaAndNamesMustMatch)
{
    IND_Entity2d first, second;
    first.SetCollisionArea("far", 100, 100, 5, 5);
    first.SetCollisionArea("near", 0, 0, 5, 5);
    second.SetCollisionArea("", 2, 2, 5, 5);
    IND_Entity2dManager manager;
    EXPECT_TRUE(manager.IsCollision(&first, "*", &second, ""));
    EXPECT_TRUE(manager.IsCollision(&first, "near", &second, "*"));
    EXPECT_FALSE(manager.IsCollision(&first, "far", &second, "*"));
    EXPECT_FALSE(manager.IsCollision(&first, "missing", &second, "*"));
    EXPECT_FALSE(manager.IsCollision(&first, "*", &second, "other"));
}

// The wall labyrinth's trail: a strip hung from its top centre, turned toward
// where it runs, with an unnamed area, against the stone's unnamed area.
TEST(CollisionTest, UnnamedAreasOfTurnedStripsFollowTheTurn)
{
    Sprite strip = At(100, 100, 10, 200);
    strip.hotX = 0.5f;
    strip.name = "";
    // Turned by -90 degrees the strip runs to the right of its top.
    strip.angle = -90.0f;
    Sprite stone = At(250, 100, 40, 40);
    stone.hotX = stone.hotY = 0.5f;
    stone.name = "";
    Sprite below = stone;
    below.x = 100;
    below.y = 250;
    IND_Entity2d trail, onTheTurn, whereUnturned;
    Place(trail, strip);
    Place(onTheTurn, stone);
    Place(whereUnturned, below);
    IND_Entity2dManager manager;
    EXPECT_TRUE(manager.IsCollision(&trail, "", &onTheTurn, ""));
    EXPECT_FALSE(manager.IsCollision(&trail, "", &whereUnturned, ""));
    EXPECT_FALSE(manager.IsCollision(&trail, "editor", &onTheTurn, ""));
}

TEST(CollisionTest, SettingANameAgainReplacesItsRectangle)
{
    // The empty name is a name like any other: a beam shortened again and
    // again keeps one rectangle, the latest.
    for (const std::string name : {"a", ""}) {
        IND_Entity2d first, second;
        first.SetCollisionArea(name, 100, 100, 5, 5);
        second.SetCollisionArea(name, 0, 0, 5, 5);
        IND_Entity2dManager manager;
        EXPECT_FALSE(manager.IsCollision(&first, name, &second, name)) << '"' << name << '"';
        first.SetCollisionArea(name, 1, 1, 5, 5);
        EXPECT_TRUE(manager.IsCollision(&first, name, &second, name)) << '"' << name << '"';
        first.SetCollisionArea(name, 100, 100, 5, 5);
        EXPECT_FALSE(manager.IsCollision(&first, name, &second, name)) << '"' << name << '"';
        EXPECT_FALSE(manager.IsCollision(&first, "*", &second, "*")) << '"' << name << '"';
        EXPECT_EQ(first.GetCollisionAreas().size(), 1u) << '"' << name << '"';
    }
}

}  // namespace
