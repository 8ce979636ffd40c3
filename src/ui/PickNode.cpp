/*
 * Finds the topmost node under a point by walking the layer backwards, since later nodes are drawn
 * over earlier ones.
 */
#include "ui/PickNode.h"

#include "engine/IND_Entity2dManager.h"
#include "scene/LMap.h"

namespace ostrel {

LMapNode* PickNode(const LMap& map, int x, int y, const IND_Entity2d& cursor, const IND_Entity2dManager& sprites)
{
    const LMap::NodeList& nodes = map.GetLayer(0);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        LMapNode& node = **it;
        // The tests short-circuit: HitTest runs only for nodes that pass the others.
        if (node.IsShown() && node.IsPickable() &&
            sprites.IsCollision(&node.Sprite(), "editor", &cursor, "cursorPlay") && node.HitTest(float(x), float(y)))
            return &node;
    }
    return nullptr;
}

}  // namespace ostrel
