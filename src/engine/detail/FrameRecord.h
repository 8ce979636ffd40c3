#pragma once
#include "engine/detail/SpriteCompositor.h"

#include <cstdint>
#include <vector>

class IND_Surface;

// One drawing operation of a frame, kept with what decides its pixels so that
// the next frame can tell whether it draws the same.
struct DrawCommand {
    enum class Kind { Fill, Sprite, Particle };
    Kind kind = Kind::Fill;
    // The viewport it was drawn in, and the frame pixels it may touch there.
    PixelRect clip;
    PixelRect bounds;
    // Every pixel of `bounds` is replaced by an opaque value.
    bool replaces = false;

    // Fill: `bounds` in a straight colour.
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;

    // Sprite: the picture (at the generation it had), and where the entity
    // keeps its resampled picture (none for plain blits).
    SpriteDraw sprite;
    uint64_t generation = 0;
    ResampledPicture* resampled = nullptr;

    // Particle: its texture (at `generation`) centred on (x, y), its longer
    // side `size`, tinted and faded by the colour above.
    const IND_Surface* texture = nullptr;
    double x = 0, y = 0;
    int size = 0;
    bool additive = false;

    bool SamePixels(const DrawCommand& other) const;
};

// The areas of a frame that must be composed anew, as disjoint rectangles
// within a frame of `width` x `height`: where `current` draws otherwise than
// `previous` (the commands the frame shows now), and where `current` blends
// onto pixels no opaque command of its own covers (they would build on the
// frame before). With no previous frame kept, the whole frame.
std::vector<PixelRect> FindDamage(const std::vector<DrawCommand>* previous, const std::vector<DrawCommand>& current,
                                  int width, int height);

bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out);
