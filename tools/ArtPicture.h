#pragma once
// The picture type and small helpers the art tool's makers share.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;
    Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}

    // Paints every pixel from a function of its centre giving colour and coverage.
    void Paint(const std::function<bool(double x, double y, uint8_t* rgba)>& shade)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t colour[4] = {0, 0, 0, 0};
                if (shade(x + 0.5, y + 0.5, colour))
                    std::copy(colour, colour + 4, &rgba[(size_t(y) * width + x) * 4]);
            }
    }

    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }

    bool Save(const std::string& path) const
    {
        return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    }
};

struct Colour {
    uint8_t r, g, b, a;
};

// The colour `t` of the way from `top` to `bottom` (t clamped to 0..1).
inline Colour Mix(Colour top, Colour bottom, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * t + 0.5); };
    return {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
}

// Signed distance (negative inside) to a box with corners of `radius`
// filling a `width` x `height` picture less `inset` on every side.
inline double RoundedBoxDistance(double x, double y, int width, int height, double inset, double radius)
{
    const double hx = width / 2.0 - inset - radius, hy = height / 2.0 - inset - radius;
    const double qx = std::fabs(x - width / 2.0) - hx, qy = std::fabs(y - height / 2.0) - hy;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Writes the colour's red, green and blue and the given alpha to a pixel.
inline void Put(uint8_t* out, Colour colour, uint8_t alpha)
{
    out[0] = colour.r;
    out[1] = colour.g;
    out[2] = colour.b;
    out[3] = alpha;
}

inline uint8_t Edge(double inside)
{
    return uint8_t(std::clamp(inside, 0.0, 1.0) * 255.0 + 0.5);
}

// Straight-alpha "over": the colour, its alpha scaled by the coverage
// (clamped to 0..1), laid on the pixel. Any colour type with r, g, b and a
// in 0..255 will do (whole or fractional).
template <typename AnyColour>
void Blend(uint8_t* out, AnyColour c, double coverage)
{
    const double a = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    const double below = out[3] / 255.0;
    const double alpha = a + below * (1 - a);
    if (alpha <= 0)
        return;
    const double colour[3] = {double(c.r), double(c.g), double(c.b)};
    for (int i = 0; i < 3; ++i)
        out[i] = uint8_t((colour[i] * a + out[i] * below * (1 - a)) / alpha + 0.5);
    out[3] = uint8_t(alpha * 255 + 0.5);
}

// How a room object looks hovered: its colours lifted, over a rim of `rim`
// laid where the object is within `reach` pixels; a fading rim weakens with
// the distance.
struct HoverLook {
    int reach;
    bool fading;
    Colour rim;
    double rimStrength;
    int lift[3];
};

inline Picture Highlight(const Picture& plain, const HoverLook& look)
{
    Picture lit(plain.width, plain.height);
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            double nearest = 0;
            for (int oy = -look.reach; oy <= look.reach; ++oy)
                for (int ox = -look.reach; ox <= look.reach; ++ox) {
                    const int sx = std::clamp(x + ox, 0, plain.width - 1), sy = std::clamp(y + oy, 0, plain.height - 1);
                    const double fall = look.fading ? 1.0 - std::hypot(ox, oy) / (look.reach + 1) : 1.0;
                    nearest = std::max(nearest, fall * plain.At(sx, sy)[3] / 255.0);
                }
            Blend(lit.At(x, y), look.rim, nearest * look.rimStrength);
            const uint8_t* in = plain.At(x, y);
            const Colour lifted = {uint8_t(std::min(255, in[0] + look.lift[0])), uint8_t(std::min(255, in[1] + look.lift[1])),
                                   uint8_t(std::min(255, in[2] + look.lift[2])), in[3]};
            Blend(lit.At(x, y), lifted, 1.0);
        }
    return lit;
}

// The search bar's inventory slot: a picture of this size is drawn from the
// slot's top-left corner, so inventory pictures are made at it with the item
// in the middle, kept `kSlotMargin` pixels inside the slot's frame.
constexpr int kSlotWidth = 120;
constexpr int kSlotHeight = 76;
constexpr int kSlotMargin = 10;

// Where in the slot an inventory picture shows its item: the middle of a
// box of the given size (by default the whole slot less its margins). The
// hidden-object pictures of one group share a slot, each in a box of its own.
struct SlotPlace {
    int centreX = kSlotWidth / 2, centreY = kSlotHeight / 2;
    int width = kSlotWidth - 2 * kSlotMargin, height = kSlotHeight - 2 * kSlotMargin;
};

// `item` (already no larger than the place's box) at its place in a
// slot-sized picture.
inline Picture InSlot(const Picture& item, const SlotPlace& place = {})
{
    Picture slot(kSlotWidth, kSlotHeight);
    const int left = place.centreX - item.width / 2, top = place.centreY - item.height / 2;
    for (int y = 0; y < item.height; ++y)
        for (int x = 0; x < item.width; ++x)
            if (left + x >= 0 && top + y >= 0 && left + x < kSlotWidth && top + y < kSlotHeight)
                std::copy(item.At(x, y), item.At(x, y) + 4, slot.At(left + x, top + y));
    return slot;
}

// The scale that fits a `width` x `height` item into the place's box (never
// enlarging it).
inline double SlotScale(int width, int height, const SlotPlace& place = {})
{
    return std::min({1.0, double(place.width) / width, double(place.height) / height});
}

// The inventory picture of an object: shrunk by averaging (alpha-weighted)
// to fit its place in the slot, on a slot-sized picture.
inline Picture InventoryPicture(const Picture& plain, const SlotPlace& place = {})
{
    const double scale = SlotScale(plain.width, plain.height, place);
    Picture mini(std::max(1, int(plain.width * scale + 0.5)), std::max(1, int(plain.height * scale + 0.5)));
    for (int y = 0; y < mini.height; ++y)
        for (int x = 0; x < mini.width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int sy = int(y / scale); sy < std::min(plain.height, int((y + 1) / scale)); ++sy)
                for (int sx = int(x / scale); sx < std::min(plain.width, int((x + 1) / scale)); ++sx) {
                    const uint8_t* in = plain.At(sx, sy);
                    for (int i = 0; i < 3; ++i)
                        sum[i] += in[i] * in[3];
                    sum[3] += in[3];
                    ++count;
                }
            uint8_t* out = mini.At(x, y);
            if (count == 0 || sum[3] <= 0)
                continue;
            for (int i = 0; i < 3; ++i)
                out[i] = uint8_t(sum[i] / sum[3] + 0.5);
            out[3] = uint8_t(sum[3] / count + 0.5);
        }
    return InSlot(mini, place);
}

// Gives a thin object a hit area a player can hit: every transparent pixel
// of the picture gets the least alpha, which the game's pixel test counts
// as the object's and no one sees.
inline void FillHitArea(Picture& picture)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y)[3] == 0)
                picture.At(x, y)[3] = 1;
}

inline std::string WithSuffix(const std::string& file, const std::string& suffix)
{
    return file.substr(0, file.size() - 4) + suffix + file.substr(file.size() - 4);
}

inline bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}
