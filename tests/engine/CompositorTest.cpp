// The pixman compositor against a plain per-pixel reference written from the
// drawing rules: each screen pixel centre is turned back into picture
// coordinates, sampled bilinearly from premultiplied texels (edges clamped for
// upright pictures, transparent around turned ones), tinted, faded and
// blended in floating point.
#include "support/HeadlessScreen.h"

#include "engine/IND_Camera2d.h"
#include "engine/IND_Entity2d.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// The screen under test and the reference frame share this size, so they can be compared byte for
// byte. Its centre, 32, 24, is the fixed point of the camera zoom.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Three different values, none at 0 or 255, so a swapped channel shows and a sprite can both
// brighten and darken what lies behind it.
constexpr uint8_t kBackground[3] = {30, 90, 150};

// 8 x 6 texels: gentle colour ramps, alpha 0 in the two left columns, 128 in
// the next three, 255 on the right.
RgbaImage Picture()
{
    // Colours are stored straight, not multiplied by alpha. The two transparent columns still hold
    // red 40 and 60, so filtering before premultiplying would bleed that colour into the visible
    // columns beside them.
    RgbaImage picture{8, 6, {}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            picture.pixels.push_back(uint8_t(40 + 20 * x));
            picture.pixels.push_back(uint8_t(60 + 25 * y));
            picture.pixels.push_back(uint8_t(200 - 15 * x));
            picture.pixels.push_back(x < 2 ? 0 : x < 5 ? 128 : 255);
        }
    }
    return picture;
}

// Opaque smooth ramps, for turns by angles whose samples fall between texels.
RgbaImage SmoothPicture()
{
    // Neighbouring texels differ by at most 8 in a channel, so inside the picture a sample
    // misplaced by a tenth of a texel along one axis moves a channel by less than 1.
    RgbaImage picture{8, 6, {}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            picture.pixels.push_back(uint8_t(100 + 8 * x));
            picture.pixels.push_back(uint8_t(120 + 6 * y));
            picture.pixels.push_back(uint8_t(90 + 4 * x + 4 * y));
            picture.pixels.push_back(255);
        }
    }
    return picture;
}

// The defaults place the whole picture unscaled and opaque with its top left corner at 20, 16; a
// case then sets just what it is about.
struct Case {
    const char* name;
    bool smooth = false;
    float x = 20.0f, y = 16.0f;
    // The hot spot is a fraction of the drawn size: 0.5 on a picture 8 wide puts the point 4
    // texels in at x.
    float hotX = 0.0f, hotY = 0.0f;
    float angleX = 0.0f, angleZ = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    bool mirrorX = false, mirrorY = false;
    int tint[3] = {255, 255, 255};
    int alpha = 255;
    int overlay = 0;
    // Left, top, width and height in texels. A width or height of 0 stands for that of the whole
    // picture.
    int region[4] = {0, 0, 0, 0};
    bool wrap = false;
    float zoom = 0.0f;  // 0: no camera
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Colour already multiplied by alpha, all on a 0 to 255 scale. The default value is fully
// transparent, which Texel returns around turned pictures.
struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

// Draw asks Cover where each pixel centre falls in the picture, Cover has Sample weigh four
// neighbours, and Sample takes them from Texel. The object keeps references only, so the picture
// and the case must outlive it.
class Reference {
public:
    Reference(const RgbaImage& picture, const Case& c) : picture_(picture), c_(c) {}

