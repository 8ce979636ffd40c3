#pragma once
#include "engine/detail/SpriteCompositor.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class IND_Surface;

// Draws many small particle pictures into an x8r8g8b8 frame. A general
// compositor call per particle costs more than the particle's few pixels;
// here each texture is resampled once per whole-pixel size and kept, and a
// particle is a plain loop over its pixels, tinted, faded and added or blended,
// placed on whole pixels.
class ParticleBlitter {
public:
    // Largest drawn size handled here; larger particles go to the compositor.
    static constexpr int kLargestSize = 256;

    // Draws the texture with its longer side `size` pixels, centred on
    // (centreX, centreY) in frame pixels, clipped to `clip`.
    void Draw(uint32_t* frame, int stride, const PixelRect& clip, const IND_Surface& texture, double centreX,
              double centreY, int size, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool additive);

private:
    struct Scaled {
        uint64_t generation = 0;
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
    };
    const Scaled& ScaledTexture(const IND_Surface& texture, int size);

    std::map<std::pair<const IND_Surface*, int>, Scaled> scaled_;
};
