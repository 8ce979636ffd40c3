#include "minigames/PhotoPuzzleRules.h"

#include <algorithm>

namespace {

// The scatter area: centres from (100, 100) over 824 x 368 pixels.
constexpr int kScatterLeft = 100;
constexpr int kScatterTop = 100;
constexpr int kScatterWidth = 824;
constexpr int kScatterHeight = 368;
constexpr int kQuarters = 4;
// The frame's wood band covers the top of every game down to here.
constexpr int kFrameTopBand = 40;

}  // namespace

PiecePose ScatteredPose(const RandomDraw& draw, int pieceWidth, int pieceHeight)
{
    // Half the longer side, rounded up: the piece's reach above its centre
    // at any quarter turn.
    const int reach = (std::max(pieceWidth, pieceHeight) + 1) / 2;
    const int bottom = kScatterTop + kScatterHeight - 1;
    const int top = std::max(kScatterTop, kFrameTopBand + reach);
    // A piece taller than the whole range starts at its top.
    const int height = std::max(1, bottom - top + 1);
    PiecePose pose;
    pose.x = float(draw() % kScatterWidth + kScatterLeft);
    pose.y = float(draw() % height + top);
    pose.angle = float(draw() % kQuarters) * kPhotoTurnAngle;
    return pose;
}

int LooseZ(int homeZ, int lockedZ)
{
    return std::max(homeZ, lockedZ + 1);
}