    RgbaImage Draw() const
    {
        RgbaImage frame{kWidth, kHeight, {}};
        for (int py = 0; py < kHeight; ++py) {
            for (int px = 0; px < kWidth; ++px) {
                double d[3] = {double(kBackground[0]), double(kBackground[1]), double(kBackground[2])};
                Premultiplied s;
                if (Cover(px + 0.5, py + 0.5, s)) {
                    const double tint[3] = {c_.tint[0] / 255.0, c_.tint[1] / 255.0, c_.tint[2] / 255.0};
                    const double fade = c_.alpha / 255.0;
                    // With premultiplied colour the fade has to scale colour and alpha alike,
                    // while the tint scales colour alone. Fading just one of them would leave a
                    // dark or a glowing sprite.
                    const double color[3] = {s.r * tint[0] * fade, s.g * tint[1] * fade, s.b * tint[2] * fade};
                    const double alpha = s.a * fade;
                    for (int i = 0; i < 3; ++i) {
                        // Adding can pass 255, as 150 + 200 does, and so is capped. The other
                        // branch needs no cap: a premultiplied colour is at most its alpha, and
                        // the background keeps only the share that alpha leaves.
                        if (c_.overlay == 1 || c_.overlay == 2)
                            d[i] = std::min(255.0, d[i] + color[i]);
                        else
                            d[i] = color[i] + d[i] * (1.0 - alpha / 255.0);
                    }
                }
                for (double channel : d)
                    frame.pixels.push_back(uint8_t(std::lround(channel)));
                frame.pixels.push_back(255);
            }
        }
        return frame;
    }

private:
    int Width() const { return c_.region[2] > 0 ? c_.region[2] : picture_.width; }
    int Height() const { return c_.region[3] > 0 ? c_.region[3] : picture_.height; }
    // Multiples of 90 in either direction count as upright; 300 leaves 30 and does not. The answer
    // picks both the hard edge in Cover and the clamping in Texel, so the two must agree.
    bool Upright() const { return std::fmod(std::fabs(c_.angleZ), 90.0) == 0.0; }

    // Screen point -> picture point, the inverse of placing the picture.
    bool Cover(double sx, double sy, Premultiplied& out) const
    {
        // The steps undo the placing in reverse: camera, position, turn, scale, hot spot, mirror.
        // With zoom 2 the picture at 20 starts at screen x (20 - 32) * 2 + 32 = 8, and the pixel
        // centre 8.5 goes back to 20.25, a quarter texel into the picture.
        double wx = sx, wy = sy;
        if (c_.zoom > 0.0f) {
            // A camera at the screen centre with the zoom.
            wx = (sx - kWidth / 2.0) / c_.zoom + kWidth / 2.0;
            wy = (sy - kHeight / 2.0) / c_.zoom + kHeight / 2.0;
        }
        const double theta = c_.angleZ * M_PI / 180.0;
        const double dx = wx - c_.x, dy = wy - c_.y;
        // This turns the offset back by the angle. At 90 degrees a point 4 pixels below the
        // position gives rx = 4 and ry = 0, so the picture's x axis runs down the screen.
        const double rx = dx * std::cos(theta) + dy * std::sin(theta);
        const double ry = -dx * std::sin(theta) + dy * std::cos(theta);
        // A turn about x only shortens the height by its cosine; 180 degrees gives -1 and flips
        // the picture about its hot spot. The result is a divisor, so cases must keep it away from
        // 0.
        const double scaleY = c_.scaleY * std::cos(c_.angleX * M_PI / 180.0);
        double u = rx / c_.scaleX + c_.hotX * Width();
        double v = ry / scaleY + c_.hotY * Height();
        // Mirroring comes after the hot spot is added, so the picture flips within its own box and
        // stays where it was: u = 0.5 of 8 becomes 7.5.
        if (c_.mirrorX)
            u = Width() - u;
        if (c_.mirrorY)
            v = Height() - v;
        // The far edge is excluded: a picture 8 wide at x 20 takes pixel 27 (u = 7.5) but not 28
        // (u = 8.5). Turned pictures skip this test because their edges fade out through
        // transparent texels, and a wholly transparent sample leaves the background unchanged.
        if (Upright() && (u < 0 || v < 0 || u >= Width() || v >= Height()))
            return false;
        // Texel centres lie at half coordinates, so u = 0.5 must land exactly on texel 0. Without
        // the shift even an unscaled picture would be blurred.
        out = Sample(u - 0.5, v - 0.5);
        return true;
    }

