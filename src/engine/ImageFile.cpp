/*
 * Decodes a picture by name through stb_image into the caller's vector as four bytes a pixel,
 * whatever channels the file has.
 */
#include "engine/ImageFile.h"

#include "os/PathResolver.h"

#include <stb_image.h>

bool LoadImageFile(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height)
{
    int channels = 0;
    unsigned char* pixels = stbi_load(os::ResolvePath(name).c_str(), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}
