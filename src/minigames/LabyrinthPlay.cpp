/*
 * Drives a stone dragged by the mouse and the chain of segments it leaves behind. Load must
 * succeed before Update does anything; from then on each moving drag step lays out the newest
 * segment, presses buttons, checks the trail and may start another segment. A crossing hands
 * control to Return, which takes the trail apart from its newest end before dragging is possible
 * again. The map holds the segment nodes and trail_ just points at them, so a segment has to leave
 * both together.
 */
#include "minigames/LabyrinthPlay.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Surface.h"
#include "minigames/GameMapLayer.h"
#include "minigames/GameMapTools.h"
#include "minigames/MiniGameSettings.h"
#include "ui/MGPuzzleItem.h"
#include "ui/WidgetBaseOstrel.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// The stone has arrived at a trail corner when this near on both axes.
constexpr float kArrived = 2.0f;

StonePoint Place(const LMapNode& node)
{
    return {node.Sprite().GetPosX(), node.Sprite().GetPosY()};
}

}  // namespace

// The trail as the rules' check sees it: touching means the segment's
// unnamed area meets the stone's.
class LabyrinthPlay::Trail : public TrailView {
public:
    explicit Trail(LabyrinthPlay& play) : play_(play) {}
    std::size_t Count() const override { return play_.trail_.size(); }
    // The unnamed area of the stone is the one Load sets over its whole picture.
    bool TouchesStone(std::size_t segment) const override
    {
        return play_.Touches(*play_.trail_[segment], play_.stone_->node->Sprite(), "");
    }
    StonePoint Start(std::size_t segment) const override { return Place(*play_.trail_[segment]); }
    // The node is removed through the trail's last pointer, so the pop has to come second. Buttons
    // are not touched here; MoveStoneTo recomputes them when the check reports a retrace.
    void DropNewest() override
    {
        play_.map_.RemoveNode(play_.trail_.back());
        play_.trail_.pop_back();
    }

private:
    LabyrinthPlay& play_;
};

LabyrinthPlay::LabyrinthPlay(const MiniGamePlaySetup& setup) : setup_(setup), map_(setup.window.scene) {}

LabyrinthPlay::~LabyrinthPlay() = default;

const LMapNode* LabyrinthPlay::Stone() const
{
    return stone_ ? stone_->node : nullptr;
}

void LabyrinthPlay::Load(const std::string& mapFile)
{
    map_.Load(mapFile);
    AdoptMapOntoLayer(map_, setup_.host.Layer());
    selection_ = nullptr;
    LMapNode* stone = map_.FindNode("WL_Stone");
    mask_ = map_.FindNode("WL_Mask");
    flag_ = map_.FindNode("WL_Flag");
    // Collects every lacking name first, so one log line tells all of them.
    std::string missing;
    for (const auto& [node, name] : {std::pair{stone, "WL_Stone"}, {mask_, "WL_Mask"}, {flag_, "WL_Flag"}})
        if (!node)
            missing += std::string(" ") + name;
    playable_ = missing.empty();
    if (!playable_) {
        DebugLog::Instance()->Printf("%s: cannot start, the map %s lacks%s", kGameName, mapFile.c_str(),
                                     missing.c_str());
        return;
    }

    // Trail and button tests ask for the stone's unnamed area, so it must exist before the first
    // move.
    stone->Sprite().SetCollisionArea("", 0, 0, ImageWidth(*stone), ImageHeight(*stone));
    stone_ = std::make_shared<MGPuzzleItem>(setup_.window, stone, &map_);
    stone_->Init();
    for (LMapNode* node : {mask_, flag_}) {
        node->SetPickable(false);
        node->SetShow(false);
    }
    trail_.clear();
    // Needs stone_ and flag_ in place: the segment is cloned from the flag and laid out by the
    // stone's width.
    AddTrailPoint(StonePlace());

    for (int k = 1; k <= kButtonCount; ++k) {
        const std::string name = "WL_Button_" + std::to_string(k);
        LMapNode* node = map_.FindNode(name);
        // A button the map lacks is left out. Solving compares with buttons_.size(), so the ones
        // found are enough.
        if (!node)
            continue;
        auto piece = std::make_shared<MGPuzzleItem>(setup_.window, node, &map_);
        piece->enabled = false;
        node->SetPickable(false);
        // The pressed picture becomes the back of the button's own piece, and its separate node is
        // hidden.
        if (LMapNode* pressed = map_.FindNode(name + "_Pressed")) {
            piece->backSurface = pressed->GetSurface();
            pressed->SetShow(false);
            pressed->SetPickable(false);
        }
        piece->Init();
        buttons_.push_back({node, piece});
    }
    ReadSettings();
    // The stone's item was made before the settings were read, so its speed is set last.
    stone_->speed = settings_.backSpeed;
}

