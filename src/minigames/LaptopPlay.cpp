/*
 * Runs a catching game over a loaded map: Load finds the nodes and reads the settings, Show draws
 * the password row, and Update then advances the slider, hook and reels once a frame. The hook
 * rests, drops or rises, and dropping_ and rising_ are never both set. A symbol passes from a
 * reel's list to caught_ and is removed from the map when the hook is back up. The lists and node
 * members are plain pointers into map_, so whatever removes a node must also forget its pointer.
 * Load appends to its lists, so Reset has to come before another Load.
 */
#include "minigames/LaptopPlay.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "minigames/GameMapLayer.h"
#include "minigames/GameMapTools.h"
#include "minigames/MiniGameSettings.h"
#include "minigames/LaptopRules.h"
#include "os/Random.h"
#include "ui/WidgetBaseOstrel.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

const char* const kReelNodes[LaptopPlay::kReelCount] = {"LP_Button_Reel_1", "LP_Button_Reel_2", "LP_Button_Reel_3",
                                                         "LP_Button_Reel_4"};
const char* const kReelSpeedKeys[LaptopPlay::kReelCount] = {"MGLaptopReel1Speed", "MGLaptopReel2Speed",
                                                             "MGLaptopReel3Speed", "MGLaptopReel4Speed"};
// Templates are the nodes whose names have exactly this many characters.
constexpr std::size_t kTemplateNameLength = 4;
// A marked slot is half transparent.
constexpr int kMarkedTransparency = 128;
// Within this many pixels of the mouse the slider jumps onto it.
constexpr float kSliderSnap = 2.0f;

}  // namespace

LaptopPlay::LaptopPlay(const MiniGamePlaySetup& setup) : setup_(setup), map_(setup.window.scene) {}

LaptopPlay::~LaptopPlay() = default;

void LaptopPlay::Load(const std::string& mapFile)
{
    map_.Load(mapFile);
    AdoptMapOntoLayer(map_, setup_.host.Layer());
    // Only the height of a reel node is kept; symbols are later placed at that y. A node the map
    // lacks adds no reel.
    for (const char* name : kReelNodes)
        if (const LMapNode* node = map_.FindNode(name)) {
            Reel reel;
            reel.y = node->Sprite().GetPosY();
            reels_.push_back(reel);
        }
    // Templates serve as sources of copies, names and widths, so the originals are hidden.
    for (const auto& node : map_.GetLayer(0))
        if (node->GetName().size() == kTemplateNameLength) {
            templates_.push_back(node.get());
            node->SetShow(false);
        }
    field_ = map_.FindNode("LP_Field");
    slider_ = map_.FindNode("LP_Slider");
    sliderReel_ = map_.FindNode("LP_Slider_Reel");
    hook_ = map_.FindNode("LP_Capture");
    line_ = map_.FindNode("LP_Line");
    passwordNode_ = map_.FindNode("LP_Password");

    // Every lacking node is gathered before giving up, so one log line names them all.
    std::string missing;
    for (const auto& [node, name] : {std::pair{field_, "LP_Field"}, {slider_, "LP_Slider"}, {sliderReel_, "LP_Slider_Reel"},
                                     {hook_, "LP_Capture"}, {line_, "LP_Line"}, {passwordNode_, "LP_Password"}})
        if (!node)
            missing += std::string(" ") + name;
    if (reels_.empty())
        missing += " LP_Button_Reel_1..4";
    if (templates_.empty())
        missing += " symbol templates (names of four characters)";
    playable_ = missing.empty();
    if (!playable_) {
        DebugLog::Instance()->Printf("%s: cannot start, the map %s lacks%s", kGameName, mapFile.c_str(),
                                     missing.c_str());
        return;
    }

    IND_Entity2d& hook = hook_->Sprite();
    // The hook is placed by the middle of its bottom edge, so hookY_ is the height of its tip and
    // a caught symbol can hang right below it.
    hook.SetHotSpot(0.5f, 1.0f);
    hookY_ = slider_->Sprite().GetPosY();
    hook_->SetPosition(slider_->Sprite().GetPosX(), hookY_, -1);
    // CatchTest looks for this area by name, so the two names must stay the same.
    hook.SetCollisionArea("capture", 0, 0, ImageWidth(*hook_), ImageHeight(*hook_));
    line_->Sprite().SetHotSpot(0.5f, 0.0f);
    line_->SetPosition(hook.GetPosX(), hook.GetPosY(), -1);
    line_->Sprite().SetRegion(0, 0, ImageWidth(*line_), 1);
    // The field's position is taken as its centre. Half the width is an integer division: a field
    // 801 wide reaches 400 to each side.
    fieldLeft_ = field_->Sprite().GetPosX() - float(ImageWidth(*field_) / 2);
    fieldRight_ = field_->Sprite().GetPosX() + float(ImageWidth(*field_) / 2);
    // Comes last because it needs the templates to limit the slot count and the reels to receive
    // their speeds.
    ReadSettings();
}

