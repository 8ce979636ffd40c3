#pragma once
// The picture type and small helpers the art tool's makers share.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;
    Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}

    // Paints every pixel from a function of its centre giving colour and coverage.
    void Paint(const std::function<bool(double x, double y, uint8_t* rgba)>& shade)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t colour[4] = {0, 0, 0, 0};
                if (shade(x + 0.5, y + 0.5, colour))
                    std::copy(colour, colour + 4, &rgba[(size_t(y) * width + x) * 4]);
            }
    }

    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }

    bool Save(const std::string& path) const
    {
        return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    }
};

inline uint8_t Edge(double inside)
{
    return uint8_t(std::clamp(inside, 0.0, 1.0) * 255.0 + 0.5);
}

inline bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}