    Premultiplied Sample(double x, double y) const
    {
        // Samples near the left or top edge are negative, so a plain cast would round the wrong
        // way. For x = -0.25 the floor is -1 and fx is 0.75: a quarter of the weight goes to texel
        // -1 and the rest to texel 0.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        Premultiplied result;
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                const double weight = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                const Premultiplied texel = Texel(x0 + i, y0 + j);
                result.r += weight * texel.r;
                result.g += weight * texel.g;
                result.b += weight * texel.b;
                result.a += weight * texel.a;
            }
        }
        return result;
    }

    // Texel of the drawn picture (the region), clamped, tiled or transparent outside.
    Premultiplied Texel(int x, int y) const
    {
        if (c_.wrap) {
            // Tiling repeats the whole picture, with the region only choosing where it starts. The
            // remainder of a negative number is negative in C++, hence the second step: with a
            // width of 8, -1 becomes -1 + 8 = 7.
            x = ((c_.region[0] + x) % picture_.width + picture_.width) % picture_.width;
            y = ((c_.region[1] + y) % picture_.height + picture_.height) % picture_.height;
        } else if (Upright()) {
            // Clamping stops at the region, not at the picture, so texels beside the region do not
            // bleed in. For a region starting at 2 and 4 wide, x = 4 is read from texel 5.
            x = c_.region[0] + std::clamp(x, 0, Width() - 1);
            y = c_.region[1] + std::clamp(y, 0, Height() - 1);
        } else {
            if (x < 0 || y < 0 || x >= Width() || y >= Height())
                return {};
            x += c_.region[0];
            y += c_.region[1];
        }
        const uint8_t* p = &picture_.pixels[(size_t(y) * picture_.width + x) * 4];
        const int a = p[3];
        // Premultiplied texels are rounded to whole numbers before filtering. Adding 127 rounds to
        // nearest: green 185 at alpha 128 is 92.86 and becomes 93, where plain division would give
        // 92.
        return {double((p[0] * a + 127) / 255), double((p[1] * a + 127) / 255), double((p[2] * a + 127) / 255),
                double(a)};
    }

    const RgbaImage& picture_;
    const Case& c_;
};

// Assigning a new case from here puts every field back to its default, so settings of one case do
// not leak into the next. The name is kept as a pointer and must be a string that lasts, such as a
// literal.
Case Make(const char* name)
{
    Case c;
    c.name = name;
    return c;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back(Make("plain"));
    Case c = Make("half transparent");
    c.alpha = 128;
    cases.push_back(c);
    c = Make("invisible");
    c.alpha = 0;
    cases.push_back(c);
    c = Make("bilinear scale 2");
    c.scaleX = c.scaleY = 2.0f;
    cases.push_back(c);
    c = Make("bilinear scale 1.5 x 2.5 with hot spot");
    c.scaleX = 1.5f;
    c.scaleY = 2.5f;
    // The picture becomes 12 x 15 around 30.25, 20.25, so its left edge is at 24.25 and its top at
    // 12.75. Pixel column 24 is covered, its centre being 24.5, but row 12 is not.
    c.x = 30.25f;
    c.y = 20.25f;
    c.hotX = c.hotY = 0.5f;
    cases.push_back(c);
    c = Make("rotation 90");
    // About its centre the 8 x 6 picture turns into 6 x 8 on whole pixels, from 17, 12 to 23, 20,
    // so sharp texels can be compared without the smooth picture.
    c.angleZ = 90.0f;
    c.hotX = c.hotY = 0.5f;
    cases.push_back(c);
    c = Make("rotation 30");
    c.smooth = true;
    c.angleZ = 30.0f;
    c.hotX = c.hotY = 0.5f;
    cases.push_back(c);
    c = Make("rotation 30 tinted and faded");
    c.smooth = true;
    c.angleZ = 30.0f;
    c.hotX = c.hotY = 0.5f;
    c.tint[0] = 200;
    c.tint[2] = 90;
    c.alpha = 170;
    cases.push_back(c);
    c = Make("rotation 45 additive");
    c.smooth = true;
    c.angleZ = 45.0f;
    c.hotX = c.hotY = 0.5f;
    c.overlay = 1;
    cases.push_back(c);
    c = Make("rotation 300 of a region cut by the frame edge");
    c.smooth = true;
    c.angleZ = 300.0f;
    // The region is centred at x = 2, so part of it falls left of the frame and has to be cut off.
    c.x = 2.0f;
    c.hotX = c.hotY = 0.5f;
    c.region[0] = 1;
    c.region[1] = 1;
    c.region[2] = 6;
    c.region[3] = 4;
    cases.push_back(c);
    c = Make("mirror x");
    c.mirrorX = true;
    cases.push_back(c);
    c = Make("mirror y with hot spot");
    c.mirrorY = true;
    c.hotX = c.hotY = 0.5f;
    cases.push_back(c);
    c = Make("half turn about x flips upside down");
    c.angleX = 180.0f;
    c.hotY = 0.5f;
    cases.push_back(c);
    c = Make("tint");
    c.tint[1] = 128;
    c.tint[2] = 0;
    cases.push_back(c);
    c = Make("tint with transparency");
    c.tint[0] = 64;
    c.alpha = 200;
    cases.push_back(c);
    c = Make("additive overlay");
    c.overlay = 1;
    cases.push_back(c);
    c = Make("additive overlay 2 with transparency");
    c.overlay = 2;
    c.alpha = 100;
    cases.push_back(c);
    c = Make("region");
    c.region[0] = 2;
    c.region[1] = 1;
    c.region[2] = 4;
    c.region[3] = 3;
    cases.push_back(c);
    c = Make("region scaled");
    c.region[0] = 3;
    c.region[1] = 2;
    c.region[2] = 5;
    c.region[3] = 4;
    c.scaleX = c.scaleY = 2.0f;
    cases.push_back(c);
    c = Make("region with wrap tiles");
    c.region[0] = 3;
    c.region[1] = 1;
    // Larger than the picture in both directions: columns 3 to 23 of the endless tiling run
    // through nearly three copies of its 8 columns.
    c.region[2] = 21;
    c.region[3] = 14;
    c.wrap = true;
    cases.push_back(c);
    c = Make("camera zoom 2");
    c.zoom = 2.0f;
    cases.push_back(c);
    c = Make("camera zoom 1.40625 off a whole pixel");
    c.zoom = 1.40625f;
    c.x = 17.37f;
    c.y = 9.81f;
    cases.push_back(c);
    c = Make("shrunk off a whole pixel, additive and faded");
    // Each screen pixel steps 1 / 0.6 = 1.67 texels, yet the reference still weighs just four of
    // them, so shrinking is expected to filter like enlarging, without averaging.
    c.scaleX = 0.6f;
    c.scaleY = 0.8f;
    c.x = 10.4f;
    c.y = 12.7f;
    c.overlay = 1;
    c.alpha = 150;
    cases.push_back(c);
    return cases;
}

class CompositorTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompositorTest, MatchesReferenceWithinOnePerChannel)
{
    const Case& c = GetParam();
    HeadlessScreen screen(kWidth, kHeight);
    ASSERT_TRUE(screen.ok);
    const RgbaImage picture = c.smooth ? SmoothPicture() : Picture();
    std::unique_ptr<IND_Surface> surface = MakeSurface(picture, "compositor");
    ASSERT_TRUE(surface);

    IND_Entity2d entity;
    entity.SetSurface(surface.get());
    entity.SetPosition(c.x, c.y, 0);
    entity.SetHotSpot(c.hotX, c.hotY);
    entity.SetAngleXYZ(c.angleX, 0.0f, c.angleZ);
    entity.SetScale(c.scaleX, c.scaleY);
    entity.SetMirrorX(c.mirrorX);
    entity.SetMirrorY(c.mirrorY);
    entity.SetTint(c.tint[0], c.tint[1], c.tint[2]);
    entity.SetTransparency(c.alpha);
    entity.SetOverlay(c.overlay);
    entity.SetRegion(c.region[0], c.region[1], c.region[2], c.region[3]);
    entity.ToggleWrap(c.wrap);

    screen.render.BeginScene();
    screen.render.SetViewPort2d(0, 0, kWidth, kHeight);
    screen.render.ClearViewPort(kBackground[0], kBackground[1], kBackground[2]);
    IND_Camera2d camera(kWidth / 2.0f, kHeight / 2.0f);
    // Without a zoom no camera is set, and the reference then takes screen and world coordinates
    // as the same.
    if (c.zoom > 0.0f) {
        camera.SetZoom(c.zoom);
        screen.render.SetCamera2d(&camera);
    }
    screen.render.DrawEntity(entity);

