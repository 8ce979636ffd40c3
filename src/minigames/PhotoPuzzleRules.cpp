#include "minigames/PhotoPuzzleRules.h"

#include <algorithm>

namespace {

// The scatter area: centres from (100, 100) over 824 x 368 pixels.
constexpr int kScatterLeft = 100;
constexpr int kScatterTop = 100;
constexpr int kScatterWidth = 824;
constexpr int kScatterHeight = 368;
constexpr int kQuarters = 4;

}  // namespace

PiecePose ScatteredPose(const RandomDraw& draw)
{
    PiecePose pose;
    pose.x = float(draw() % kScatterWidth + kScatterLeft);
    pose.y = float(draw() % kScatterHeight + kScatterTop);
    pose.angle = float(draw() % kQuarters) * kPhotoTurnAngle;
    return pose;
}

int LooseZ(int homeZ, int lockedZ)
{
    return std::max(homeZ, lockedZ + 1);
}
