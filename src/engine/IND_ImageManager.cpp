/*
 * Loads pixels straight into the caller's image and keeps nothing itself, so starting and ending
 * have no work to do.
 */
#include "engine/IND_ImageManager.h"

#include "engine/IND_Image.h"
#include "engine/detail/ImageFile.h"

bool IND_ImageManager::Init()
{
    return true;
}

void IND_ImageManager::End()
{
}

bool IND_ImageManager::Add(IND_Image* image, const std::string& path)
{
    if (!image)
        return false;
    Delete(image);
    int width = 0;
    int height = 0;
    // The size is stored only after success; until then it stays at the zeros Delete set.
    if (!LoadImageFile(path, image->pixels_, width, height))
        return false;
    image->width_ = width;
    image->height_ = height;
    return true;
}

bool IND_ImageManager::Delete(IND_Image* image)
{
    if (!image)
        return false;
    image->pixels_.clear();
    // Clearing alone would keep the memory reserved.
    image->pixels_.shrink_to_fit();
    image->width_ = 0;
    image->height_ = 0;
    return true;
}
