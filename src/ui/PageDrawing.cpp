/*
 * Helpers for windows that draw page maps themselves: sprites are detached from the engine's
 * manager, then rendered one by one at the window's transparency.
 */
#include "ui/PageDrawing.h"

#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "scene/LMap.h"

namespace ostrel {

void DrawPageLayer(IND_Entity2dManager& sprites, const LMap& page, int layer, int transparency, bool shownOnly)
{
    for (const std::unique_ptr<LMapNode>& node : page.GetLayer(layer)) {
        if (shownOnly && !node->IsShown())
            continue;
        IND_Entity2d& sprite = node->Sprite();
        // Put back after drawing, so the window's fade never overwrites the node's own value.
        const int own = sprite.GetTransparency();
        sprite.SetTransparency(transparency);
        sprites.RenderEntity2d(&sprite);
        sprite.SetTransparency(own);
    }
}

void DetachPageLayer(IND_Entity2dManager* sprites, const LMap& page, int layer)
{
    if (!sprites)
        return;
    for (const std::unique_ptr<LMapNode>& node : page.GetLayer(layer))
        sprites->Delete(&node->Sprite());
}

bool TakeEscape(IND_Input* input)
{
    // Without an input object the answer is false and no key is taken.
    return input && input->TakeKeyPress(IND_ESCAPE);
}

}  // namespace ostrel
