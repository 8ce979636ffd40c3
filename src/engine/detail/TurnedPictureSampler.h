#pragma once
#include "engine/detail/Affine2d.h"
#include "engine/detail/SpriteCompositor.h"

#include <cstdint>

// Premultiplied a8r8g8b8 pixels of a picture; `stride` counts pixels.
struct PictureView {
    const uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

// Fills `box` of target pixels (written to `out`, `outStride` pixels a row,
// the box's top-left at out[0]) with the turned picture: each pixel centre is
// carried into the picture by `toSource` and sampled bilinearly, texels
// outside the picture transparent. pixman's general path spends several
// times as long on such a map, and truncates where this rounds to nearest;
// here the four channels are weighed together in one vector register. A pixel
// depends only on its own position, so any box of the same map gives the
// same pixels.
void SampleTurnedPicture(const PictureView& picture, const Affine2d& toSource, const PixelRect& box, uint32_t* out,
                         int outStride);
