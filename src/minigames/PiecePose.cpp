/*
 * Compares poses without tolerance: an angle of 360 does not match 0.
 */
#include "minigames/PiecePose.h"

bool IsExactlyHome(const PiecePose& now, const PiecePose& home)
{
    return now.x == home.x && now.y == home.y && now.angle == home.angle;
}
