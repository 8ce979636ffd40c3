#include "scene/LevelFade.h"

#include <algorithm>

namespace {

constexpr double kBlack = 255.0;
constexpr double kClear = 0.0;

}  // namespace

void LevelFade::Start(bool towardsBlack, double alpha, double speed)
{
    towardsBlack_ = towardsBlack;
    alpha_ = std::clamp(alpha, kClear, kBlack);
    speed_ = speed;
    finished_ = false;
    skipFrame_ = true;
}

void LevelFade::Step(double seconds)
{
    if (finished_)
        return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    // A speed of 0 would never arrive and a negative one would run away from
    // the target: either ends the fade at once.
    const bool instant = speed_ <= 0.0;
    if (towardsBlack_) {
        alpha_ = instant ? kBlack : alpha_ + seconds * speed_;
        if (alpha_ >= kBlack) {
            alpha_ = kBlack;
            finished_ = true;
        }
    } else {
        alpha_ = instant ? kClear : alpha_ - seconds * speed_;
        if (alpha_ <= kClear) {
            alpha_ = kClear;
            finished_ = true;
        }
    }
}

uint8_t LevelFade::GetAlphaByte() const
{
    return uint8_t(std::clamp(alpha_, kClear, kBlack));
}
