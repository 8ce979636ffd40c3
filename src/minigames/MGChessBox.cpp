/*
 * Runs a lock of four reels that scroll behind windows. Show loads the map and draws a new code,
 * Update turns clicks into target positions and eases the strips towards them, and Complete puts
 * the solution on display. A reel's kind holds its target position, and ReelY turns a position
 * into the y of the strip's middle, so a reel may still be moving when its position already
 * counts. The reels and clues point into the map, and playable_ tells whether they were found.
 */
#include "minigames/MGChessBox.h"

#include "minigames/GameMapLayer.h"
#include "minigames/GameMapTools.h"
#include "minigames/RequiredNodes.h"
#include "os/Random.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <algorithm>
#include <utility>

namespace {

using chessbox::Reel;

// Share of the distance to its position a reel closes per second.
constexpr float kReelSpeed = 20.0f;

// Both lists must keep the order of the Reel values, which index the nodes found by these names.
const char* const kReelNames[] = {"CB_Pawn", "CB_Knight", "CB_Queen", "CB_Rook"};
const char* const kClueNames[] = {"CB_Pawn_On_Board", "CB_Knight_On_Board", "CB_Queen_On_Board",
                                  "CB_Rook_On_Board"};
// The solution is shown, and the clues are placed, in the order the codes
// were drawn.
const Reel kDrawOrder[] = {chessbox::kPawn, chessbox::kQueen, chessbox::kRook, chessbox::kKnight};

}  // namespace

MGChessBox::MGChessBox(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
}

void MGChessBox::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    RequiredNodes required(map_, GetName());
    std::vector<LMapNode*> reels;
    std::vector<LMapNode*> clues;
    const bool reelsFound = required.FindAll({kReelNames[0], kReelNames[1], kReelNames[2], kReelNames[3]}, reels);
    const bool cluesFound = required.FindAll({kClueNames[0], kClueNames[1], kClueNames[2], kClueNames[3]}, clues);
    // Both searches have run by now, so a missing reel does not keep the clues from being looked
    // up.
    playable_ = reelsFound && cluesFound;
    completeNode_ = map_.FindNode("t_Complete");
    if (completeNode_)
        completeNode_->SetShow(false);
    if (!playable_)
        return;

    for (int reel = 0; reel < 4; ++reel) {
        reels_[reel] = std::make_shared<MGPuzzleItem>(Services(), reels[reel], &map_);
        clues_[reel] = clues[reel];
    }
    // A reel stands by its strip's middle; the rook's place in the map is the
    // middle of the row the reels show first.
    const LMapNode& rook = *reels[chessbox::kRook];
    // For example, a strip 400 pixels high with ten positions has rows of 40 pixels.
    rowHeight_ = float(ostrel::ImageHeight(rook) / chessbox::kPositions);
    // The y of a strip's middle at position 0. With the rook at 300 and a pawn strip of 400 this
    // is 300 - 200 + 20 = 120, and position 3 then lies at 240.
    base_ = rook.Sprite().GetPosY() - float(ostrel::ImageHeight(*reels[chessbox::kPawn]) / 2) + rowHeight_ / 2.0f;
    for (const std::shared_ptr<MGPuzzleItem>& reel : reels_) {
        reel->Init();
        // One row is shown until the first frame of play, when Update restores the whole strip.
        ShowRow(*reel, 0);
    }
    hover_.Forget();
    // Read before DrawCode moves the clues: the pawn's place in the map marks the left column.
    boardLeft_ = clues_[chessbox::kPawn]->Sprite().GetPosX();
}

void MGChessBox::ShowRow(MGPuzzleItem& reel, int row) const
{
    IND_Entity2d& sprite = reel.node->Sprite();
    const int width = ostrel::ImageWidth(*reel.node);
    const int height = ostrel::ImageHeight(*reel.node);
    if (row < 0) {
        sprite.SetRegion(0, 0, width, height);
        sprite.SetHotSpot(0.5f, 0.5f);
        return;
    }
    // With a 400 pixel strip and 40 pixel rows, row 3 is cut from y 120 and the hot spot lies 200
    // / 40 = 5 row heights down. A row height of 0 takes the middle instead of dividing by it.
    const int rowHeight = int(rowHeight_);
    sprite.SetRegion(0, int(float(row) * rowHeight_), width, rowHeight);
    // The hot spot is a share of the drawn rectangle: a row drawn alone is
    // hung from the strip's middle, so that it stands where the strip's top
    // row does, in the window.
    sprite.SetHotSpot(0.5f, rowHeight > 0 ? float(height) / 2.0f / float(rowHeight) : 0.5f);
}

void MGChessBox::PlaceAt(MGPuzzleItem& reel, int position) const
{
    // Moves the reel at once, where MoveReels eases it.
    reel.SetPosition(reel.node->Sprite().GetPosX(), ReelY(position), 0.0f, -1);
}

