#pragma once
// The picture type and small helpers the art tool's makers share.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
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

struct Colour {
    uint8_t r, g, b, a;
};

// The colour `t` of the way from `top` to `bottom` (t clamped to 0..1).
inline Colour Mix(Colour top, Colour bottom, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * t + 0.5); };
    return {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
}

// Signed distance (negative inside) to a box with corners of `radius`
// filling a `width` x `height` picture less `inset` on every side.
inline double RoundedBoxDistance(double x, double y, int width, int height, double inset, double radius)
{
    const double hx = width / 2.0 - inset - radius, hy = height / 2.0 - inset - radius;
    const double qx = std::fabs(x - width / 2.0) - hx, qy = std::fabs(y - height / 2.0) - hy;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Writes the colour's red, green and blue and the given alpha to a pixel.
inline void Put(uint8_t* out, Colour colour, uint8_t alpha)
{
    out[0] = colour.r;
    out[1] = colour.g;
    out[2] = colour.b;
    out[3] = alpha;
}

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
