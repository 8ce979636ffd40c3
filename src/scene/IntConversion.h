#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero kept inside the int32 range (NaN gives 0), so a
// value far outside never becomes an undefined conversion.
inline int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The nearest integer (halves away from zero), kept inside the int32 range.
inline int32_t RoundToInt32(double value)
{
    return TruncateToInt32(std::round(value));
}
