#pragma once

class IND_Entity2d;
class IND_Entity2dManager;
class LMap;
class LMapNode;

namespace ostrel {

// The node of the map's layer 0 under the logical point (x, y), searched from
// the last node drawn to the first: shown, pickable, its area "editor" meeting
// the cursor's area "cursorPlay", and opaque under the point. None when no
// node is. The cursor must stand at the point: the game board puts the play
// cursor at the frame's mouse before windows and games update.
LMapNode* PickNode(const LMap& map, int x, int y, const IND_Entity2d& cursor, const IND_Entity2dManager& sprites);

}  // namespace ostrel
