/*
 * Plays the lock on three tall pictures of stacked rows, sliding each one to bring a row to its
 * window. Flips made in Update lead to ClickLine or ChangeStage, which change lock_, and Update
 * eases the lines toward lock_.positions. Load has to come before any line is placed, because RowY
 * rests on the row height and first row it measures.
 */
#include "minigames/MGIncaMath.h"

#include "core/DebugLog.h"
#include "engine/IND_Surface.h"
#include "minigames/GameMapLayer.h"
#include "minigames/RequiredNodes.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"

#include <algorithm>
#include <utility>

namespace {

using namespace ostrel::incamath;

// The lines ease toward their rows by this fraction of the distance per second.
constexpr float kLineSpeed = 20.0f;
// Update selects a hovered piece only when its kind is below zero, which this value gives the
// arrow buttons.
constexpr int kButtonKind = -1;

int ImageHeight(const MGPuzzleItem& piece)
{
    return piece.frontSurface ? piece.frontSurface->GetHeight() : 0;
}

int ImageWidth(const MGPuzzleItem& piece)
{
    return piece.frontSurface ? piece.frontSurface->GetWidth() : 0;
}

}  // namespace

MGIncaMath::MGIncaMath(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
}

void MGIncaMath::Show()
{
    Reset();
    playable_ = Load();
    completed_ = false;
    if (playable_) {
        SeedRandomStart();
        codes_ = GenerateCodes();
        // Every line starts below its last row and glides up to value 1.
        for (const auto& line : lines_)
            PlaceLine(*line, RowY(kLargest));
        lock_ = {};
        restore_ = true;
        // ChangeStage writes lock_.stage and fills the slots from codes_, so both are renewed
        // before it runs.
        ChangeStage(0);
    }
    BaseMiniGame::Show();
}

bool MGIncaMath::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    RequiredNodes required(map_, kGame);
    std::vector<LMapNode*> lines, buttons, stones;
    required.FindAll({"IM_Numbers_Line_1", "IM_Numbers_Line_2", "IM_Numbers_Line_3"}, lines);
    required.FindAll({"IM_Right", "IM_Left"}, buttons);
    required.FindAll({"t_IM_Stones_Green", "t_IM_Stones_Gold", "t_IM_Stones_Red"}, stones);
    required.FindAll({"IM_Code_TL_1", "IM_Code_TL_2", "IM_Code_TL_3"}, slots_[0]);
    required.FindAll({"IM_Code_TR_1", "IM_Code_TR_2", "IM_Code_TR_3"}, slots_[1]);
    required.FindAll({"IM_Code_B_1", "IM_Code_B_2"}, slots_[2]);
    for (int value = 1; value <= kLargest; ++value)
        digits_.push_back(required.Find("IM_Digit_" + std::to_string(value)));
    // The code below uses these nodes without testing them, so a map lacking one stops here and
    // the game stays unplayable.
    if (!required.AllFound())
        return false;

    for (int stage = 0; stage < kStages; ++stage) {
        lines_[stage] = std::make_shared<MGPuzzleItem>(services_, lines[stage], &map_);
        lines_[stage]->onFlip = [this, stage] { ClickLine(stage); };
    }
    // h_ and r0_ are measured on the first line alone and serve all three, so the pictures must
    // share one height and one vertical place.
    const int height = ImageHeight(*lines_[0]);
    h_ = float(height) / kRows;
    // The picture is centred on its position: half its height up is its top, and half a row down
    // from there the middle of the first row. If h_ were 100, a picture 1000 high at y 600 would
    // give 600 - 500 + 50 = 150.
    r0_ = lines_[0]->node->Sprite().GetPosY() - float(height / 2) + h_ / 2;
    for (const auto& line : lines_)
        SetLineRegion(*line, 0, int(h_));

    right_ = std::make_shared<MGPuzzleItem>(services_, buttons[0], &map_);
    left_ = std::make_shared<MGPuzzleItem>(services_, buttons[1], &map_);
    for (auto* button : {&right_, &left_}) {
        const bool next = button == &right_;
        (*button)->onFlip = [this, next] {
            // The stage is read at the click, so an arrow moves on from whichever stage is then
            // current.
            ChangeStage(next ? NextStage(lock_.stage) : PreviousStage(lock_.stage));
            PlaySound("MGIncaMathClick", true);
        };
        (*button)->kind = kButtonKind;
        // Looked up in the map directly and not through the required nodes, so a button without a
        // pressed picture does not make Load fail.
        if (LMapNode* pressed = map_.FindNode((*button)->node->GetName() + "_pressed")) {
            (*button)->backSurface = pressed->GetSurface();
            pressed->SetPickable(false);
            pressed->SetShow(false);
        }
    }
    pieces_ = {lines_[0], lines_[1], lines_[2], right_, left_};
    for (const auto& piece : pieces_)
        piece->Init();

    // These nodes only lend their pictures to the code slots, so they are neither shown nor picked
    // themselves.
    for (LMapNode* digit : digits_) {
        digit->SetPickable(false);
        digit->SetShow(false);
    }
    for (LMapNode* stone : stones) {
        stone->SetShow(false);
        stones_.push_back(stone);
    }
    return true;
}

void MGIncaMath::SetLineRegion(MGPuzzleItem& line, int top, int height)
{
    line.node->Sprite().SetRegion(0, top, ImageWidth(line), height);
}