void LabyrinthPlay::ReadSettings()
{
    const VarDatabase& vars = setup_.window.settings;
    const SettingTable& table = GameSettings(kGameName);
    const auto read = [&](const char* key) { return float(ReadCheckedSetting(vars, kGameName, table, key)); };
    settings_.backSpeed = read("MGWallLabirintBackSpeed");
    settings_.accuracy = read("MGWallLabirintAccuracy");
    settings_.acceleration = read("MGWallLabirintSpeedAcceleration");
    settings_.mouseLimit = read("MGWallLabirintMouseLimit");
    // The setting is in tenths of a pixel: 15 gives a side step of 1.5.
    settings_.sideStep = read("MGWallLabirintPhysCorrection") / 10.0f;
}

StonePoint LabyrinthPlay::StonePlace() const
{
    return Place(*stone_->node);
}

// Without a sprite manager nothing touches, so no button counts as covered.
bool LabyrinthPlay::Touches(const LMapNode& segment, const IND_Entity2d& other, const char* area) const
{
    const IND_Entity2dManager* sprites = setup_.window.scene.engine.Entity2dManager;
    return sprites && sprites->IsCollision(&segment.Sprite(), "", &other, area);
}

void LabyrinthPlay::LayOut(LMapNode& segment, StonePoint toward)
{
    const SegmentShape shape = LayOutSegment(Place(segment), toward, ImageWidth(segment), ImageWidth(*stone_->node));
    IND_Entity2d& sprite = segment.Sprite();
    // The visible height stays between 1 and the picture's own: for a picture 300 high, a length
    // of 0 gives 1 and a length of 450 gives 300.
    sprite.SetRegion(0, 0, ImageWidth(segment), std::max(1, std::min(shape.length, ImageHeight(segment))));
    sprite.SetAngleXYZ(sprite.GetAngleX(), sprite.GetAngleY(), shape.angle);
    sprite.SetTransparency(shape.shown ? 255 : 0);
}

void LabyrinthPlay::AddTrailPoint(StonePoint point)
{
    // The segment being finished gets a collision area as high as its current region, so the area
    // matches the piece of cord laid out so far and not the full picture.
    if (!trail_.empty()) {
        IND_Entity2d& current = trail_.back()->Sprite();
        current.SetCollisionArea("", 0, 0, ImageWidth(*trail_.back()), current.GetRegionHeight());
    }
    LMapNode* segment = WidgetBaseOstrel::CloneNode(*flag_, map_);
    if (!segment)
        return;
    segment->SetPickable(false);
    segment->SetPosition(point.x, point.y, -1);
    // The hot spot at the middle of the top edge makes the segment turn about its start point.
    segment->Sprite().SetHotSpot(0.5f, 0.0f);
    trail_.push_back(segment);
    // The former newest segment now ends exactly at the corner where the new one begins.
    if (trail_.size() > 1)
        LayOut(*trail_[trail_.size() - 2], point);
    LayOut(*segment, point);
    justAdded_ = true;
    RecomputeButtons();
}

// The piece is enabled just for the flip and left disabled afterwards, as Load set it up.
void LabyrinthPlay::Press(Button& button, bool down)
{
    button.piece->enabled = true;
    button.piece->SetFlipped(down);
    button.piece->enabled = false;
}

