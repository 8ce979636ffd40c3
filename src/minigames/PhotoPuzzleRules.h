#pragma once
#include "minigames/PiecePose.h"
#include "minigames/RandomDraw.h"
#include "minigames/SettingCheck.h"

// Where the library photo puzzle's pieces lie when the game opens.

// A turn of the right button, in degrees.
constexpr float kPhotoTurnAngle = 90.0f;

// How near, in pixels and degrees, a piece must lie to its place and angle to
// count as home. Below 1 a home between whole pixels, or any home at all when
// negative, is never reached; from a quarter turn up a piece turned wrong
// would count as home.
constexpr SettingRule kItemAccuracyRule{"MGItemAccuracy", 5, 1, 89};

// A scattered piece lies with its centre in x 100..923, y 100..467 (the table
// above the frame's buttons), turned by a random quarter. Draws x, then y,
// then the turn.
PiecePose ScatteredPose(const RandomDraw& draw);
