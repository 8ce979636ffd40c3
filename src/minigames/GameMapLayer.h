#pragma once

class LMap;

// A game's own map on the game's widget layer: every layer-0 node's sprite is
// moved to `layer` (the widget id the registry draws) and made fully
// transparent, so the fade-in brings it up with the frame.
void AdoptMapOntoLayer(const LMap& map, int layer);

// While the frame fades, every layer-0 node of the game's map takes the
// frame's transparency (0..255), pieces and decoration alike.
void PassFadeToNodes(const LMap& map, int transparency);
