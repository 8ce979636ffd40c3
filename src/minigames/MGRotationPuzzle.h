#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/HoverPiece.h"
#include "minigames/PieceBoard.h"

#include <string>

// The pattern the chain and the Inca sun share: every piece starts turned by
// a random multiple of a step angle; a left click turns the piece under the
// mouse one step on, a right click one step back; solved when every piece
// stands exactly at the angle and place the map gives it.
class MGRotationPuzzle : public BaseMiniGame {
public:
    void Update(int mouseX, int mouseY, int flag) override;
    // Shows "t_Complete" and turns resting pieces back upright.
    void Complete() override;
    void Reset() override;

    const PieceBoard& Board() const { return board_; }
    // The angle a click turns a piece by, 1..360.
    virtual int StepAngle() const = 0;

protected:
    MGRotationPuzzle(const MiniGameServices& services, std::string mapFile, std::string rotateSound);

    // Loads the map and makes the pieces.
    void Load();
    // Seeds the generator and turns every piece by a random whole step.
    void TurnAtRandom();
    // After a click turned the piece.
    virtual void OnTurned(MGPuzzleItem&) {}
    PieceBoard& GetBoard() { return board_; }

private:
    std::string rotateSound_;
    PieceBoard board_;
    HoverPiece hover_;
    LMapNode* completeNode_ = nullptr;
};
