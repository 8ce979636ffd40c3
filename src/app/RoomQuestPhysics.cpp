/*
 * Passes the impulse to the physics object and returns its answer unchanged.
 */
#include "app/RoomQuestPhysics.h"

#include "physics/RoomPhysics.h"

bool RoomQuestPhysics::ApplyImpulse(const std::string& shapeID, float x, float y)
{
    return physics_.ApplyImpulse(shapeID, x, y);
}
