#pragma once
#include "minigames/MGRotationPuzzle.h"

// The Inca sun: a face and rings about one centre, each turned by the step
// angle "MGIncaSunRotateAngle", read when the game opens.
class MGIncaSun : public MGRotationPuzzle {
public:
    MGIncaSun(const MiniGameServices& services, std::string mapFile);

    int StepAngle() const override { return step_; }

private:
    void Start() override;

    int step_;
};
