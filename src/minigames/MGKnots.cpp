/*
 * Runs a puzzle in which knots are dragged about until the ropes between them no longer cross.
 * Load clones the knots and ropes from template nodes in the map, and Show may then scatter the
 * knots. From there Update moves the dragged knot and calls UpdateRopeState, which lays the ropes
 * out again, marks the crossed ones and stores the verdict in crossing_. Ropes refer to knots by
 * index, so the order of knots_ must not change while ropes_ is filled.
 */
#include "minigames/MGKnots.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Surface.h"
#include "minigames/GameMapLayer.h"
#include "minigames/RequiredNodes.h"
#include "minigames/MiniGameSettings.h"
#include "scene/LMapNode.h"
#include "ui/MGPuzzleItem.h"
#include "ui/WidgetBaseOstrel.h"

#include <cmath>
#include <utility>

namespace {

using namespace ostrel::knots;

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

}  // namespace

MGKnots::MGKnots(const MiniGameServices& services, std::string mapFile)
    : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
{
}

void MGKnots::Show()
{
    Reset();
    // Reset has to come first, because Load appends to knots_ and ropes_. If Load fails, the game
    // is still shown, but Update stops after its common frame work and no knot can be moved.
    playable_ = Load();
    completed_ = false;
    if (playable_) {
        SeedRandomStart();
        if (random_ > 0)
            for (const auto& knot : knots_) {
                const Point p = RandomPosition(border_);
                knot->SetPosition(p.x, p.y, 0.0f, -1);
            }
        // Load laid the ropes out for the circle, so they have to follow the knots to their random
        // places before the first frame.
        UpdateRopeState();
    }
    BaseMiniGame::Show();
}

bool MGKnots::Load()
{
    map_.Load(GetMapFile());
    AdoptMapOntoLayer(map_, GetLayer());
    const VarDatabase& settings = services_.settings;
    const SettingTable& table = GameSettings(kGame);
    border_ = ReadCheckedSetting(settings, kGame, table, "MGKnotsBorder");
    const int count = ReadCheckedSetting(settings, kGame, table, "MGKnotsCount");
    random_ = ReadCheckedSetting(settings, kGame, table, "MGKnotsRandom");
    const float radius = float(ReadCheckedSetting(settings, kGame, table, "MGKnotsRadius"));

    RequiredNodes required(map_, kGame);
    std::vector<LMapNode*> templates;
    if (!required.FindAll({"KR_Knot", "KR_Knot_Cross", "KR_Rope", "KR_Rope_Cross"}, templates))
        return false;
    LMapNode& knotNode = *templates[0];
    LMapNode& ropeNode = *templates[2];
    IND_Surface* knotBack = templates[1]->GetSurface();
    IND_Surface* ropeBack = templates[3]->GetSurface();
    knotNode.SetShow(false);
    templates[1]->SetShow(false);

    // The knots in the order they are made: the rope pattern follows it.
    for (int i = 0; i < count; ++i) {
        LMapNode* copy = ostrel::WidgetBaseOstrel::CloneNode(knotNode, map_);
        if (!copy)
            return false;
        auto knot = std::make_shared<MGPuzzleItem>(services_, copy, &map_);
        knot->backSurface = knotBack;
        const Point p = CirclePosition(i, count, radius);
        knot->SetPosition(p.x, p.y, 0.0f, -1);
        knot->Init();
        knots_.push_back(knot);
    }
    for (const auto& [from, to] : RopePattern(count)) {
        LMapNode* copy = ostrel::WidgetBaseOstrel::CloneNode(ropeNode, map_);
        if (!copy)
            return false;
        copy->SetPickable(false);
        // The pivot is the middle of the top edge, so a rope hangs from its first knot and LayOut
        // can reach the second one by length and angle alone.
        copy->Sprite().SetHotSpot(0.5f, 0.0f);
        auto rope = std::make_shared<MGPuzzleItem>(services_, copy, &map_);
        rope->backSurface = ropeBack;
        rope->Init();
        ropes_.push_back({rope, from, to});
        LayOut(ropes_.back());
    }
    UpdateRopeState();
    ropeNode.SetShow(false);
    templates[3]->SetShow(false);
    return true;
}

Point MGKnots::Place(int knot) const
{
    return {knots_[knot]->targetX, knots_[knot]->targetY};
}

