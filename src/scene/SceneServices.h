#pragma once

class BaseResources;
class CIndieLib;
class IND_TTF_FontManager;
class TextMap;

// What scene maps and their nodes draw on and load through, handed in by
// whoever makes the map; every reference outlives the maps made with it.
struct SceneServices {
    CIndieLib& engine;
    BaseResources& resources;
    TextMap& texts;
    IND_TTF_FontManager& fonts;
};
