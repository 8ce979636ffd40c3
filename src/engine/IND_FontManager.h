#pragma once
class IND_ImageManager;
class IND_SurfaceManager;

// Bitmap fonts: started and ended with the engine; loading and drawing arrive with the font support.
class IND_FontManager {
public:
    bool Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager);
    void End();
};
