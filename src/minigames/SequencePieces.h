#pragma once
#include "minigames/SequenceMemory.h"

#include <memory>
#include <vector>

class LMapNode;
class MGPuzzleItem;
struct LogicalMouse;

// The pieces of a sequence game in the order they were made (a piece's
// number is its place here), the one under the mouse, and what the playback
// does to them: a piece shown turns to its back, which plays its sound
// through its flip callback, and glows. The player's press turns the piece
// under the mouse to its back in the same way; the game's flip callback
// tells the two apart by whether the playback runs.
class SequencePieces : public SequenceMemory::Stage {
public:
    void Add(std::shared_ptr<MGPuzzleItem> piece) { pieces_.push_back(std::move(piece)); }
    int Count() const { return int(pieces_.size()); }
    MGPuzzleItem& At(int piece) const { return *pieces_[size_t(piece)]; }
    // The piece's number; -1 when the node is none of them.
    int IndexOf(const LMapNode* node) const;

    // Hovering selects (not during the playback); a left press turns the
    // hovered piece to its back (never during the playback), the release to
    // its front; leaving a piece deselects it and turns it to its front.
    void HandleMouse(const LMapNode* picked, const LogicalMouse& mouse, bool playing);
    void UpdateAll() const;
    // Solved: no piece takes the mouse or changes its glow any more.
    void LockAll(bool lit) const;
    // Every piece gone (the game's map is cleared with them).
    void Clear();

    void QuietAll() override;
    void ShowPiece(int piece) override;
    void HidePiece(int piece) override;

private:
    std::vector<std::shared_ptr<MGPuzzleItem>> pieces_;
    int hover_ = -1;
};