void LaptopPlay::ReadSettings()
{
    VarDatabase& vars = setup_.window.settings;
    const SettingTable& table = GameSettings(kGameName);
    const auto read = [&](const char* key) { return ReadCheckedSetting(vars, kGameName, table, key); };
    const int wanted = read("MGLaptopTargetCount");
    std::vector<std::string> names;
    for (const LMapNode* node : templates_)
        names.push_back(node->GetName());
    // The row cannot ask for more symbols than there are distinct template names, so a larger
    // setting is lowered and logged.
    settings_.targetCount = PasswordSlotCount(wanted, names);
    if (settings_.targetCount < wanted)
        DebugLog::Instance()->Warning(std::string(kGameName) + ": setting \"MGLaptopTargetCount\" = " +
                                      std::to_string(wanted) + " asks for more symbols than the map's " +
                                      std::to_string(settings_.targetCount) + "; using " +
                                      std::to_string(settings_.targetCount));
    settings_.dropSpeed = float(read("MGLaptopDropSpeed"));
    settings_.dragSpeed = float(read("MGLaptopDragSpeed"));
    settings_.sliderSpeed = float(read("MGLaptopSliderSpeed"));
    for (std::size_t k = 0; k < reels_.size(); ++k)
        reels_[k].speed = float(read(kReelSpeedKeys[k]));
    settings_.respawnMinMs = read("MGLaptopItemsRespMinTime");
    settings_.respawnMaxMs = read("MGLaptopItemsRespMaxTime");
    // The delay is a remainder by max minus min, so equal values would divide by zero. The warning
    // is written before the values are replaced, to show the rejected pair.
    if (settings_.respawnMaxMs <= settings_.respawnMinMs) {
        // Both go back: the least delay alone may be what is wrong.
        const int min = table.Rule("MGLaptopItemsRespMinTime").fallback;
        const int max = table.Rule("MGLaptopItemsRespMaxTime").fallback;
        DebugLog::Instance()->Warning(std::string(kGameName) + ": setting \"MGLaptopItemsRespMaxTime\" = " +
                                      std::to_string(settings_.respawnMaxMs) +
                                      " is not above \"MGLaptopItemsRespMinTime\" = " +
                                      std::to_string(settings_.respawnMinMs) + "; using " + std::to_string(min) +
                                      " and " + std::to_string(max));
        settings_.respawnMinMs = min;
        settings_.respawnMaxMs = max;
    }
    settings_.targetPercent = read("MGLaptopItemsTargetPercent");
}

void LaptopPlay::Show()
{
    if (!playable_)
        return;
    MakePasswordRow();
    // The effect is copied once and kept for later calls; if the copy failed, the next Show tries
    // again.
    if (!movementEffect_) {
        movementEffect_ = CopyRoomParticle(setup_.host.RoomMap(), map_, "LP_Movement_part", setup_.host.Layer(), kGameName);
        if (movementEffect_)
            movementEffect_->SetPosition(0.0f, 0.0f, -1);
    }
}

void LaptopPlay::MakePasswordRow()
{
    // Slots of an earlier row are removed from the map first, so calling Show again replaces the
    // row instead of stacking a second one on it.
    for (LMapNode* slot : password_)
        map_.RemoveNode(slot);
    password_.clear();
    std::vector<std::string> names;
    for (const LMapNode* node : templates_)
        names.push_back(node->GetName());
    const std::vector<std::size_t> drawn = DrawPassword(names, settings_.targetCount, os::Rand);
    std::vector<int> widths;
    for (std::size_t index : drawn)
        widths.push_back(ImageWidth(*templates_[index]));
    const std::vector<float> xs = PasswordSlotXs(passwordNode_->Sprite().GetPosX(), widths);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        LMapNode* slot = WidgetBaseOstrel::CloneNode(*templates_[drawn[k]], map_);
        // A failed copy leaves its place empty and shortens password_. Sizing marked_ from
        // password_ afterwards keeps the two lists matched index by index.
        if (!slot)
            continue;
        slot->SetPosition(xs[k], passwordNode_->Sprite().GetPosY(), -1);
        password_.push_back(slot);
    }
    marked_.assign(password_.size(), false);
}

void LaptopPlay::Fade(int alpha)
{
    PassFadeToNodes(map_, alpha);
}

