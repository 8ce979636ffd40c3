#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Surface type and quality the game loads every image with: 32 bits with alpha.
enum { IND_ALPHA = 202 };
enum { IND_32 = 103 };

// A drawable picture: premultiplied a8r8g8b8 pixels ready for compositing.
class IND_Surface {
public:
    IND_Surface() = default;
    IND_Surface(const IND_Surface&) = delete;
    IND_Surface& operator=(const IND_Surface&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsLoaded() const { return !pixels_.empty(); }
    // Every pixel is fully opaque, so drawing may replace rather than blend.
    bool IsOpaque() const { return opaque_; }

    // Changes whenever the pixels are replaced; never repeats in a run.
    uint64_t GetGeneration() const { return generation_; }

    // Premultiplied 0xAARRGGBB values, rows top to bottom without padding.
    const uint32_t* GetPixels() const { return pixels_.data(); }

private:
    friend class IND_SurfaceManager;
    friend class IND_TTF_FontManager;
    void Assign(const uint8_t* rgba, int width, int height);
    // Takes pixels that are premultiplied already.
    void AssignPremultiplied(std::vector<uint32_t>&& pixels, int width, int height, bool opaque);
    void Free();

    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    uint64_t generation_ = 0;
    std::vector<uint32_t> pixels_;
};
