#include "engine/detail/TurnedPictureSampler.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Positions carry 32 fractional bits: whole sums of whole steps, far finer
// than the 7 bits of weight rounded from them. Weights of 0 to 128 keep every
// partial sum within a signed 16-bit lane.
constexpr int kFractionBits = 32;
constexpr int kWeightBits = 7;
constexpr uint32_t kWeightOne = 1u << kWeightBits;
constexpr int kShift = 2 * kWeightBits;

int64_t Fixed(double value)
{
    return int64_t(std::llround(std::ldexp(value, kFractionBits)));
}

// The fraction of a position as a weight, rounded to nearest: 0 to 128.
uint32_t Weight(int64_t position)
{
    constexpr int64_t kFraction = (int64_t(1) << kFractionBits) - 1;
    constexpr int kDrop = kFractionBits - kWeightBits;
    return uint32_t(((position & kFraction) + (int64_t(1) << (kDrop - 1))) >> kDrop);
}

// Weighs texels (0, 0), (1, 0), (0, 1) and (1, 1) of `p` (`stride` pixels a
// row) by the sum of texel x weight x weight, rounded to nearest.
#if defined(__SSE2__)
uint32_t Blend(const uint32_t* p, int stride, uint32_t wx, uint32_t wy)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)), zero);
    // Each channel of the left texel beside the same channel of the right one.
    top = _mm_unpacklo_epi16(top, _mm_srli_si128(top, 8));
    bottom = _mm_unpacklo_epi16(bottom, _mm_srli_si128(bottom, 8));
    const __m128i across = _mm_set1_epi32(int(wx << 16 | (kWeightOne - wx)));
    top = _mm_madd_epi16(top, across);
    bottom = _mm_madd_epi16(bottom, across);
    const __m128i down = _mm_set1_epi32(int(wy << 16 | (kWeightOne - wy)));
    __m128i sum = _mm_madd_epi16(_mm_or_si128(top, _mm_slli_epi32(bottom, 16)), down);
    sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (kShift - 1))), kShift);
    sum = _mm_packs_epi32(sum, sum);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#else
// The four channels of a texel in the 16-bit lanes of one word: blue, red,
// green, alpha from the bottom up.
uint64_t Spread(uint32_t texel)
{
    return uint64_t(texel & 0x00FF00FFu) | uint64_t((texel >> 8) & 0x00FF00FFu) << 32;
}

// Down each column a lane holds at most 255 x 128; across them the sums need
// 32-bit lanes, so blue with green and red with alpha are weighed apart.
uint32_t Blend(const uint32_t* p, int stride, uint32_t wx, uint32_t wy)
{
    const uint64_t left = Spread(p[0]) * (kWeightOne - wy) + Spread(p[stride]) * wy;
    const uint64_t right = Spread(p[1]) * (kWeightOne - wy) + Spread(p[stride + 1]) * wy;
    constexpr uint64_t kEven = 0x0000FFFF0000FFFFull;
    constexpr uint64_t kHalf = (uint64_t(1) << (kShift - 1)) * 0x0000000100000001ull;
    const uint64_t blueGreen = (left & kEven) * (kWeightOne - wx) + (right & kEven) * wx + kHalf;
    const uint64_t redAlpha = ((left >> 16) & kEven) * (kWeightOne - wx) + ((right >> 16) & kEven) * wx + kHalf;
    return (uint32_t(blueGreen >> kShift) & 0xFF) | (uint32_t(blueGreen >> (32 + kShift)) & 0xFF) << 8 |
           (uint32_t(redAlpha >> kShift) & 0xFF) << 16 | (uint32_t(redAlpha >> (32 + kShift)) & 0xFF) << 24;
}
#endif

}  // namespace

void SampleTurnedPicture(const PictureView& picture, const Affine2d& toSource, const PixelRect& box, uint32_t* out,
                         int outStride)
{
    // Texel (i, j) has its centre at (i + 0.5, j + 0.5): sampling at u finds
    // texels floor(u - 0.5) and the one after.
    const int64_t stepX = Fixed(toSource.a), stepY = Fixed(toSource.b);
    const int64_t rowStepX = Fixed(toSource.c), rowStepY = Fixed(toSource.d);
    const int64_t half = int64_t(1) << (kFractionBits - 1);
    const int64_t originX = Fixed(toSource.tx) - half, originY = Fixed(toSource.ty) - half;
    const int width = picture.width, height = picture.height;
    const uint32_t* pixels = picture.pixels;
    const int stride = picture.stride;
    auto texel = [&](int i, int j) -> uint32_t {
        return i >= 0 && j >= 0 && i < width && j < height ? pixels[size_t(j) * stride + i] : 0u;
    };
    for (int row = 0; row < box.height; ++row) {
        // Twice the pixel centre, so the sums are whole; halved rounding
        // down, so a pixel never depends on where its box starts.
        const int64_t cx = 2 * int64_t(box.x) + 1;
        const int64_t cy = 2 * int64_t(box.y + row) + 1;
        int64_t u = originX + ((stepX * cx + rowStepX * cy) >> 1);
        int64_t v = originY + ((stepY * cx + rowStepY * cy) >> 1);
        uint32_t* line = out + size_t(row) * outStride;
        for (int column = 0; column < box.width; ++column, u += stepX, v += stepY) {
            const int i = int(u >> kFractionBits), j = int(v >> kFractionBits);
            const uint32_t wx = Weight(u), wy = Weight(v);
            if (i >= 0 && j >= 0 && i + 1 < width && j + 1 < height) {
                line[column] = Blend(pixels + size_t(j) * stride + i, stride, wx, wy);
            } else if (i >= -1 && j >= -1 && i < width && j < height) {
                const uint32_t edge[4] = {texel(i, j), texel(i + 1, j), texel(i, j + 1), texel(i + 1, j + 1)};
                line[column] = Blend(edge, 2, wx, wy);
            } else {
                line[column] = 0;
            }
        }
    }
}
