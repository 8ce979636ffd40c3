/*
 * Gives a map node's rectangle for the toolkit, taking the sprite's position as its centre.
 */
#include "ui/WindowLayout.h"

#include "engine/IND_Surface.h"
#include "scene/LMapNode.h"

namespace ostrel {

GUIRect NodeRect(const LMapNode& node)
{
    const IND_Surface* surface = node.GetSurface();
    const int halfWidth = surface ? surface->GetWidth() / 2 : 0;
    const int halfHeight = surface ? surface->GetHeight() / 2 : 0;
    const float x = node.Sprite().GetPosX();
    const float y = node.Sprite().GetPosY();
    // A surface 101 wide gives halfWidth 50, so at x 200 the rectangle runs from 150 to 250;
    // without a surface it is empty.
    return GUIRect{int(x - halfWidth), int(y - halfHeight), int(x + halfWidth), int(y + halfHeight)};
}

}  // namespace ostrel
