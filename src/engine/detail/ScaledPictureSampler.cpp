#include "engine/detail/ScaledPictureSampler.h"

#include <algorithm>
#include <cmath>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The same positions and weights as SampleTurnedPicture: 32 fractional bits,
// weights of 0 to 128 rounded to nearest, so a texel filtered across (at most
// 255 x 128) still fits a signed 16-bit lane.
constexpr int kFractionBits = 32;
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kShift = 2 * kWeightBits;

int64_t Fixed(double value)
{
    return int64_t(std::llround(std::ldexp(value, kFractionBits)));
}

int Weight(int64_t position)
{
    constexpr int64_t kFraction = (int64_t(1) << kFractionBits) - 1;
    constexpr int kDrop = kFractionBits - kWeightBits;
    return int(((position & kFraction) + (int64_t(1) << (kDrop - 1))) >> kDrop);
}

// Where a target row centre falls: the two picture rows around it, edges
// repeated, and the weight of the second.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

// `centre` is twice the pixel centre, so the sum is whole; halved rounding
// down, so a pixel never depends on where its box starts.
Tap TapAt(int64_t origin, int64_t step, int64_t centre, int last)
{
    const int64_t position = origin + ((step * centre) >> 1);
    const int64_t texel = position >> kFractionBits;
    Tap tap;
    tap.first = int(std::clamp<int64_t>(texel, 0, last));
    tap.second = int(std::clamp<int64_t>(texel + 1, 0, last));
    tap.weight = Weight(position);
    return tap;
}

// Two picture rows weighed down into four 16-bit channels (blue, green, red,
// alpha) a texel, for texels `from` to `to` (both included, edges repeated);
// `out` points at texel 0 and has room beyond `to` for a whole vector.
void FilterDown(const uint32_t* top, const uint32_t* bottom, int weight, int last, int from, int to, int16_t* out)
{
    int k = std::max(from, 0);
    const int end = std::min(to, last);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_set1_epi16(int16_t(kWeightOne - weight));
    const __m128i lower = _mm_set1_epi16(int16_t(weight));
    for (; k + 3 <= end; k += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k));
        const __m128i left = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), upper),
                                           _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lower));
        const __m128i right = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), upper),
                                            _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), lower));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k), left);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k + 8), right);
    }
#endif
    for (; k <= end; ++k)
        for (int c = 0; c < 4; ++c)
            out[4 * k + c] = int16_t((int(top[k] >> (8 * c)) & 0xFF) * (kWeightOne - weight) +
                                     (int(bottom[k] >> (8 * c)) & 0xFF) * weight);
    for (int edge = from; edge < 0; ++edge)
        std::copy(out, out + 4, out + 4 * edge);
    for (int edge = last + 1; edge <= to; ++edge)
        std::copy(out + 4 * last, out + 4 * last + 4, out + 4 * edge);
}

// A target column: where its first texel's channels start in a row weighed
// down, and the pair of weights for it and the one after, four times over.
struct Column {
    alignas(16) int32_t weights[4];
    int offset;
};

Column ColumnFor(int first, int weight)
{
    Column column;
    for (int32_t& weights : column.weights)
        weights = int32_t(uint32_t(weight) << 16 | uint32_t(kWeightOne - weight));
    column.offset = 4 * first;
    return column;
}

// A row weighed down, weighed across into a target pixel for each column.
void FilterAcross(const int16_t* row, const std::vector<Column>& columns, uint32_t* out)
{
    const int count = int(columns.size());
#if defined(__SSE2__)
    const __m128i half = _mm_set1_epi32(1 << (kShift - 1));
    auto weigh = [&](const Column& column) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + column.offset));
        // Each channel of the first texel beside the same channel of the second.
        const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        const __m128i sum = _mm_madd_epi16(sides, _mm_load_si128(reinterpret_cast<const __m128i*>(column.weights)));
        return _mm_srli_epi32(_mm_add_epi32(sum, half), kShift);
    };
    int c = 0;
    for (; c + 1 < count; c += 2) {
        const __m128i pixels = _mm_packs_epi32(weigh(columns[c]), weigh(columns[c + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c), _mm_packus_epi16(pixels, pixels));
    }
    if (c < count) {
        const __m128i pixels = _mm_packs_epi32(weigh(columns[c]), weigh(columns[c]));
        out[c] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(pixels, pixels)));
    }
#else
    for (int c = 0; c < count; ++c) {
        const Column& column = columns[c];
        const int weight = column.weights[0] >> 16;
        uint32_t pixel = 0;
        for (int k = 0; k < 4; ++k) {
            const int sum = row[column.offset + k] * (kWeightOne - weight) + row[column.offset + 4 + k] * weight;
            pixel |= uint32_t((sum + (1 << (kShift - 1))) >> kShift) << (8 * k);
        }
        out[c] = pixel;
    }
#endif
}

}  // namespace

void SampleScaledPicture(const PictureView& picture, const Affine2d& toSource, const PixelRect& box, uint32_t* out,
                         int outStride)
{
    if (box.width <= 0 || box.height <= 0 || picture.width <= 0 || picture.height <= 0)
        return;
    // Texel (i, j) has its centre at (i + 0.5, j + 0.5): sampling at u finds
    // texels floor(u - 0.5) and the one after.
    const int64_t half = int64_t(1) << (kFractionBits - 1);
    const int64_t originX = Fixed(toSource.tx) - half, originY = Fixed(toSource.ty) - half;
    const int64_t stepX = Fixed(toSource.a), stepY = Fixed(toSource.d);
    // Columns keep the first of their two texels, from -1 (both the left
    // edge) to the last (both the right edge); the rows weighed down repeat
    // their edge texels there.
    const int last = picture.width - 1;
    std::vector<Column> columns(size_t(box.width));
    int from = 0, to = 0;
    for (int c = 0; c < box.width; ++c) {
        const int64_t position = originX + ((stepX * (2 * int64_t(box.x + c) + 1)) >> 1);
        const int first = int(std::clamp<int64_t>(position >> kFractionBits, -1, last));
        columns[size_t(c)] = ColumnFor(first, Weight(position));
        if (c == 0)
            from = first;
        to = first + 1;
    }
    // Room for texels -1 to the last + 1, and a whole vector beyond.
    std::vector<int16_t> weighed(4 * (size_t(picture.width) + 2) + 16);
    int16_t* row = weighed.data() + 4;
    for (int r = 0; r < box.height; ++r) {
        const Tap tap = TapAt(originY, stepY, 2 * int64_t(box.y + r) + 1, picture.height - 1);
        FilterDown(picture.pixels + size_t(tap.first) * picture.stride,
                   picture.pixels + size_t(tap.second) * picture.stride, tap.weight, last, from, to, row);
        FilterAcross(row, columns, out + size_t(r) * outStride);
    }
}
