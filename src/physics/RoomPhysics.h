#pragma once
#include <string>

#include "scene/ScenePhysics.h"

namespace physics_box2d {

// The physics layer as the scene maps see it: rooms load their physics files
// through it, and nodes are let go before the map destroys them. Works on the
// current manager, so one object serves every map.
class RoomPhysics : public ScenePhysics {
public:
    void LoadRoomPhysics(LMap& map, const std::string& physicsFile) override;
    void UnbindNode(const LMapNode& node) override;
    void UnbindMap(const LMap& map) override;

    // What the "applyImpulse" script command does: an impulse in physics
    // units at the origin of the current world's shape of that id. False
    // when there is no such shape with a body.
    bool ApplyImpulse(const std::string& shapeId, float x, float y);
};

}  // namespace physics_box2d