    const RgbaImage actual = ReadFrame(screen.render);
    const RgbaImage expected = Reference(picture, c).Draw();
    // The reference works in floating point and rounds each channel once at the end, so a
    // difference of 1 is accepted as rounding.
    const int difference = MaxChannelDifference(actual, expected);
    if (difference > 1) {
        WritePng(ScratchFolder() + "compositor-actual.png", actual);
        WritePng(ScratchFolder() + "compositor-expected.png", expected);
    }
    EXPECT_LE(difference, 1) << c.name << " (pictures in " << ScratchFolder() << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, CompositorTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and the
                             // results must stay unique: two case names that differ just in
                             // punctuation would clash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A scaled sprite keeps its filtered picture between frames; replacing the
// surface's pixels or changing the sprite must not show the old one.
TEST(CompositorCacheTest, RedrawAfterChangesMatchesAFreshSprite)
{
    HeadlessScreen screen(kWidth, kHeight);
    ASSERT_TRUE(screen.ok);
    std::unique_ptr<IND_Surface> surface = MakeSurface(Picture(), "cached");
    ASSERT_TRUE(surface);
    auto place = [&](IND_Entity2d& entity, float angle, int regionWidth) {
        entity.SetSurface(surface.get());
        entity.SetPosition(30.5f, 20.25f, 0);
        entity.SetScale(2.0f, 1.5f);
        entity.SetAngleXYZ(0, 0, angle);
        entity.SetRegion(0, 0, regionWidth, 6);
    };
    // Clearing first means any difference between two results comes from the sprite alone.
    auto draw = [&](IND_Entity2d& entity) {
        screen.render.ClearViewPort(kBackground[0], kBackground[1], kBackground[2]);
        screen.render.DrawEntity(entity);
        return ReadFrame(screen.render);
    };

    IND_Entity2d kept;
    place(kept, 0.0f, 8);
    const RgbaImage before = draw(kept);
    // Angle, region and, just below, pixels all change between two draws of the same entity, while
    // the surface object keeps its address. A kept picture recognised by that address alone would
    // be stale.
    place(kept, 20.0f, 5);
    IND_SurfaceManager surfaces;
    ASSERT_TRUE(WritePng(ScratchFolder() + "replacement.png", SmoothPicture()));
    ASSERT_TRUE(surfaces.Add(surface.get(), ScratchFolder() + "replacement.png", IND_ALPHA, IND_32));
    // The first draw after the change is thrown away so that the second is compared, when a kept
    // picture may already be in use.
    draw(kept);
    const RgbaImage again = draw(kept);

    IND_Entity2d fresh;
    place(fresh, 20.0f, 5);
    EXPECT_EQ(MaxChannelDifference(again, draw(fresh)), 0);
    // Guards the check above: if the changes had no visible effect, a stale picture would pass it
    // too.
    EXPECT_GT(MaxChannelDifference(again, before), 16);
}

}  // namespace

