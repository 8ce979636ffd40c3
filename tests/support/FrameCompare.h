#pragma once
// Reading the drawn frame back and comparing pictures, for tests and for the
// play driver that benchmarks share (no test framework here).
#include "engine/FrameCapture.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"

#include <algorithm>
#include <cstdlib>

// The frame as a picture.
inline RgbaImage ReadFrame(IND_Render& render)
{
    RgbaImage frame;
    frame.width = render.GetWindow()->GetWidth();
    frame.height = render.GetWindow()->GetHeight();
    frame.pixels = render.ReadPixels();
    return frame;
}

// Largest difference of any channel of any pixel; pictures of different size differ by 256.
inline int MaxChannelDifference(const RgbaImage& a, const RgbaImage& b)
{
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}
