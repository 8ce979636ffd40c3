#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/FifteenRules.h"
#include "minigames/HoverPiece.h"
#include "minigames/PieceBoard.h"

#include <string>

// The fifteen puzzle on the papyrus: the tiles of a picture start on
// shuffled places; a click marks a tile, a click on another swaps the two;
// solved when every tile stands exactly on its own place. Tiles never turn.
class MGPuzzleFifteen : public BaseMiniGame {
public:
    MGPuzzleFifteen(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // The tiles stop glowing and glide home.
    void Complete() override;
    void Reset() override;

    const PieceBoard& Board() const { return board_; }
    const TileMarks& Marks() const { return marks_; }

private:
    void Load();
    // Each tile in map order changes places with a random one, at once.
    void Shuffle();
    void Click();

    PieceBoard board_;
    TileMarks marks_{0};
    HoverPiece hover_;
};
