#pragma once
#include "engine/FrameCapture.h"
#include "engine/IND_Render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

// Compares the renderer's whole frame (`width` x `height`) with the golden PNG `name` below the test data
// folder, allowing `tolerance` per channel. A differing (or first) frame is
// written beside the test program as `name`'s file name, to be looked at and,
// when right, copied over the golden.
inline ::testing::AssertionResult MatchesGolden(IND_Render& render, int width, int height,
                                                const std::string& name, int tolerance)
{
    const RgbaImage frame{width, height, render.ReadPixels()};
    if (frame.pixels.size() != std::size_t(width) * height * 4)
        return ::testing::AssertionFailure() << "the frame is not " << width << " x " << height;
    RgbaImage golden;
    const std::string goldenPath = std::string(OSTREL_TEST_DATA) + "/" + name;
    int difference = 256;
    if (ReadPng(goldenPath, golden) && golden.width == frame.width && golden.height == frame.height) {
        difference = 0;
        for (std::size_t i = 0; i < frame.pixels.size(); ++i)
            difference = std::max(difference, std::abs(int(frame.pixels[i]) - int(golden.pixels[i])));
    }
    if (difference <= tolerance)
        return ::testing::AssertionSuccess();
    const std::string kept =
        std::string(OSTREL_BINARY_DIR) + "/" + std::filesystem::path(name).filename().string();
    WritePng(kept, frame);
    return ::testing::AssertionFailure() << "differs by " << difference << " from " << goldenPath << "; frame kept in "
                                         << kept;
}
