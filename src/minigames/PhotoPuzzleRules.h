#pragma once
#include "minigames/PiecePose.h"
#include "minigames/RandomDraw.h"

// Where the library photo puzzle's pieces lie when the game opens.

// A turn of the right button, in degrees.
constexpr float kPhotoTurnAngle = 90.0f;

// The depth a loose piece lies at when the game opens, above `lockedZ`,
// where pieces laid down go. Sprites of one depth are drawn in the order the
// map lists them, so a loose piece at the locked pieces' depth (the lowest
// piece's own z is where they go) would lie under every piece laid down
// after it, showing only a strip.
int LooseZ(int homeZ, int lockedZ);

// A scattered piece lies with its centre in x 100..923, y 100..467 (the table
// above the frame's buttons), turned by a random quarter. Draws x, then y,
// then the turn. A piece too tall for the top of that range (either way
// round, as it may lie turned) starts lower instead, so that none starts
// partly under the frame's top band.
PiecePose ScatteredPose(const RandomDraw& draw, int pieceWidth, int pieceHeight);
