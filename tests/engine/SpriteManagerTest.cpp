// What scene nodes ask of the sprite manager beyond adding and drawing:
// grid areas, moving a sprite between layers, drawing a sprite it does not hold.
#include "support/HeadlessScreen.h"

#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"

#include <gtest/gtest.h>

namespace {

class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen_.ok);
        ASSERT_TRUE(sprites_.Init(&screen_.render));
        RgbaImage blue{8, 6, {}};
        for (int i = 0; i < 8 * 6; ++i)
            blue.pixels.insert(blue.pixels.end(), {0, 0, 255, 255});
        surface_ = MakeSurface(blue, "blue.png");
        sprite_.SetSurface(surface_.get());
        sprite_.SetPosition(10, 5, 0);
    }

    RgbaImage Draw(int layer)
    {
        screen_.render.ClearViewPort(0, 0, 0);
        sprites_.RenderEntities2d(layer);
        return ReadFrame(screen_.render);
    }

    static const uint8_t* Pixel(const RgbaImage& frame, int x, int y)
    {
        return &frame.pixels[(size_t(y) * frame.width + x) * 4];
    }

    HeadlessScreen screen_{32, 24};
    IND_Entity2dManager sprites_;
    std::unique_ptr<IND_Surface> surface_;
    IND_Entity2d sprite_;
};

TEST_F(SpriteManagerTest, GridAreasAreHiddenUntilShownAndOutlineThePicture)
{
    sprites_.Add(4, &sprite_);
    EXPECT_FALSE(sprites_.IsShowingGridAreas(&sprite_));
    RgbaImage frame = Draw(4);
    EXPECT_EQ(Pixel(frame, 10, 5)[2], 255);  // the corner is the picture's blue

    sprites_.ShowGridAreas(&sprite_, true);
    frame = Draw(4);
    EXPECT_EQ(Pixel(frame, 10, 5)[1], 255);   // the outline is green
    EXPECT_EQ(Pixel(frame, 17, 10)[1], 255);  // the opposite corner too
    EXPECT_EQ(Pixel(frame, 13, 7)[2], 255);   // the inside stays blue
    EXPECT_EQ(Pixel(frame, 13, 7)[1], 0);

    // Moving to another layer keeps them; leaving the manager forgets them.
    sprites_.Add(6, &sprite_);
    EXPECT_TRUE(sprites_.IsShowingGridAreas(&sprite_));
    sprites_.Delete(&sprite_);
    EXPECT_FALSE(sprites_.IsShowingGridAreas(&sprite_));
    sprites_.ShowGridAreas(&sprite_, true);  // not held: cannot show them
    EXPECT_FALSE(sprites_.IsShowingGridAreas(&sprite_));
}

TEST_F(SpriteManagerTest, SpritesMoveBetweenLayersAndUnheldOnesCanBeDrawnAndDeleted)
{
    EXPECT_FALSE(sprites_.Delete(&sprite_));  // never added: nothing happens
    sprites_.Add(3, &sprite_);
    sprites_.Add(5, &sprite_);
    EXPECT_EQ(Pixel(Draw(3), 12, 7)[2], 0);
    EXPECT_EQ(Pixel(Draw(5), 12, 7)[2], 255);
    EXPECT_TRUE(sprites_.Delete(&sprite_));
    EXPECT_EQ(Pixel(Draw(5), 12, 7)[2], 0);

    screen_.render.ClearViewPort(0, 0, 0);
    sprites_.RenderEntity2d(&sprite_);
    EXPECT_EQ(Pixel(ReadFrame(screen_.render), 12, 7)[2], 255);
}

}  // namespace
