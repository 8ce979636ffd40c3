/*
 * Reads single pixels after a bounds check; in an image 10 wide, (3, 2) starts at byte (2 * 10 +
 * 3) * 4 = 92.
 */
#include "engine/IND_Image.h"

#include <cstddef>

bool IND_Image::GetPixel(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const
{
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    const uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    r = pixel[0];
    g = pixel[1];
    b = pixel[2];
    a = pixel[3];
    return true;
}
