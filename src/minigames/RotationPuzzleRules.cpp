/*
 * Turns raw generator draws and button presses into start angles and turn directions.
 */
#include "minigames/RotationPuzzleRules.h"

namespace {

constexpr int kFullTurn = 360;

}  // namespace

int StartAngleCount(int step)
{
    return kFullTurn / step;
}

float StartAngle(int draw, int step)
{
    // With step 90 there are 4 angles, so draw 7 gives 7 % 4 = 3 and 270 degrees.
    return float(draw % StartAngleCount(step) * step);
}

int TurnDirection(bool leftPressed, bool rightPressed)
{
    if (rightPressed)
        return -1;
    return leftPressed ? 1 : 0;
}