void LaptopPlay::Update(int mouseX, int /*mouseY*/)
{
    if (!playable_)
        return;
    CIndieLib& engine = setup_.window.scene.engine;
    const float seconds = FrameSeconds(engine);
    // Without a cursor or an entity manager the player has no control, but a hook already moving
    // and the reels still go on.
    const IND_Entity2d* cursor = setup_.host.PlayCursor();
    const bool overField = cursor && engine.Entity2dManager &&
                           engine.Entity2dManager->IsCollision(&field_->Sprite(), "editor", cursor, "cursorPlay");
    if (overField && !setup_.host.IsGameCompleted()) {
        // The slider stands still while the hook is out, since hook and line take their x from it.
        if (!dropping_ && !rising_) {
            // With sliderSpeed 10 and a frame of 0.02 seconds the slider covers a fifth of the
            // gap: from 100 towards 200 it goes to 120.
            const float x = slider_->Sprite().GetPosX();
            const float mouse = float(mouseX);
            // The easing factor is capped at 1, so a slow frame lands on the mouse.
            MoveSlider(std::fabs(x - mouse) > kSliderSnap
                           ? x + (mouse - x) * std::min(1.0f, settings_.sliderSpeed * seconds)
                           : mouse);
        }
        // A press starts the drop in this same frame, as the block below runs next. Presses while
        // the hook rises are ignored.
        if (engine.Input && engine.Input->OnMouseButtonPress(IND_MBUTTON_LEFT) && !rising_)
            dropping_ = true;
    }

    if (dropping_) {
        hookY_ += settings_.dropSpeed * seconds;
        // The hook sprite moves only in LayOutLine below, so the test sees it where the last
        // layout put it. From the lowest reel down nothing is tested and the hook turns back
        // empty.
        const bool caught = hookY_ < LowestReelY() && CatchTest();
        if (caught || hookY_ >= LowestReelY()) {
            dropping_ = false;
            rising_ = true;
        }
        LayOutLine(hookY_);
        setup_.host.Sound("MGLaptopDrop", false);
    }
    if (rising_) {
        hookY_ -= settings_.dragSpeed * seconds;
        // BringUp puts hookY_ back at the slider before the line is laid out, so the line is drawn
        // at its resting length and not past it.
        if (hookY_ <= slider_->Sprite().GetPosY())
            BringUp();
        LayOutLine(hookY_);
        setup_.host.Sound("MGLaptopDrag", false);
    }
    StepReels(seconds);
}

float LaptopPlay::LowestReelY() const
{
    // The last reel stands for the lowest, so the reel nodes must run from top to bottom. The list
    // must not be empty, which Load's playable check ensures.
    return reels_.back().y;
}

void LaptopPlay::MoveSlider(float x)
{
    const float half = float(ImageWidth(*slider_) / 2);
    // The x is cut to whole pixels and the slider kept wholly inside the field: with edges 100 and
    // 700 and a slider 41 wide, it runs from 120 to 680. The field must be at least as wide as the
    // slider, as std::clamp needs ordered bounds.
    x = std::clamp(float(int(x)), float(int(fieldLeft_ + half)), float(int(fieldRight_ - half)));
    // Sound and effect belong to real movement; a mouse at rest or beyond the field's edge leaves
    // x unchanged and starts neither.
    if (x != slider_->Sprite().GetPosX()) {
        if (movementEffect_) {
            movementEffect_->SetPosition(x, sliderReel_->Sprite().GetPosY(), -1);
            StartEmitters(movementEffect_);
        }
        setup_.host.Sound("MGLaptopMove", false);
    }
    slider_->SetPosition(x, slider_->Sprite().GetPosY(), -1);
    LayOutLine(slider_->Sprite().GetPosY());
}

// Hook, line and caught symbol are placed together here, so they stay joined in each phase of the
// play.
void LaptopPlay::LayOutLine(float hookY)
{
    hookY_ = hookY;
    const float x = slider_->Sprite().GetPosX();
    hook_->SetPosition(x, hookY, -1);
    const float top = slider_->Sprite().GetPosY() - float(ImageHeight(*slider_)) / 2.0f;
    line_->SetPosition(x, top, -1);
    // The line runs from the slider's top edge to just above the hook's tip: top 40 and hook 200
    // give 159 pixels. The floor of 1 keeps the region from being empty or negative.
    line_->Sprite().SetRegion(0, 0, ImageWidth(*line_), std::max(1, int(hookY - top) - 1));
    if (caught_)
        caught_->SetPosition(x, hookY + float(ImageHeight(*caught_)) / 2.0f, -1);
}

