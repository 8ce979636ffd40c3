#pragma once

class IND_ImageManager;
class IND_Render;
class IND_SurfaceManager;

// TrueType fonts, the engine's own process-wide manager: started and ended
// with the engine; registering fonts and drawing text arrive with the font
// support.
class IND_TTF_FontManager {
public:
    static IND_TTF_FontManager* Instance();

    bool Init(IND_Render* render, IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager);
    void End();
};
