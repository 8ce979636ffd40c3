#pragma once
#include <cmath>

namespace engine_detail {

// Screen coordinates farther out than this are drawn nowhere: far beyond any
// window, yet small enough that a whole-pixel box, its width and its area
// stay within int and int64_t. A damaged position (NaN, or 1e300 from a
// physics file) must never reach a conversion to int.
constexpr double kFarthestPixel = 1e7;

inline bool WithinPixelRange(double value) { return std::fabs(value) <= kFarthestPixel; }

}  // namespace engine_detail
