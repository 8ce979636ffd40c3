/*
 * Keeps the pieces, tracks the hovered one and carries out what the playback asks. Pieces are
 * addressed by index without a range check, so hover_ must be -1 or a valid place in pieces_.
 * Turning a piece to its back can call into the game, which may clear pieces_ meanwhile.
 */
#include "minigames/SequencePieces.h"

#include "minigames/LogicalMouse.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

int SequencePieces::IndexOf(const LMapNode* node) const
{
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i]->node == node)
            return int(i);
    return -1;
}

void SequencePieces::HandleMouse(const LMapNode* picked, const LogicalMouse& mouse, bool playing)
{
    if (!picked) {
        if (hover_ >= 0) {
            pieces_[size_t(hover_)]->Deselect();
            pieces_[size_t(hover_)]->SetFlipped(false);
            hover_ = -1;
        }
        return;
    }
    // This is -1 when the picked node belongs to no piece; the old piece is then left as if the
    // mouse had moved off everything.
    const int found = IndexOf(picked);
    if (found != hover_) {
        if (hover_ >= 0) {
            pieces_[size_t(hover_)]->Deselect();
            pieces_[size_t(hover_)]->SetFlipped(false);
        }
        // Recorded during the playback too, so a press after it still reaches the piece under the
        // mouse.
        hover_ = found;
        if (hover_ >= 0 && !playing)
            pieces_[size_t(hover_)]->Select();
    }
    if (hover_ < 0)
        return;
    // Held here: the flip callback may run a script that closes the game,
    // whose reset lets go of every piece.
    const std::shared_ptr<MGPuzzleItem> piece = pieces_[size_t(hover_)];
    if (mouse.leftPressed && !playing)
        piece->SetFlipped(true);
    // A release counts during the playback as well, and a press and release in one frame turn the
    // piece over and back.
    if (mouse.leftReleased)
        piece->SetFlipped(false);
}

void SequencePieces::UpdateAll() const
{
    for (const auto& piece : pieces_)
        piece->Update();
}

void SequencePieces::LockAll(bool lit) const
{
    for (const auto& piece : pieces_) {
        piece->Deselect();
        piece->node->SetPickable(false);
        piece->locked = true;
        // The glow is only ever switched on here; without lit the flag stays as it was.
        if (lit)
            piece->lit = true;
    }
}

void SequencePieces::Clear()
{
    pieces_.clear();
    // HandleMouse would index the emptied list if the old hover stayed.
    hover_ = -1;
}

void SequencePieces::QuietAll()
{
    for (const auto& piece : pieces_) {
        piece->Deselect();
        piece->lit = false;
    }
}

void SequencePieces::ShowPiece(int piece)
{
    // The shared pointer keeps the piece alive through the flip callback, so Select still has an
    // object if the callback cleared the list.
    const std::shared_ptr<MGPuzzleItem> shown = pieces_[size_t(piece)];
    shown->SetFlipped(true);
    shown->Select();
}

void SequencePieces::HidePiece(int piece)
{
    pieces_[size_t(piece)]->SetFlipped(false);
    pieces_[size_t(piece)]->Deselect();
}
