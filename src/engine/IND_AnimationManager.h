#pragma once
#include <string>

class IND_Animation;
class IND_ImageManager;
class IND_SurfaceManager;

// Loads animations (IND_Animation describes the format) with their frames
// on surfaces, and frees them again.
class IND_AnimationManager {
public:
    bool Init(IND_ImageManager* imageManager, IND_SurfaceManager* surfaceManager);
    void End();

    // Replaces the animation's content with the file's; frames are loaded
    // through the path resolver with the surface type and quality given.
    // False, leaving the animation empty, when the manager is not started or
    // the file is missing or damaged: not XML, no sequence, a sequence
    // without steps, a step naming no frame or lasting no time, a frame whose
    // picture does not load.
    bool AddToSurface(IND_Animation* animation, const std::string& path, int type, int quality);
    // Frees the animation's frames; false for none or an empty animation.
    bool Delete(IND_Animation* animation);

private:
    IND_SurfaceManager* surfaceManager_ = nullptr;
};
