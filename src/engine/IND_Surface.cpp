/*
 * Turns straight RGBA bytes into premultiplied 0xAARRGGBB words, or takes over words that are
 * premultiplied already. Both ways, and Free too, stamp the surface from one atomic counter, so
 * surfaces filled on different threads never share a generation.
 */
#include "engine/IND_Surface.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<uint64_t> lastGeneration{0};

}  // namespace

void IND_Surface::Assign(const uint8_t* rgba, int width, int height)
{
    Free();
    const size_t count = static_cast<size_t>(width) * height;
    pixels_.resize(count);
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2], a = rgba[i * 4 + 3];
        opaque = opaque && a == 255;
        // Adding 127 rounds to nearest: r = 201 at a = 128 gives (25728 + 127) / 255 = 101, where
        // plain division gives 100.
        pixels_[i] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
    }
    width_ = width;
    height_ = height;
    opaque_ = opaque;
    generation_ = ++lastGeneration;
}

void IND_Surface::Free()
{
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    opaque_ = false;
    generation_ = ++lastGeneration;
}

void IND_Surface::AssignPremultiplied(std::vector<uint32_t>&& pixels, int width, int height, bool opaque)
{
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    opaque_ = opaque;
    generation_ = ++lastGeneration;
}