// Raises every button, then presses those that some segment still covers, so buttons freed by a
// retrace come up. It plays no sound and does not test for the solution; PressUnderStone does
// both.
void LabyrinthPlay::RecomputeButtons()
{
    for (Button& button : buttons_) {
        Press(button, false);
        const bool covered = std::any_of(trail_.begin(), trail_.end(), [&](const LMapNode* segment) {
            return Touches(*segment, button.node->Sprite(), "editor");
        });
        if (covered)
            Press(button, true);
    }
}

int LabyrinthPlay::PressedCount() const
{
    return int(std::count_if(buttons_.begin(), buttons_.end(), [](const Button& b) { return b.piece->flipped; }));
}

// Buttons are numbered from 1 as in the map; a number without a loaded button gives false.
bool LabyrinthPlay::IsPressed(int button) const
{
    for (const Button& b : buttons_)
        if (b.node->GetName() == "WL_Button_" + std::to_string(button))
            return b.piece->flipped;
    return false;
}

void LabyrinthPlay::Fade(int alpha)
{
    PassFadeToNodes(map_, alpha);
}

void LabyrinthPlay::Update(int mouseX, int mouseY)
{
    if (!playable_)
        return;
    CIndieLib& engine = setup_.window.scene.engine;
    IND_Input* input = engine.Input;
    const float seconds = FrameSeconds(engine);
    // Read once for the whole frame: a game completed by the drag below blocks dragging and
    // selecting from the next frame on.
    const bool completed = setup_.host.IsGameCompleted();
    LMapNode* picked = setup_.host.Pick(map_, mouseX, mouseY);

    if (dragging_ && selection_ && !completed) {
        const StonePoint from = StonePlace();
        // The stone covers a share of its distance to the mouse: 0.02 s at acceleration 5 gives
        // 0.1, so 80 pixels ask for a step of 8 before CapStoneStep.
        const float pull = seconds * settings_.acceleration;
        const StonePoint step = CapStoneStep((float(mouseX) - grab_.x - from.x) * pull,
                                             (float(mouseY) - grab_.y - from.y) * pull);
        MoveStoneTo({from.x + step.x, from.y + step.y});
        // Measured from where the stone really ended up, which may be short of the aim when the
        // mask blocks it.
        if (const std::optional<StonePoint> held =
                HoldCursor(StonePlace(), {float(mouseX), float(mouseY)}, settings_.mouseLimit))
            setup_.host.PutMouse(held->x, held->y);
    }
    // Selection is frozen during a drag, so the stone stays held even when the mouse slips off it.
    if (!dragging_ && !completed && !returning_) {
        MGPuzzleItem* piece = picked && stone_ && picked == stone_->node ? stone_.get() : nullptr;
        if (selection_ && selection_ != piece)
            selection_->Deselect();
        selection_ = piece;
        if (selection_) {
            selection_->Select();
            if (input && input->OnMouseButtonPress(IND_MBUTTON_LEFT) && !selection_->locked) {
                dragging_ = true;
                // Keeps the mouse's offset within the stone, so it does not jump on being grabbed:
                // mouse at 110 and stone at 100 give 10, and the first pull is zero.
                grab_ = {float(mouseX) - StonePlace().x, float(mouseY) - StonePlace().y};
                setup_.host.Sound("minigame_select", true);
            }
        }
    }
    // Comes after the press test, so a press and release within one frame leave nothing dragged.
    // It runs after completion too.
    if (input && input->OnMouseButtonRelease(IND_MBUTTON_LEFT))
        dragging_ = false;
    // Sets the stone's target ahead of stone_->Update below. After a crossing in this frame's drag
    // it already runs now.
    if (returning_)
        Return();
    if (setup_.host.DeveloperToggle() && input && input->OnMouseButtonPress(IND_MBUTTON_RIGHT))
        mask_->SetShow(!mask_->IsShown());
    stone_->Update();
    for (Button& button : buttons_)
        button.piece->Update();
}

