#pragma once
#include "minigames/PiecePose.h"
#include "minigames/RandomDraw.h"

// Where the library photo puzzle's pieces lie when the game opens.

// A turn of the right button, in degrees.
constexpr float kPhotoTurnAngle = 90.0f;

// A scattered piece lies with its centre in x 100..923, y 100..467 (the table
// above the frame's buttons), turned by a random quarter. Draws x, then y,
// then the turn.
PiecePose ScatteredPose(const RandomDraw& draw);
