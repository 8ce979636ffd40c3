#include "engine/detail/ImageFile.h"

#include "engine/ResourceFile.h"

#include <climits>
#include <stb_image.h>

bool LoadImageFile(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height)
{
    std::string bytes;
    if (!ReadResourceFile(name, bytes) || bytes.empty() || bytes.size() > INT_MAX)
        return false;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}
