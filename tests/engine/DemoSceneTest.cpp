// A small scene drawn through the entity manager's layers and two cameras,
// compared with a golden frame; a differing frame is kept as a PNG file.
#include "support/HeadlessScreen.h"

#include "engine/IND_Camera2d.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The painter gets a pointer to the four RGBA bytes of its pixel and must fill them all if they
// are not to stay 0.
RgbaImage Paint(int width, int height, void (*pixel)(int x, int y, uint8_t* out))
{
    RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixel(x, y, &image.pixels[(size_t(y) * width + x) * 4]);
    return image;
}

void Sky(int x, int y, uint8_t* out)
{
    // At 160 x 120 the ramps end at 139, 99 and 199, so no channel wraps round.
    out[0] = uint8_t(20 + y);
    out[1] = uint8_t(40 + y / 2);
    out[2] = uint8_t(120 + x / 2);
    out[3] = 255;
}

void Disc(int x, int y, uint8_t* out)
{
    // 15.5 is the middle of 32 texels. Alpha is full up to a distance of about 12 and falls to 0
    // at 16, passing 128 at 14, which gives the disc a soft edge.
    const double distance = std::hypot(x - 15.5, y - 15.5);
    out[0] = 250;
    out[1] = uint8_t(180 + x);
    out[2] = 60;
    out[3] = uint8_t(std::clamp(int((16.0 - distance) * 64.0), 0, 255));
}

void Checker(int x, int y, uint8_t* out)
{
    // Squares of 4 texels repeat every 8, so the 16 texel picture tiles without a seam.
    const bool dark = ((x / 4) + (y / 4)) % 2 != 0;
    out[0] = dark ? 40 : 220;
    out[1] = dark ? 160 : 230;
    out[2] = dark ? 60 : 200;
    out[3] = 255;
}

TEST(DemoSceneTest, DrawsTheGoldenFrame)
{
    HeadlessScreen screen(160, 120);
    ASSERT_TRUE(screen.ok);
    auto sky = MakeSurface(Paint(160, 120, Sky), "sky");
    auto disc = MakeSurface(Paint(32, 32, Disc), "disc");
    auto checker = MakeSurface(Paint(16, 16, Checker), "checker");
    ASSERT_TRUE(sky && disc && checker);

    IND_Entity2dManager manager;
    ASSERT_TRUE(manager.Init(&screen.render));
    IND_Entity2d background, tiles, sun, tintedSun, glow, card, strip, lost, hidden;
    background.SetSurface(sky.get());
    tiles.SetSurface(checker.get());
    tiles.SetPosition(8, 84, 0);
    // Wider and higher than the 16 x 16 surface, so with wrapping on it shows nearly four copies
    // across.
    tiles.SetRegion(0, 0, 60, 28);
    tiles.ToggleWrap(true);
    sun.SetSurface(disc.get());
    sun.SetPosition(40, 36, 5);
    sun.SetHotSpot(0.5f, 0.5f);
    tintedSun.SetSurface(disc.get());
    tintedSun.SetPosition(58, 42, 1);
    tintedSun.SetHotSpot(0.5f, 0.5f);
    tintedSun.SetScale(1.5f, 1.5f);
    tintedSun.SetTint(80, 160, 255);
    tintedSun.SetTransparency(180);
    glow.SetSurface(disc.get());
    glow.SetPosition(110, 40, 0);
    glow.SetHotSpot(0.5f, 0.5f);
    glow.SetScale(2.0f, 1.0f);
    glow.SetOverlay(1);
    card.SetSurface(checker.get());
    card.SetPosition(120, 88, 0);
    card.SetHotSpot(0.5f, 0.5f);
    card.SetScale(1.5f, 2.0f);
    card.SetAngleXYZ(0, 0, 30);
    card.SetMirrorX(true);
    strip.SetSurface(checker.get());
    strip.SetPosition(84, 90, 0);
    strip.SetRegion(4, 0, 8, 16);
    lost.SetSurface(disc.get());
    // Far outside the 160 x 120 view, to be counted as discarded below.
    lost.SetPosition(400, 400, 0);
    hidden.SetSurface(disc.get());
    hidden.SetShow(false);

    manager.Add(0, &background);
    manager.Add(3, &tiles);
    manager.Add(5, &sun);        // z 5: drawn after the tinted sun despite being added first
    manager.Add(5, &tintedSun);
    manager.Add(5, &lost);
    manager.Add(5, &hidden);
    manager.Add(40, &glow);
    manager.Add(40, &card);
    manager.Add(40, &strip);
    manager.Delete(&strip);  // removing and removing again is harmless
    EXPECT_FALSE(manager.Delete(&strip));

    IND_Camera2d room(80, 60);
    // Both cameras look at the same centre. At zoom 0.75 the 160 x 120 scene shrinks to 120 x 90,
    // exactly the inner view port set further down.
    IND_Camera2d window(80, 60);
    window.SetZoom(0.75f);
    screen.render.BeginScene();
    screen.render.SetViewPort2d(0, 0, 160, 120);
    screen.render.ClearViewPort(0, 0, 0);
    screen.render.SetCamera2d(&room);
    manager.RenderEntities2d(0);
    manager.RenderEntities2d(3);
    manager.RenderEntities2d(5);
    // The view port is narrowed before the second camera is set, so layer 40 is drawn inside the
    // inner area while the layers already drawn keep theirs.
    screen.render.SetViewPort2d(20, 15, 120, 90);
    screen.render.SetCamera2d(&window);
    screen.render.BlitRectangle(0, 0, 159, 119, 128, 128, 128, 255);
    manager.RenderEntities2d(40);
    screen.render.BlitSurface(checker.get(), 4, 4);
    screen.render.SetViewPort2d(0, 0, 160, 120);
    // Drawn after the full view port is back, so the translucent black darkens the whole frame,
    // inner area included.
    screen.render.BlitFillRectangle(0, 0, 159, 119, 0, 0, 0, 64);
    // The six are background, tiles, both suns, glow and card; the one discarded is lost. The
    // hidden sprite, the removed strip and the direct blits are expected in neither count.
    EXPECT_EQ(screen.render.GetNumRenderedObjectsInt(), 6);
    EXPECT_EQ(screen.render.GetNumDiscardedObjectsInt(), 1);
    screen.render.EndScene();

    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(screen.render), "engine/demo_scene.png", 1));
}

}  // namespace
