#pragma once
class IND_ImageManager;
class IND_SurfaceManager;

// Animations: started and ended with the engine; loading and playing arrive with the animation support.
class IND_AnimationManager {
public:
    bool Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager);
    void End();
};
