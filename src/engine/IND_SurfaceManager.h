#pragma once
#include <string>

class IND_Image;
class IND_ImageManager;
class IND_Render;
class IND_Surface;

// Fills IND_Surface objects the caller owns from image files or from images
// in memory, and frees their pixels again.
class IND_SurfaceManager {
public:
    bool Init(IND_ImageManager* imageManager, IND_Render* render);
    void End();

    // Every type and quality is loaded with its alpha channel (IND_ALPHA, IND_32).
    bool Add(IND_Surface* surface, const std::string& path, int type, int quality);
    bool Add(IND_Surface* surface, const IND_Image* image, int type, int quality);
    bool Delete(IND_Surface* surface);
};
