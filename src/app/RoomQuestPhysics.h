#pragma once
#include "scene/QuestHooks.h"

namespace physics_box2d {
class RoomPhysics;
}

// The quest's "applyImpulse" command on the current room's physics world.
class RoomQuestPhysics : public QuestPhysics {
public:
    explicit RoomQuestPhysics(physics_box2d::RoomPhysics& physics) : physics_(physics) {}

    bool ApplyImpulse(const std::string& shapeID, float x, float y) override;

private:
    physics_box2d::RoomPhysics& physics_;
};
