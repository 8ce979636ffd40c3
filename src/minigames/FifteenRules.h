#pragma once
#include "minigames/RandomDraw.h"

#include <cstddef>
#include <optional>
#include <vector>

// The fifteen puzzle's rules: which tile stands on which place after the
// shuffle, and how clicks mark tiles and swap them.

// The places after the shuffle: entry i is the home place tile i stands on.
// Each tile in turn changes places with the tile at a random place of the
// list (perhaps itself), so some tiles, or by chance all, may stay home.
std::vector<size_t> ShuffledPlaces(size_t count, const RandomDraw& draw);

// Which tiles are marked (lit) and which was clicked last. A click toggles
// the clicked tile's mark; if the tile clicked before it is another one and
// still marked, the two change places and both lose their marks. The tile
// clicked becomes the last one either way, so after a swap the next click
// only marks.
class TileMarks {
public:
    struct Outcome {
        // The clicked tile's mark went off: it stops glowing under the mouse.
        bool unmarked = false;
        // The two tiles that change places, the one marked before first.
        std::optional<std::pair<size_t, size_t>> swap;
    };

    explicit TileMarks(size_t count) : lit_(count, false) {}

    // A tile outside the list changes nothing.
    Outcome Click(size_t tile);
    bool IsLit(size_t tile) const { return tile < lit_.size() && lit_[tile]; }

private:
    std::vector<bool> lit_;
    std::optional<size_t> last_;
};
