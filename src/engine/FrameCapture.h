#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Straight RGBA pixels of a whole frame or picture, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Writes the picture as a PNG file (a failing golden frame is kept this way).
bool WritePng(const std::string& path, const RgbaImage& image);
// Reads a PNG (or any format the engine decodes) by plain file path.
bool ReadPng(const std::string& path, RgbaImage& image);