namespace {

// Entering a room draws every picture straight onto the frame; kept pictures
// are then filled over the next frames a share at a time. Every frame of a
// still room must look the same while that goes on.
TEST(CompositorCacheTest, StillRoomLooksTheSameWhilePicturesAreKept)
{
    HeadlessScreen screen(kWidth, kHeight);
    ASSERT_TRUE(screen.ok);
    std::unique_ptr<IND_Surface> surface = MakeSurface(Picture(), "kept");
    ASSERT_TRUE(surface);
    // Twelve pictures of 12 x 9 to 24 x 18 under a zoom of 1.5: far more than
    // a quarter of the 64 x 48 frame, so keeping them takes several frames.
    IND_Entity2d sprites[12];
    // A grid of 4 x 3 at fractional steps, close enough for neighbours to overlap, so drawing
    // order matters too. One sprite is turned, one additive and one faded.
    for (int i = 0; i < 12; ++i) {
        sprites[i].SetSurface(surface.get());
        sprites[i].SetPosition(float(i % 4) * 12.3f + 4.0f, float(i / 4) * 11.7f + 3.0f, 0);
        sprites[i].SetScale(1.0f + (i % 3) * 0.5f, 1.0f + (i % 2) * 0.5f);
        sprites[i].SetAngleXYZ(0, 0, i == 5 ? 25.0f : 0.0f);
        sprites[i].SetOverlay(i == 7 ? 1 : 0);
        sprites[i].SetTransparency(i == 9 ? 150 : 255);
    }
    IND_Camera2d camera(kWidth / 2.0f, kHeight / 2.0f);
    camera.SetZoom(1.5f);
    auto frame = [&] {
        screen.render.BeginScene();
        screen.render.SetViewPort2d(0, 0, kWidth, kHeight);
        screen.render.ClearViewPort(kBackground[0], kBackground[1], kBackground[2]);
        screen.render.SetCamera2d(&camera);
        for (IND_Entity2d& sprite : sprites)
            screen.render.DrawEntity(sprite);
        const RgbaImage pixels = ReadFrame(screen.render);
        screen.render.EndScene();
        return pixels;
    };
    const RgbaImage first = frame();
    // Each later frame is held against the first one, not its predecessor, so small shifts cannot
    // add up unnoticed.
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(MaxChannelDifference(frame(), first), 0) << "frame " << i;
}

// A frame composes only where it differs from the one before. As sprites
// move, turn, fade and vanish, each frame must be exactly the frame composed
// whole (after a frame that differed everywhere).
TEST(CompositorCacheTest, FrameComposedWhereItChangedIsTheWholeFrame)
{
    HeadlessScreen screen(kWidth, kHeight);
    ASSERT_TRUE(screen.ok);
    std::unique_ptr<IND_Surface> surface = MakeSurface(Picture(), "moving");
    ASSERT_TRUE(surface);
    IND_Entity2d sprites[6];
    for (int i = 0; i < 6; ++i) {
        sprites[i].SetSurface(surface.get());
        sprites[i].SetScale(1.0f + (i % 2) * 0.5f, 1.0f);
        sprites[i].SetOverlay(i == 3 ? 1 : 0);
    }
    // The clear colour is a parameter so that a caller can force a change over the whole
    // background.
    auto frame = [&](int step, uint8_t clear) {
        for (int i = 0; i < 6; ++i) {
            // Some still, some moving by fractions, one turning, one fading, one coming and going.
            const float shift = i < 2 ? 0.0f : step * (0.7f + i);
            // Sprites 2 to 5 move at different speeds, and the last leaves the frame on the way:
            // at step 4 it stands at 45 + 4 * 5.7 = 67.8, beyond the width of 64.
            sprites[i].SetPosition(float(i * 9) + shift, float(i * 6) + shift * 0.4f, i);
            sprites[i].SetAngleXYZ(0, 0, i == 4 ? step * 11.0f : 0.0f);
            sprites[i].SetTransparency(i == 5 ? uint8_t(255 - step * 30) : 255);
            sprites[i].SetShow(i != 2 || step % 2 == 0);
        }
        screen.render.BeginScene();
        screen.render.SetViewPort2d(0, 0, kWidth, kHeight);
        screen.render.ClearViewPort(clear, kBackground[1], kBackground[2]);
        for (IND_Entity2d& sprite : sprites)
            screen.render.DrawEntity(sprite);
        screen.render.EndScene();
        return ReadFrame(screen.render);
    };
    // Gives step 1 a predecessor to differ from.
    frame(0, kBackground[0]);
    for (int step = 1; step < 7; ++step) {
        const RgbaImage inAreas = frame(step, kBackground[0]);
        // A background one step redder differs all over, so the next frame has to be composed
        // whole. Without it that frame would equal inAreas, leaving nothing to compose and the
        // comparison empty.
        frame(step, uint8_t(kBackground[0] + 1));
        const RgbaImage whole = frame(step, kBackground[0]);
        EXPECT_EQ(MaxChannelDifference(inAreas, whole), 0) << "step " << step;
    }
}

}  // namespace

// A damaged position (a physics file's 1e300, NaN) draws nothing, and never
// reaches a conversion to int, which it would overflow.
TEST(CompositorFarTest, SpritesAtUnusablePositionsDrawNothing)
{
    HeadlessScreen screen(kWidth, kHeight);
    ASSERT_TRUE(screen.ok);
    std::unique_ptr<IND_Surface> surface = MakeSurface(Picture(), "compositor");
    ASSERT_TRUE(surface);
    // Finite values far outside the range of int, then NaN and infinity. NaN makes every ordered
    // comparison false, so a test that only looks for too large a value would let it pass.
    const float positions[][2] = {{1e30f, 16}, {-1e30f, 16}, {20, 3e38f}, {NAN, 16}, {20, INFINITY}};
    for (const auto& at : positions) {
        IND_Entity2d entity;
        entity.SetSurface(surface.get());
        entity.SetPosition(at[0], at[1], 0);
        entity.SetScale(2.0f, 2.0f);
        screen.render.BeginScene();
        screen.render.SetViewPort2d(0, 0, kWidth, kHeight);
        screen.render.ClearViewPort(kBackground[0], kBackground[1], kBackground[2]);
        screen.render.DrawEntity(entity);
        const RgbaImage frame = ReadFrame(screen.render);
        // Looks at the red byte of the centre pixel, 32, 24. At the ordinary position 20, 16 the
        // doubled picture would span 20 to 36 by 16 to 28 and cover it.
        EXPECT_EQ(frame.pixels[4 * (kWidth * (kHeight / 2) + kWidth / 2)], kBackground[0]) << at[0] << "," << at[1];
    }
}
