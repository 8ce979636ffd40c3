#include "minigames/RotationPuzzleRules.h"

namespace ostrel {
namespace {

constexpr int kFullTurn = 360;

}  // namespace

bool IsUsableStepAngle(int step)
{
    return step >= 1 && step <= kFullTurn;
}

int StartAngleCount(int step)
{
    return kFullTurn / step;
}

float StartAngle(int draw, int step)
{
    return float(draw % StartAngleCount(step) * step);
}

int TurnDirection(bool leftPressed, bool rightPressed)
{
    if (rightPressed)
        return -1;
    return leftPressed ? 1 : 0;
}

}  // namespace ostrel
