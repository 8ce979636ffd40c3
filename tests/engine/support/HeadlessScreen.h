#pragma once
#include "engine/FrameCapture.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "engine/IND_Window.h"
#include "support/FrameCompare.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A window and renderer on SDL's dummy video driver, at a small size.
class HeadlessScreen {
public:
    HeadlessScreen(int width, int height);
    ~HeadlessScreen();

    IND_Window window;
    IND_Render render;
    bool ok = false;
};

// A folder of its own below the system's temporary folder, ending with '/'.
std::string ScratchFolder();

// Writes the straight RGBA picture as a PNG file in the scratch folder and
// loads it into a new surface.
std::unique_ptr<IND_Surface> MakeSurface(const RgbaImage& picture, const std::string& name);

// Compares the frame with the golden PNG at `name` below the test data
// folder; a frame that differs by more than `tolerance` in some channel is
// kept in the scratch folder under the golden's file name.
::testing::AssertionResult MatchesGoldenFrame(const RgbaImage& frame, const std::string& name, int tolerance);
