#pragma once
#include "minigames/MGRotationPuzzle.h"

// The chain: tiles turned by quarters; the tile turned last is drawn above
// the others and the node "t_CN_Over" (the lattice over the tiles) just
// above it.
class MGChain : public MGRotationPuzzle {
public:
    MGChain(const MiniGameServices& services, std::string mapFile);

    int StepAngle() const override;

private:
    void OnTurned(MGPuzzleItem& piece) override;
};