void MGChessBox::DrawCode()
{
    SeedRandomStart();
    codes_ = chessbox::DrawCodes([] { return os::Rand(); });
    for (int draw = 0; draw < 4; ++draw) {
        // The codes are in draw order, not in Reel order, so the clue is found through kDrawOrder.
        // Code 3 with a clue 60 pixels wide puts it 180 pixels right of the left column.
        LMapNode& clue = *clues_[kDrawOrder[draw]];
        clue.SetPosition(boardLeft_ + float(codes_[draw] * ostrel::ImageWidth(clue)), clue.Sprite().GetPosY(), -1);
    }
    for (const std::shared_ptr<MGPuzzleItem>& reel : reels_) {
        PlaceAt(*reel, chessbox::kStartPosition);
        // The target equals the place just set, so MoveReels has no distance to close.
        reel->kind = chessbox::kStartPosition;
    }
}

void MGChessBox::Show()
{
    Reset();
    Load();
    completed_ = false;
    restore_ = true;
    if (playable_)
        DrawCode();
    BaseMiniGame::Show();
}

void MGChessBox::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, map_) || !playable_)
        return;
    if (restore_) {
        // Done once per Show. A reel disabled by Complete, as after an early skip, keeps its
        // single solution row.
        restore_ = false;
        for (const std::shared_ptr<MGPuzzleItem>& reel : reels_)
            if (reel->enabled)
                ShowRow(*reel, -1);
    }
    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    // Once completed nothing is picked, which clears the hover and ignores clicks.
    const LMapNode* picked = completed_ ? nullptr : PickNode(map_, mouse.x, mouse.y);
    std::shared_ptr<MGPuzzleItem> hovered;
    for (const std::shared_ptr<MGPuzzleItem>& reel : reels_)
        if (picked && reel->node == picked)
            hovered = reel;
    hover_.Set(hovered);
    if (hovered && (mouse.leftPressed || mouse.rightPressed))
        ClickReel(*hovered, mouse.leftPressed);
    MoveReels();
    for (const std::shared_ptr<MGPuzzleItem>& reel : reels_)
        reel->Update();
}

void MGChessBox::ClickReel(MGPuzzleItem& reel, bool left)
{
    const chessbox::ReelStep step = chessbox::StepReel(reel.kind, left);
    // On a jump the strip is first put at jumpTo; MoveReels then eases it from there to the new
    // position.
    if (step.jumped)
        PlaceAt(reel, step.jumpTo);
    reel.kind = step.position;
    std::array<int, 4> positions{};
    for (int index = 0; index < 4; ++index)
        positions[index] = reels_[index]->kind;
    // The targets are compared, so the box opens on the click and does not wait for the scrolling
    // to end.
    if (chessbox::IsOpen(positions, codes_) && !completed_) {
        completed_ = true;
        Complete();
    }
    PlaySound("MGChessBoxFlip", true);
}

void MGChessBox::MoveReels()
{
    // A slow frame lands the reel on its row instead of overshooting it.
    const float share = std::min(FrameSeconds() * kReelSpeed, 1.0f);
    // A frame of 0.01 seconds gives a share of 0.2: a reel 40 pixels away moves 8, and the next
    // such frame closes 0.2 of the 32 left.
    for (const std::shared_ptr<MGPuzzleItem>& reel : reels_) {
        const float y = reel->node->Sprite().GetPosY();
        reel->SetPosition(reel->node->Sprite().GetPosX(), y - (y - ReelY(reel->kind)) * share, 0.0f, -1);
    }
}

void MGChessBox::Complete()
{
    if (playable_) {
        if (completeNode_)
            completeNode_->SetShow(true);
        for (Reel reel : kDrawOrder) {
            MGPuzzleItem& piece = *reels_[reel];
            const int position = chessbox::PositionOfColumn(chessbox::CodeOfReel(codes_, reel));
            piece.enabled = false;
            // At the start position the top row is in the window, and each position less brings in
            // the next row: three less shows row 3. That row is cut out alone and hung at the
            // start place.
            ShowRow(piece, chessbox::kStartPosition - position);
            PlaceAt(piece, chessbox::kStartPosition);
            // Without this MoveReels would pull the reel back towards its last clicked position.
            piece.kind = chessbox::kStartPosition;
        }
        PlaySound("MGChessBoxOpen", false);
    }
    BaseMiniGame::Complete();
}

void MGChessBox::Reset()
{
    hover_.Forget();
    // The pieces hold nodes of the map, so they go before it is cleared.
    for (std::shared_ptr<MGPuzzleItem>& reel : reels_)
        reel.reset();
    clues_.fill(nullptr);
    completeNode_ = nullptr;
    playable_ = false;
    map_.Clear();
}
