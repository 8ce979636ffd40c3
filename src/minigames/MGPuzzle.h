#pragma once
#include "minigames/HoverPiece.h"
#include "minigames/PieceGame.h"

#include <string>

// The library photo puzzle (registered as "MGPuzzleLibrary"): the pieces of
// a photograph lie scattered and turned; the left button picks a piece up
// and lays it down, the right button turns the piece in hand by a quarter. A
// piece laid down on its place at its angle locks there; solved when every
// piece is locked.
class MGPuzzle : public PieceGame {
public:
    MGPuzzle(const MiniGameServices& services, std::string mapFile);

    // Every piece glides home and resting pieces turn back upright.
    void Complete() override;

    // The piece in hand; none when nothing is carried.
    const MGPuzzleItem* InHand() const { return dragging_ ? hover_.Get().get() : nullptr; }

private:
    // Every piece to a random place on the table, turned by a random quarter.
    void Start() override;
    void Play(const LogicalMouse& mouse, const LMapNode* picked) override;
    void ForgetBoard() override;
    // The piece in hand follows the mouse, turns on the right button, is
    // pulled home when near it and locks there on the left button, which
    // lays it down either way.
    void Carry(const LogicalMouse& mouse);
    // Hovering, and the left button picking the hovered piece up.
    void Choose(const LMapNode* picked, const LogicalMouse& mouse);
    bool AllLocked() const;

    // The piece under the mouse, and the one carried while dragging.
    HoverPiece hover_;
    bool dragging_ = false;
    int lastMouseX_ = -1;
    int lastMouseY_ = -1;
};