void MGIncaMath::PlaceLine(MGPuzzleItem& line, float y)
{
    line.SetPosition(line.node->Sprite().GetPosX(), y, 0.0f, -1);
}

// The stage must lie from 0 to kStages - 1, as it indexes the lines and the equations. All lines
// are disabled before one is enabled, so a single line is active at a time.
void MGIncaMath::ChangeStage(int stage)
{
    lock_.stage = stage;
    for (const auto& line : lines_) {
        line->lit = false;
        line->enabled = false;
    }
    for (size_t i = 0; i < stones_.size(); ++i)
        stones_[i]->SetShow(int(i) == stage);
    lines_[stage]->enabled = true;
    const auto show = [this](LMapNode* slot, int value) {
        // The digits start at value 1, so 4 takes digits_[3]; a value outside the range leaves the
        // slot's picture as it was.
        if (value >= 1 && value <= kLargest)
            slot->Sprite().SetSurface(digits_[value - 1]->GetSurface());
    };
    for (int table = 0; table < 3; ++table) {
        const Equation& e = codes_.tables[table][stage];
        const int values[] = {e.a, e.b, e.c};
        // The third table has two slots, so the loop ends before e.c and the result stays hidden.
        for (size_t slot = 0; slot < slots_[table].size(); ++slot)
            show(slots_[table][slot], values[slot]);
    }
}

void MGIncaMath::ClickLine(int stage)
{
    LineStep step;
    // A click the lock refuses ends here, with no movement and no sound.
    if (!lock_.Click(stage, leftPress_, &step))
        return;
    // With a jumpRow of 0 or more the line is put on that row at once, and Update eases it on from
    // there to its new position.
    if (step.jumpRow >= 0)
        PlaceLine(*lines_[stage], RowY(step.jumpRow));
    if (lock_.Solved(codes_) && !completed_) {
        // Set before Complete so that Update's easing leaves the lines where Complete puts them,
        // and so that the lock completes once.
        completed_ = true;
        Complete();
    }
    PlaySound("MGIncaMathFlip", true);
}

void MGIncaMath::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, map_) || !playable_)
        return;
    // Load cut the lines to the height of one row; the first frame to get this far gives them
    // their whole picture back.
    if (restore_) {
        restore_ = false;
        for (const auto& line : lines_)
            SetLineRegion(*line, 0, ImageHeight(*line));
    }

    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    // Stored before any flip below, because ClickLine reads it to choose the direction.
    leftPress_ = mouse.leftPressed;
    const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
    if (node && !completed_) {
        std::shared_ptr<MGPuzzleItem> piece;
        for (const auto& candidate : pieces_)
            if (candidate->node == node)
                piece = candidate;
        // The piece is empty when the node belongs to none of them, and the old hover is then
        // dropped just as for a change of piece.
        if (piece != hover_) {
            if (hover_) {
                hover_->Deselect();
                hover_->SetFlipped(false);
            }
            hover_ = piece;
            if (hover_ && hover_->kind < 0)
                hover_->Select();
        }
        // A quick click presses and releases in one frame: the piece turns
        // to its back (its click) and at once to its front again, ready for
        // the next press.
        if (hover_ && (mouse.leftPressed || mouse.rightPressed))
            hover_->SetFlipped(true);
        if (hover_ && (mouse.leftReleased || mouse.rightReleased))
            hover_->SetFlipped(false);
    } else if (hover_) {
        // Left with no node under the mouse (a line glides away under a held
        // button): turned to its front, or the next press would find it
        // turned already and do nothing.
        hover_->Deselect();
        hover_->SetFlipped(false);
        hover_.reset();
    }

    // Lines 1, 3, 2 ease toward their rows; a completed lock holds them still.
    const float step = std::min(1.0f, FrameSeconds() * kLineSpeed);
    for (int stage : {0, 2, 1}) {
        if (completed_)
            break;
        MGPuzzleItem& line = *lines_[stage];
        const float y = line.node->Sprite().GetPosY();
        PlaceLine(line, y - (y - RowY(lock_.positions[stage])) * step);
    }
    for (const auto& piece : pieces_)
        piece->Update();
}

void MGIncaMath::Complete()
{
    // Each line keeps showing its row in its window: the one row drawn alone
    // is centred where the window is, the line's place in the map.
    for (int stage = 0; playable_ && stage < kStages; ++stage) {
        MGPuzzleItem& line = *lines_[stage];
        line.enabled = false;
        // A larger position sets the line lower and so shows a row nearer the picture's top:
        // position kLargest crops from 0, position kLargest - 2 from two rows down.
        SetLineRegion(line, int((kLargest - lock_.positions[stage]) * h_), int(h_));
        PlaceLine(line, line.homeY);
    }
    PlaySound("MGIncaMathOpen", false);
    BaseMiniGame::Complete();
}

void MGIncaMath::Reset()
{
    hover_.reset();
    pieces_.clear();
    for (auto& line : lines_)
        line.reset();
    left_.reset();
    right_.reset();
    slots_ = {};
    // Load appends to the digits and stones, so without this a second Show would add to the old
    // nodes of a cleared map.
    digits_.clear();
    stones_.clear();
    map_.Clear();
    playable_ = false;
}
