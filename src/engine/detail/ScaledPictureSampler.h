#pragma once
#include "engine/detail/Affine2d.h"
#include "engine/detail/SpriteCompositor.h"
#include "engine/detail/TurnedPictureSampler.h"

#include <cstdint>

// Fills `box` of target pixels (written to `out`, `outStride` pixels a row,
// the box's top-left at out[0]) with the picture scaled by `toSource`, which
// must only scale (by positive factors) and move: each pixel centre is carried
// into the picture and sampled bilinearly, texels beyond the edges repeating
// the edge. Such a map gives every target row one pair of picture rows and
// one weight, so each target row first weighs its two picture rows down in
// whole vectors, then weighs that row across; pixman's fast path weighs four
// texels for each pixel and takes about a third longer even after the sampled
// box is blended. The sums and their rounding are those of
// SampleTurnedPicture, and a pixel depends only on its own position.
void SampleScaledPicture(const PictureView& picture, const Affine2d& toSource, const PixelRect& box, uint32_t* out,
                         int outStride);
