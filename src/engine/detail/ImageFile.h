#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Decodes a PNG, JPEG, TGA or BMP file, named as the game names files (through
// the path resolver), into straight (not premultiplied) RGBA rows.
bool LoadImageFile(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height);

// Decodes such a file's bytes. Any other format (HDR, PNM, GIF, PSD, ...) and
// any picture wider or taller than 16384 pixels is refused.
bool DecodeImageFile(const std::string& bytes, std::vector<uint8_t>& rgba, int& width, int& height);
