#pragma once
#include "engine/Affine2d.h"

#include <cstdint>
#include <vector>

typedef union pixman_image pixman_image_t;
class IND_Surface;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One picture to composite: the surface (or a region of it, tiled when
// wrapping), its map from picture pixels to target pixels, and how it blends.
struct SpriteDraw {
    const IND_Surface* surface = nullptr;
    bool hasRegion = false;
    int regionX = 0, regionY = 0, regionWidth = 0, regionHeight = 0;
    bool wrap = false;
    Affine2d toTarget;
    uint8_t tintR = 255, tintG = 255, tintB = 255;
    uint8_t alpha = 255;
    bool additive = false;
};

enum class SpriteResult {
    Drawn,
    Discarded,  // wholly outside the clip rectangle
    Invisible   // nothing to draw: no pixels, fully transparent, or squashed flat
};

// Composites sprites into a premultiplied 32-bit target with pixman. Only the
// sprite's bounding box within the clip rectangle is touched. Axis-aligned
// sprites cover exactly the pixels whose centres they contain (edges
// clamped); turned sprites get soft edges. Scaled or turned pictures are
// filtered bilinearly; unscaled ones are placed on whole pixels.
class SpriteCompositor {
public:
    SpriteResult Draw(pixman_image_t* target, const PixelRect& clip, const SpriteDraw& sprite);

private:
    std::vector<uint32_t> tile_;
    std::vector<uint32_t> tinted_;
};
