/*
 * Moves RGBA pictures to and from image files through the stb libraries, four bytes a pixel with
 * no gap between rows.
 */
#include "engine/FrameCapture.h"

#include <stb_image.h>
#include <stb_image_write.h>

bool WritePng(const std::string& path, const RgbaImage& image)
{
    // The buffer must hold exactly width * height * 4 bytes, 16 for a 2x2 picture, because stb
    // reads that many without knowing its size.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * image.height * 4)
        return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool ReadPng(const std::string& path, RgbaImage& image)
{
    int channels = 0;
    // The final 4 has stb convert whatever the file holds to RGBA.
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels)
        return false;
    image.pixels.assign(pixels, pixels + size_t(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return true;
}
