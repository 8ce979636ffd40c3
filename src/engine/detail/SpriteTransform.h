#pragma once
#include "engine/detail/Affine2d.h"

class IND_Entity2d;

// The map from an entity's picture pixels (origin at the drawn picture's
// top-left corner) to world coordinates: mirror, hot spot, scale (the X and Y
// angles shorten the picture as a turn about those axes does), rotation about
// the Z angle, position. Collision areas and drawing share it.
Affine2d EntityToWorld(const IND_Entity2d& entity);