bool LaptopPlay::CatchTest()
{
    const IND_Entity2dManager* sprites = setup_.window.scene.engine.Entity2dManager;
    if (!sprites)
        return false;
    for (Reel& reel : reels_)
        for (auto item = reel.items.begin(); item != reel.items.end(); ++item) {
            if (!sprites->IsCollision(&(*item)->Sprite(), "editor", &hook_->Sprite(), "capture"))
                continue;
            // The pointer is saved before the erase, which invalidates the iterator; returning at
            // once ends the loop and limits a drop to one symbol. The node stays in the map, but
            // LayOutLine now moves it instead of StepReels.
            caught_ = *item;
            reel.items.erase(item);
            if (LMapNode* flash =
                    CopyRoomParticle(setup_.host.RoomMap(), map_, "LP_Capture_part", setup_.host.Layer(), kGameName)) {
                flash->SetPosition(hook_->Sprite().GetPosX(), hook_->Sprite().GetPosY(), -1);
                StartEmitters(flash);
            }
            setup_.host.Sound("MGLaptopCapture", true);
            return true;
        }
    return false;
}

void LaptopPlay::BringUp()
{
    rising_ = false;
    hookY_ = slider_->Sprite().GetPosY();
    hook_->SetPosition(slider_->Sprite().GetPosX(), hookY_, -1);
    // An empty hook only plays its sound and marks nothing.
    if (!caught_) {
        setup_.host.Sound("MGLaptopItemMiss", false);
        return;
    }
    std::vector<std::string> names;
    for (const LMapNode* slot : password_)
        names.push_back(slot->GetName());
    // Slots are matched by node name, so the copies on the reels and in the row must carry their
    // template's name.
    const int slot = MarkSlot(names, marked_, caught_->GetName());
    if (slot >= 0) {
        password_[std::size_t(slot)]->Sprite().SetTransparency(kMarkedTransparency);
        // The skip may have completed the game while the symbol was rising.
        if (std::all_of(marked_.begin(), marked_.end(), [](bool marked) { return marked; }) &&
            !setup_.host.IsGameCompleted())
            setup_.host.CompleteGame();
    }
    // The pointer is cleared with the node, or the LayOutLine call that follows in Update would
    // move a removed node.
    map_.RemoveNode(caught_);
    caught_ = nullptr;
    setup_.host.Sound("MGLaptopItemTarget", false);
}

void LaptopPlay::StepReels(float seconds)
{
    for (Reel& reel : reels_) {
        // After completion no new symbols appear, but those on the way still run out of the field.
        if (!setup_.host.IsGameCompleted()) {
            if (reel.elapsed < reel.spawnDelay)
                reel.elapsed += seconds;
            else
                Spawn(reel);
        }
        // The loop advances by hand because erase already returns the next item.
        for (auto item = reel.items.begin(); item != reel.items.end();) {
            LMapNode* node = *item;
            const float x = node->Sprite().GetPosX() + reel.speed * seconds;
            node->SetPosition(x, node->Sprite().GetPosY(), -1);
            // Only the edge the reel moves towards is tested; symbols enter at the opposite one.
            if (reel.speed > 0.0f ? x > fieldRight_ : x < fieldLeft_) {
                map_.RemoveNode(node);
                item = reel.items.erase(item);
            } else {
                ++item;
            }
        }
    }
}

void LaptopPlay::Spawn(Reel& reel)
{
    const SpawnPick pick = PickSpawn(settings_.targetPercent, password_.size(), templates_.size(), os::Rand);
    LMapNode* source = pick.fromPassword ? password_[pick.index] : templates_[pick.index];
    if (LMapNode* item = WidgetBaseOstrel::CloneNode(*source, map_)) {
        // The source may be a marked slot, which is half transparent, so the copy is made opaque
        // again.
        item->Sprite().SetTransparency(255);
        item->SetPosition(reel.speed > 0.0f ? fieldLeft_ : fieldRight_, reel.y, -1);
        reel.items.push_back(item);
    }
    // The wait restarts even when the copy failed, so the next try comes after a full delay and
    // not in the next frame.
    reel.elapsed = 0.0f;
    reel.spawnDelay = SpawnDelaySeconds(settings_.respawnMinMs, settings_.respawnMaxMs, os::Rand());
}

void LaptopPlay::Reset()
{
    // A game closed in the middle of a catch must not come back rising with
    // the caught node of a map that is cleared here.
    caught_ = nullptr;
    dropping_ = false;
    rising_ = false;
    hookY_ = 0.0f;
    templates_.clear();
    password_.clear();
    marked_.clear();
    reels_.clear();
    // Clearing the map ends the use of every node pointer, so the lists and members are emptied
    // along with it. The settings stay until the next Load reads them.
    map_.Clear();
    field_ = slider_ = sliderReel_ = hook_ = line_ = passwordNode_ = nullptr;
    movementEffect_ = nullptr;
    playable_ = false;
}

}  // namespace ostrel
