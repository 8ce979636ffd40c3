#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/ChessBoxRules.h"
#include "minigames/HoverPiece.h"
#include "scene/LMap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

// The chess box: a combination lock of four vertical reels, one per chess
// piece (pawn, knight, queen, rook), each seen through a window of the box;
// the board row above shows the four pieces in random, different columns.
// A left click scrolls the reel under the mouse up a position, a right click
// down; when every reel shows its piece's column the box opens.
//
// Map nodes: the reels "CB_Pawn", "CB_Knight", "CB_Queen", "CB_Rook" (strips
// of ten equal rows), the clues "CB_<piece>_On_Board" and "t_Complete", shown
// when the box opens. A map without one of the reels or clues plays nothing
// (the line names the node); the frame's skip still closes it.
class MGChessBox : public BaseMiniGame {
public:
    MGChessBox(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // Shows the solution (every reel at its column, still), then the frame's
    // completion; the skip comes here too.
    void Complete() override;
    void Reset() override;

    // What tests read: the reels in the order pawn, knight, queen, rook.
    const std::array<std::shared_ptr<MGPuzzleItem>, 4>& GetReels() const { return reels_; }
    const chessbox::Codes& GetCodes() const { return codes_; }
    bool IsPlayable() const { return playable_; }
    const LMap& GetGameMap() const { return map_; }
    // The y of a reel's strip middle at a position.
    float ReelY(int position) const { return base_ + float(position) * rowHeight_; }

private:
    void Load();
    void DrawCode();
    // Draws the reel's strip through one row, or whole (row -1).
    void ShowRow(MGPuzzleItem& reel, int row) const;
    void PlaceAt(MGPuzzleItem& reel, int position) const;
    void MoveReels();
    void ClickReel(MGPuzzleItem& reel, bool left);

    LMap map_;
    std::array<std::shared_ptr<MGPuzzleItem>, 4> reels_;
    std::array<LMapNode*, 4> clues_{};
    LMapNode* completeNode_ = nullptr;
    HoverPiece hover_;
    bool playable_ = false;
    float boardLeft_ = 0.0f;
    float rowHeight_ = 0.0f;
    float base_ = 0.0f;
    chessbox::Codes codes_{};
    bool restore_ = true;
};
