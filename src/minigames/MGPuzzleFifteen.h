#pragma once
#include "minigames/FifteenRules.h"
#include "minigames/HoverPiece.h"
#include "minigames/PieceGame.h"

#include <string>

// The fifteen puzzle on the papyrus: the tiles of a picture start on
// shuffled places; a click marks a tile, a click on another swaps the two;
// solved when every tile stands exactly on its own place. Tiles never turn.
class MGPuzzleFifteen : public PieceGame {
public:
    MGPuzzleFifteen(const MiniGameServices& services, std::string mapFile);

    // The tiles stop glowing and glide home.
    void Complete() override;

    const TileMarks& Marks() const { return marks_; }

private:
    // Each tile in map order changes places with a random one, at once.
    void Start() override;
    void Play(const LogicalMouse& mouse, const LMapNode* picked) override;
    void ForgetBoard() override;
    void Click();

    TileMarks marks_{0};
    HoverPiece hover_;
};
