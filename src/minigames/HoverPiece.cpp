/*
 * Swaps the selected piece, sharing ownership of the current one until it is replaced.
 */
#include "minigames/HoverPiece.h"

#include "ui/MGPuzzleItem.h"

void HoverPiece::Set(const std::shared_ptr<MGPuzzleItem>& piece)
{
    if (piece == piece_)
        return;
    if (piece_)
        piece_->Deselect();
    piece_ = piece;
    if (piece_)
        piece_->Select();
}
