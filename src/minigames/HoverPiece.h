#pragma once
#include <memory>

class MGPuzzleItem;

// The piece under the mouse: moving onto another one deselects the old and
// selects the new (a locked piece keeps its glow state), leaving deselects.
// A game clears it in its Reset with the pieces.
class HoverPiece {
public:
    // None: the mouse is over no piece.
    void Set(const std::shared_ptr<MGPuzzleItem>& piece);
    void Clear() { Set(nullptr); }
    // Forgets the piece without touching it (its map is gone).
    void Forget() { piece_.reset(); }
    const std::shared_ptr<MGPuzzleItem>& Get() const { return piece_; }

private:
    std::shared_ptr<MGPuzzleItem> piece_;
};
