#pragma once
// The next move that brings the night canyon nearer its end, for tests that
// play it by mouse.
#include "minigames/MGNightCanyon.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <optional>

struct StarMove {
    float fromX = 0, fromY = 0;
    float toX = 0, toY = 0;
};

// A star still loose and the first free place of its kind; none when every
// star is set.
inline std::optional<StarMove> NextStarMove(const MGNightCanyon& game)
{
    const auto& stars = game.Stars();
    for (const auto& star : stars) {
        if (star->locked)
            continue;
        for (size_t p = 0; p < stars.size(); ++p) {
            if (stars[p]->kind != star->kind || game.Taken().count(int(p)))
                continue;
            const IND_Entity2d& sprite = star->node->Sprite();
            return StarMove{sprite.GetPosX(), sprite.GetPosY(), stars[p]->homeX, stars[p]->homeY};
        }
    }
    return std::nullopt;
}
