/*
 * Checks its arguments, then has the surface convert or drop its own pixels; the manager itself
 * holds no state.
 */
#include "engine/IND_SurfaceManager.h"

#include "engine/IND_Image.h"
#include "engine/IND_Surface.h"
#include "engine/detail/ImageFile.h"

#include <vector>

bool IND_SurfaceManager::Init(IND_ImageManager* imageManager, IND_Render* render)
{
    return imageManager && render;
}

void IND_SurfaceManager::End()
{
}

bool IND_SurfaceManager::Add(IND_Surface* surface, const std::string& path, int type, int quality)
{
    if (!surface)
        return false;
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!LoadImageFile(path, rgba, width, height)) {
        // A file that fails to load leaves the surface empty, not showing its former picture.
        surface->Free();
        return false;
    }
    surface->Assign(rgba.data(), width, height);
    return true;
}

bool IND_SurfaceManager::Add(IND_Surface* surface, const IND_Image* image, int type, int quality)
{
    // Here, by contrast, a refused image leaves the surface's old pixels in place.
    if (!surface || !image || !image->IsLoaded())
        return false;
    surface->Assign(image->GetPixels().data(), image->GetWidth(), image->GetHeight());
    return true;
}

bool IND_SurfaceManager::Delete(IND_Surface* surface)
{
    // Free empties the pixels, so a second Delete returns false.
    if (!surface || !surface->IsLoaded())
        return false;
    surface->Free();
    return true;
}
