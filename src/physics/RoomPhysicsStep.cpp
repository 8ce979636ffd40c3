/*
 * Looks up the manager on each call, so a replacement takes effect directly.
 */
#include "physics/RoomPhysicsStep.h"

#include "physics/PhysManager.h"

namespace physics_box2d {

void RoomPhysicsStep::Step(float seconds)
{
    PhysManager::Instance()->Update(seconds);
}

}  // namespace physics_box2d
