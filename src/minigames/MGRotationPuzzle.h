#pragma once
#include "minigames/HoverPiece.h"
#include "minigames/PieceGame.h"

#include <string>

// The pattern the chain and the Inca sun share: every piece starts turned by
// a random multiple of a step angle; a left click turns the piece under the
// mouse one step on, a right click one step back; solved when every piece
// stands exactly at the angle and place the map gives it.
class MGRotationPuzzle : public PieceGame {
public:
    // Shows "t_Complete" and turns resting pieces back upright.
    void Complete() override;

    // The angle a click turns a piece by, 1..360.
    virtual int StepAngle() const = 0;

protected:
    MGRotationPuzzle(const MiniGameServices& services, std::string mapFile, std::string rotateSound);

    // Seeds the generator and turns every piece by a random whole step.
    void Start() override;
    // After a click turned the piece.
    virtual void OnTurned(MGPuzzleItem&) {}

private:
    void Play(const LogicalMouse& mouse, const LMapNode* picked) override;
    void ForgetBoard() override { hover_.Forget(); }

    std::string rotateSound_;
    HoverPiece hover_;
};
