#pragma once
#include "scene/BoardHooks.h"

namespace physics_box2d {

// The game board's per-frame physics step: steps the current manager's worlds.
class RoomPhysicsStep : public PhysicsStepper {
public:
    void Step(float seconds) override;
};

}  // namespace physics_box2d
