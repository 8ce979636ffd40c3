/*
 * Treats layer 0 of a game's map as one picture, first moving it to the widget's layer, then
 * fading it together.
 */
#include "minigames/GameMapLayer.h"

#include "scene/LMap.h"
#include "scene/LMapNode.h"

void AdoptMapOntoLayer(const LMap& map, int layer)
{
    for (const auto& node : map.GetLayer(0)) {
        node->MoveToLayer(layer);
        node->Sprite().SetTransparency(0);
    }
}

void PassFadeToNodes(const LMap& map, int transparency)
{
    for (const auto& node : map.GetLayer(0))
        node->Sprite().SetTransparency(transparency);
}
