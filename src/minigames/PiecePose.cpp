#include "minigames/PiecePose.h"

namespace ostrel {

bool IsExactlyHome(const PiecePose& now, const PiecePose& home)
{
    return now.x == home.x && now.y == home.y && now.angle == home.angle;
}

}  // namespace ostrel
