#pragma once
// The yardstick the frame benchmarks report beside their times: one
// full-window pixman OVER fill, the compositor's unit of work, timed in the
// same run so that a busy machine slows both alike.
#include <pixman.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

// Milliseconds of one fill of `width` x `height`, by the given millisecond
// clock, the mean of `rounds`.
inline double FillMilliseconds(int width, int height, const std::function<double()>& milliseconds, int rounds = 50)
{
    std::vector<uint32_t> source(size_t(width) * height, 0x80604020);
    std::vector<uint32_t> target(size_t(width) * height, 0xFF000000);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, source.data(), width * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, target.data(), width * 4);
    const double start = milliseconds();
    for (int round = 0; round < rounds; ++round)
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
    const double each = (milliseconds() - start) / rounds;
    pixman_image_unref(src);
    pixman_image_unref(dst);
    return each;
}

}  // namespace bench
