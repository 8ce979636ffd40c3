#pragma once
#include "engine/detail/Affine2d.h"

#include <cstddef>
#include <cstdint>
#include <memory>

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

// Scratch pixels that keep their memory between uses. What they hold before
// a use is undefined: every user overwrites the whole box it takes.
class PixelBuffer {
public:
    uint32_t* Take(size_t count)
    {
        if (count > capacity_) {
            pixels_.reset(new uint32_t[count]);
            capacity_ = count;
        }
        return pixels_.get();
    }
    uint32_t* Data() const { return pixels_.get(); }

private:
    std::unique_ptr<uint32_t[]> pixels_;
    size_t capacity_ = 0;
};

enum class SpriteResult {
    Drawn,
    Discarded,  // wholly outside the clip rectangle
    Invisible   // nothing to draw: no pixels, fully transparent, or squashed flat
};

// A sprite's picture resampled once for the target: while the picture, its
// region and its map (up to a whole-pixel move) stay the same, drawing is a
// plain blend of these pixels. Each entity keeps one. A picture is resampled
// here only when it is drawn a second time with the same map: a sprite that
// moves every frame, and every sprite of a room's first frame, is filtered
// for that frame alone, as a picture without a keeper is. Filling fresh
// memory costs about as much again as the filtering, so each frame resamples
// only a share of the target's area into kept pictures: entering a room
// spreads that work over a few frames instead of stalling one.
struct ResampledPicture {
    uint64_t surfaceGeneration = 0;
    int regionX = 0, regionY = 0, regionWidth = 0, regionHeight = 0;
    bool hasRegion = false, wrap = false;
    double a = 0, b = 0, c = 0, d = 0, fractionX = 0, fractionY = 0;
    // The frame the map above was first drawn in: a frame composed in
    // several areas draws a sprite more than once, which is not yet a
    // second frame with the same map.
    uint64_t mapFrame = 0;
    // Whether `pixels` holds the picture for the map above.
    bool ready = false;
    // Box of the resampled pixels relative to the map's whole-pixel offset.
    int left = 0, top = 0, width = 0, height = 0;
    PixelBuffer pixels;
};


// Where a sprite lands on the target, worked out before drawing it.
struct SpritePlacement {
    SpriteResult result = SpriteResult::Invisible;
    // The target pixels it touches within the clip rectangle (when Drawn),
    // and its whole box before clipping.
    PixelRect box, full;
    // Picture size (its region's when it has one).
    int width = 0, height = 0;
    bool axisAligned = false;
    bool unscaled = false;
    // Target pixels to picture pixels.
    Affine2d toSource;
    // Every pixel of `box` is replaced by an opaque picture pixel: whatever
    // was drawn there before does not show.
    bool replaces = false;
};

// Composites sprites into a premultiplied 32-bit target with pixman. Only the
// sprite's bounding box within the clip rectangle is touched. Axis-aligned
// sprites cover exactly the pixels whose centres they contain (edges
// clamped); turned sprites get soft edges. Scaled or turned pictures are
// filtered bilinearly; unscaled ones are placed on whole pixels.
class SpriteCompositor {
public:
    static SpritePlacement Place(const PixelRect& clip, const SpriteDraw& sprite);

    // `resampled` (may be none) keeps the scaled or turned picture between frames.
    SpriteResult Draw(pixman_image_t* target, const PixelRect& clip, const SpriteDraw& sprite,
                      ResampledPicture* resampled = nullptr);
    // A new frame begins: its share of resampling into kept pictures is unspent.
    void StartFrame()
    {
        resampledThisFrame_ = 0;
        ++frame_;
    }

private:
    int64_t resampledThisFrame_ = 0;
    uint64_t frame_ = 0;
    PixelBuffer tile_;
    PixelBuffer turned_;
    PixelBuffer staging_;
};
