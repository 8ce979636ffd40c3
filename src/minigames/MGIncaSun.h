#pragma once
#include "minigames/MGRotationPuzzle.h"

// The Inca sun: a face and rings about one centre, each turned by the step
// angle "MGIncaSunRotateAngle".
class MGIncaSun : public MGRotationPuzzle {
public:
    MGIncaSun(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    int StepAngle() const override { return step_; }

private:
    int step_;
};
