#pragma once
#include <cstdint>

// The black curtain of a level load: it darkens to black, where the load
// runs, and clears again afterwards. Alpha runs from 0 (clear) to 255
// (black) at a speed in alpha units per second.
class LevelFade {
public:
    // Begins a fade from `alpha`. A speed of 0 or below jumps to the end at
    // the next step. The first step after a start leaves the alpha as it is,
    // so a long load does not make the curtain jump.
    void Start(bool towardsBlack, double alpha, double speed);
    // Advances by `seconds`; nothing once finished.
    void Step(double seconds);

    bool IsFinished() const { return finished_; }
    bool IsTowardsBlack() const { return towardsBlack_; }
    double GetAlpha() const { return alpha_; }
    // The alpha as a byte, never outside 0..255.
    uint8_t GetAlphaByte() const;

private:
    bool towardsBlack_ = true;
    bool finished_ = true;
    bool skipFrame_ = false;
    double alpha_ = 0.0;
    double speed_ = 255.0;
};