void LabyrinthPlay::MoveStoneTo(StonePoint aim)
{
    const StonePoint from = StonePlace();
    const MaskLookup mask = [this](float x, float y) {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        // A failed pixel lookup yields a default sample.
        if (!mask_->GetPixel(x, y, r, g, b, a))
            return MaskSample{};
        return MaskSample{r, a};
    };
    const StonePoint to = MoveStone(mask, from, aim, settings_.sideStep);
    stone_->SetPosition(to.x, to.y, 0.0f, -1);
    // A fully blocked step changes no trail, presses nothing and makes no sound.
    if (to.x == from.x && to.y == from.y)
        return;
    // Laid toward the place the stone has just left, so the cord stays one step behind it.
    LayOut(*trail_.back(), from);
    PressUnderStone();
    Trail trail(*this);
    const TrailCheck check = CheckTrail(trail, to, settings_.accuracy, justAdded_);
    if (check.retraced)
        RecomputeButtons();
    // Leaves before the corner test, so the trail gains no segment that Return would have to undo.
    if (check.crossed) {
        Cross();
        return;
    }
    // A corner closes the newest segment and starts the next one there; without one the same
    // segment goes on growing.
    if (const std::optional<StonePoint> corner = TrailCorner(to, from, Place(*trail_.back()), settings_.accuracy))
        AddTrailPoint(*corner);
    setup_.host.Sound("MGWallLabirintMove", false);
}

void LabyrinthPlay::PressUnderStone()
{
    const IND_Entity2dManager* sprites = setup_.window.scene.engine.Entity2dManager;
    if (!sprites)
        return;
    // Buttons already down are skipped, so the sound plays once per press and not on every step
    // across.
    for (Button& button : buttons_)
        if (!button.piece->flipped &&
            sprites->IsCollision(&button.node->Sprite(), "editor", &stone_->node->Sprite(), "")) {
            Press(button, true);
            setup_.host.Sound("MGWallLabirintButtonDown", false);
        }
    if (PressedCount() == int(buttons_.size()) && !setup_.host.IsGameCompleted())
        setup_.host.CompleteGame();
}

// The buttons come up at once, but the trail is kept because Return needs it as the way back.
void LabyrinthPlay::Cross()
{
    setup_.host.RunError();
    dragging_ = false;
    returning_ = true;
    for (Button& button : buttons_)
        if (button.piece->flipped) {
            Press(button, false);
            setup_.host.Sound("MGWallLabirintButtonUp", false);
        }
    setup_.host.Sound("MGWallLabirintCrossPath", false);
}

// Called once a frame while returning. The stone heads for the start of the newest segment, which
// shrinks behind it; on arrival that segment goes and the next frame aims at the one before. With
// three segments the stone visits the starts of the third, second and first.
void LabyrinthPlay::Return()
{
    LMapNode& current = *trail_.back();
    const StonePoint start = Place(current);
    stone_->targetX = start.x;
    stone_->targetY = start.y;
    const StonePoint stone = StonePlace();
    LayOut(current, stone);
    if (std::fabs(stone.x - start.x) > kArrived || std::fabs(stone.y - start.y) > kArrived)
        return;
    // `current` refers to the removed node and must not be used after this.
    map_.RemoveNode(&current);
    trail_.pop_back();
    // The trail must not stay empty, since a move lays out its last segment. The new one starts
    // where the stone stands, up to 2 pixels from the old start on either axis.
    if (trail_.empty()) {
        AddTrailPoint(stone);
        returning_ = false;
    }
}

// Lets go of the items and node pointers before the map is cleared, as they refer to its nodes.
// Update stays idle until the next successful Load, which also reads the settings again.
void LabyrinthPlay::Reset()
{
    buttons_.clear();
    stone_.reset();
    selection_ = nullptr;
    trail_.clear();
    map_.Clear();
    mask_ = flag_ = nullptr;
    dragging_ = returning_ = justAdded_ = false;
    playable_ = false;
}

}  // namespace ostrel
