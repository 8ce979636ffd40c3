/*
 * Links scene maps to the current physics manager. Both unbind calls go through one walk over that
 * manager's worlds, differing only in the test that picks the nodes, and impulses are sent to
 * shapes found by id.
 */
#include "physics/RoomPhysics.h"

#include <box2d/box2d.h>

#include <unordered_set>

#include "physics/PhysFile.h"
#include "physics/PhysManager.h"
#include "physics/PhysShape.h"
#include "physics/PhysWorld.h"
#include "scene/LMap.h"

namespace physics_box2d {

namespace {

// The test is called only with non-null nodes; shapes it rejects keep theirs.
template <class Unbinds>
void UnbindShapes(Unbinds unbinds)
{
    for (PhysWorld* world : PhysManager::Instance()->GetWorlds()) {
        for (PhysShape* shape : world->GetShapes()) {
            if (shape && shape->GetNode() && unbinds(shape->GetNode()))
                shape->UnbindNode();
        }
    }
}

}  // namespace

void RoomPhysics::LoadRoomPhysics(LMap& map, const std::string& physicsFile) { ReadRoomPhysics(map, physicsFile); }

void RoomPhysics::UnbindNode(const LMapNode& node)
{
    UnbindShapes([&node](const LMapNode* bound) { return bound == &node; });
}

void RoomPhysics::UnbindMap(const LMap& map)
{
    // Gathered once, so each shape needs a single lookup instead of a search through the layers.
    std::unordered_set<const LMapNode*> nodes;
    for (int layer = 0; layer < LMap::kLayerCount; ++layer) {
        for (const auto& node : map.GetLayer(layer))
            nodes.insert(node.get());
    }
    UnbindShapes([&nodes](const LMapNode* bound) { return nodes.count(bound) > 0; });
    PhysManager* manager = PhysManager::Instance();
    // Another map may already be the scene, and then it must stay.
    if (manager->GetScene() == &map)
        manager->SetScene(nullptr);
}

bool RoomPhysics::ApplyImpulse(const std::string& shapeId, float x, float y)
{
    PhysShape* shape = PhysManager::Instance()->FindShape(shapeId);
    if (!shape || !shape->GetBody())
        return false;
    // The body's origin may differ from its centre of mass, in which case the impulse also turns
    // the body.
    const b2Vec2& origin = shape->GetBody()->GetPosition();
    shape->ApplyImpulse(mathematics::Vector2(x, y), mathematics::Point2(origin.x, origin.y));
    return true;
}

}  // namespace physics_box2d
