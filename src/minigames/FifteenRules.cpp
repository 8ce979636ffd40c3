/*
 * Shuffles the tiles' places and turns clicks into marks and swaps; Click only reports a swap, so
 * the caller has to move the tiles.
 */
#include "minigames/FifteenRules.h"

#include <numeric>
#include <utility>

std::vector<size_t> ShuffledPlaces(size_t count, const RandomDraw& draw)
{
    std::vector<size_t> places(count);
    std::iota(places.begin(), places.end(), size_t(0));
    for (size_t tile = 0; tile < count; ++tile)
        std::swap(places[tile], places[size_t(draw()) % count]);
    return places;
}

TileMarks::Outcome TileMarks::Click(size_t tile)
{
    Outcome outcome;
    if (tile >= lit_.size())
        return outcome;
    lit_[tile] = !lit_[tile];
    outcome.unmarked = !lit_[tile];
    // Clicking 2 then 5 swaps them and leaves 5 last but unlit, so a click on 7 only marks.
    if (last_ && *last_ != tile && lit_[*last_]) {
        outcome.swap = std::make_pair(*last_, tile);
        lit_[*last_] = false;
        lit_[tile] = false;
    }
    last_ = tile;
    return outcome;
}
