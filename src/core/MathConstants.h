#pragma once

// Angle constants, all derived from the float value of pi.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kThirdPi = kPi / 3.0f;
constexpr float kQuarterPi = kPi / 4.0f;
constexpr float kDegreesToRadians = kPi / 180.0f;
constexpr float kTwoThirdsPi = 2.0f * kPi / 3.0f;
