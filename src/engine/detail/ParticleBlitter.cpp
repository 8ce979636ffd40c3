/*
 * Draws one particle per call into a 32-bit frame with integer arithmetic. Draw gets the texture
 * resampled to the wanted size from ScaledTexture, centres it on whole pixels, clips it, then adds
 * or blends it pixel by pixel. The resampled copies live in scaled_, keyed by surface address and
 * size, and are rebuilt when the surface's generation number has changed. Texels count as
 * premultiplied: their colour is scaled by tint and fade but not by their own alpha.
 */
#include "engine/detail/ParticleBlitter.h"

#include "engine/IND_Surface.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace {

// value * factor / 255, both 0..255, rounded.
inline uint32_t Multiply(uint32_t value, uint32_t factor)
{
    // Avoids a division: 255 * 255 gives 65153 here, then (65153 + 254) >> 8 = 255, so full
    // strength leaves a value unchanged.
    const uint32_t product = value * factor + 128;
    return (product + (product >> 8)) >> 8;
}

}  // namespace

const ParticleBlitter::Scaled& ParticleBlitter::ScaledTexture(const IND_Surface& texture, int size)
{
    // A new key gets an empty entry, and the empty pixel test forces a build even if the
    // generation happens to match. References into a std::map survive later insertions.
    Scaled& scaled = scaled_[{&texture, size}];
    if (scaled.generation == texture.GetGeneration() && !scaled.pixels.empty())
        return scaled;
    const double scale = double(size) / std::max(texture.GetWidth(), texture.GetHeight());
    scaled.generation = texture.GetGeneration();
    // A 64x32 texture at size 16 becomes 16x8. A 200x2 one would round to a height of 0, so each
    // side is held to at least 1.
    scaled.width = std::max(1, int(std::lround(texture.GetWidth() * scale)));
    scaled.height = std::max(1, int(std::lround(texture.GetHeight() * scale)));
    scaled.pixels.assign(size_t(scaled.width) * scaled.height, 0);
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, texture.GetWidth(), texture.GetHeight(),
                                 const_cast<uint32_t*>(texture.GetPixels()), texture.GetWidth() * 4);
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, scaled.width, scaled.height, scaled.pixels.data(), scaled.width * 4);
    pixman_transform_t transform;
    // pixman maps target to source, hence source size over target size: 64 / 16 = 4.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(texture.GetWidth() / double(scaled.width)),
                                pixman_double_to_fixed(texture.GetHeight() / double(scaled.height)));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples near the border repeat the edge texels instead of mixing in transparency.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, scaled.width, scaled.height);
    pixman_image_unref(source);
    pixman_image_unref(target);
    return scaled;
}

void ParticleBlitter::Draw(uint32_t* frame, int stride, const PixelRect& clip, const IND_Surface& texture,
                           double centreX, double centreY, int size, uint8_t red, uint8_t green, uint8_t blue,
                           uint8_t alpha, bool additive)
{
    if (size <= 0 || size > kLargestSize || alpha == 0 || !texture.IsLoaded())
        return;
    const Scaled& scaled = ScaledTexture(texture, size);
    // A width of 5 centred on 10 starts at lround(7.5) = 8.
    const int left = int(std::lround(centreX - scaled.width / 2.0));
    const int top = int(std::lround(centreY - scaled.height / 2.0));
    const int x0 = std::max(left, clip.x), x1 = std::min(left + scaled.width, clip.x + clip.width);
    const int y0 = std::max(top, clip.y), y1 = std::min(top + scaled.height, clip.y + clip.height);
    if (x0 >= x1 || y0 >= y1)
        return;
    // The tint and fade folded into one factor per channel.
    const uint32_t fadeRed = Multiply(red, alpha), fadeGreen = Multiply(green, alpha),
                   fadeBlue = Multiply(blue, alpha);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* source = &scaled.pixels[size_t(y - top) * scaled.width + (x0 - left)];
        uint32_t* target = frame + size_t(y) * stride + x0;
        for (int x = x0; x < x1; ++x, ++source, ++target) {
            const uint32_t s = *source;
            // An all-zero texel would change no colour in either mode.
            if (!s)
                continue;
            const uint32_t r = Multiply((s >> 16) & 0xFF, fadeRed);
            const uint32_t g = Multiply((s >> 8) & 0xFF, fadeGreen);
            const uint32_t b = Multiply(s & 0xFF, fadeBlue);
            const uint32_t d = *target;
            uint32_t outR, outG, outB;
            if (additive) {
                outR = std::min<uint32_t>(255, ((d >> 16) & 0xFF) + r);
                outG = std::min<uint32_t>(255, ((d >> 8) & 0xFF) + g);
                outB = std::min<uint32_t>(255, (d & 0xFF) + b);
            } else {
                // White at alpha 128 over 100: keep is 127, so 128 + 50 = 178. No clamp is needed
                // while a texel's colours don't exceed its alpha.
                const uint32_t keep = 255 - Multiply(s >> 24, alpha);
                outR = r + Multiply((d >> 16) & 0xFF, keep);
                outG = g + Multiply((d >> 8) & 0xFF, keep);
                outB = b + Multiply(d & 0xFF, keep);
            }
            *target = 0xFF000000u | (outR << 16) | (outG << 8) | outB;
        }
    }
}
