#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels kept in memory for hit tests: straight RGBA, rows top to bottom.
class IND_Image {
public:
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsLoaded() const { return !pixels_.empty(); }

    // The pixel at (x, y); false (outputs untouched) when the image holds no
    // pixels or the point lies outside it.
    bool GetPixel(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const;

    const std::vector<uint8_t>& GetPixels() const { return pixels_; }

private:
    friend class IND_ImageManager;
    friend class IND_TTF_FontManager;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