// Works from the knots' target positions. The rope starts at knot a, its picture is cut to the
// distance between the knots, and it is turned towards b.
void MGKnots::LayOut(const Rope& record)
{
    MGPuzzleItem& rope = *record.rope;
    const Point a = Place(record.from), b = Place(record.to);
    rope.SetPosition(a.x, a.y, 0.0f, -1);
    const int width = rope.frontSurface ? rope.frontSurface->GetWidth() : 0;
    rope.node->Sprite().SetRegion(0, 0, width, int(std::hypot(a.x - b.x, a.y - b.y) + 1));
    // Zero degrees hangs straight down, as y grows downwards. From (100,100) to (100,300) the
    // length is 201 and the angle 0; from (100,100) to (300,100) it is atan2(-200, 0), or -90
    // degrees, which points right.
    const float angle = float(std::atan2(a.x - b.x, b.y - a.y) * kDegreesPerRadian);
    rope.targetAngle = angle;
    IND_Entity2d& sprite = rope.node->Sprite();
    // Sprite and overlay get the angle directly as well as through targetAngle, so the rope keeps
    // up with a dragged knot instead of turning towards it later.
    sprite.SetAngleXYZ(sprite.GetAngleX(), sprite.GetAngleY(), angle);
    rope.overlay.SetAngleXYZ(rope.overlay.GetAngleX(), rope.overlay.GetAngleY(), angle);
    rope.Update();
}

// Works in two passes: the first clears the flipped state and gathers the geometry, the second
// flips what crosses. Knots are shared between ropes, so clearing and flipping in one pass would
// let a later rope wipe the mark an earlier one had set.
void MGKnots::UpdateRopeState()
{
    std::vector<ostrel::knots::Rope> geometry;
    for (const Rope& record : ropes_) {
        LayOut(record);
        record.rope->SetFlipped(false);
        knots_[record.from]->SetFlipped(false);
        knots_[record.to]->SetFlipped(false);
        // One entry per rope, in the order of ropes_, so the index pairs returned by Crossings can
        // be used on ropes_ directly.
        geometry.push_back({record.from, record.to, Place(record.from), Place(record.to)});
    }
    const auto crossings = Crossings(geometry);
    crossing_ = !crossings.empty();
    for (const auto& [i, j] : crossings)
        for (int r : {j, i}) {
            ropes_[r].rope->SetFlipped(true);
            knots_[ropes_[r].from]->SetFlipped(true);
            knots_[ropes_[r].to]->SetFlipped(true);
        }
}

void MGKnots::Update(int mouseX, int mouseY, int flag)
{
    if (!UpdateFrame(mouseX, mouseY, flag, map_) || !playable_)
        return;

    const LogicalMouse mouse = Mouse(mouseX, mouseY);
    const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
    if (dragging_ && selection_) {
        const IND_Entity2d& sprite = selection_->node->Sprite();
        // The knot moves by the mouse's step since the last frame, not to the mouse itself, so it
        // keeps the offset at which it was grabbed.
        const Point p = ClampToBorder({sprite.GetPosX() + float(mouse.x - lastX_), sprite.GetPosY() + float(mouse.y - lastY_)},
                                      border_);
        selection_->SetPosition(p.x, p.y, 0.0f, -1);
        UpdateRopeState();
    }
    // The hover choice is frozen during a drag; otherwise passing over another knot would swap the
    // one in hand.
    if (!dragging_ && !completed_) {
        std::shared_ptr<MGPuzzleItem> knot;
        for (const auto& candidate : knots_)
            if (node && candidate->node == node)
                knot = candidate;
        if (knot != selection_) {
            if (selection_)
                selection_->Deselect();
            selection_ = knot;
            if (selection_)
                selection_->Select();
        }
        if (selection_ && mouse.leftPressed && !selection_->locked) {
            dragging_ = true;
            PlaySound("MGKnotsSelect", false);
        }
    }
    if (mouse.leftReleased) {
        dragging_ = false;
        // crossing_ was refreshed above if a knot moved in this frame, so the release is judged on
        // the final layout. Letting go is what ends the game: a layout without crossings in
        // mid-drag does not.
        if (!crossing_ && !completed_) {
            if (selection_)
                selection_->Deselect();
            completed_ = true;
            Complete();
        }
    }
    // Stored outside a drag too, so that the first step of a new drag covers one frame and the
    // knot does not jump.
    lastX_ = mouse.x;
    lastY_ = mouse.y;
    for (const auto& knot : knots_)
        knot->Update();
}

void MGKnots::Reset()
{
    // Items and ropes are dropped before the map is cleared, since they point to its nodes.
    selection_.reset();
    dragging_ = false;
    ropes_.clear();
    knots_.clear();
    map_.Clear();
    crossing_ = false;
    playable_ = false;
}
