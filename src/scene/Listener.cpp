/*
 * Runs the player's input for one frame of a room: mouse position, hover, clicks, cursor shape,
 * click penalty, idle hint and cameras. Update is the entry point and its order matters: the
 * cursors are reset first, then GameInput and the idle hint switch on what applies now, the quest
 * step runs, and only then are the highlight and the cameras brought up to date. The node pointers
 * kept between frames belong to the map, so ForgetNode or ForgetRoomNodes has to clear them when
 * nodes go away. After Release, Update does nothing.
 */
#include "scene/Listener.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_Window.h"
#include "scene/BoardHooks.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/QUItem.h"
#include "scene/QUItemManager.h"
#include "scene/QuestSceneMap.h"

#include <algorithm>

namespace {

// Half of the 1024 by 768 logical area that ResetCameras fits into the window.
constexpr float kLogicalCentreX = 512.0f;
constexpr float kLogicalCentreY = 384.0f;
// HoveredNode searches from the top layer down to the bottom one, so nodes on layers 0 to 2 are
// never hovered or clicked.
constexpr int kTopPickLayer = 13;
constexpr int kBottomPickLayer = 3;

// Chaotic-movement paces and stop modes of the particle effects.
constexpr int kHintParticlePace = 2;
constexpr int kHoverParticlePace = 10;
constexpr int kHintParticleStop = 1;
constexpr int kHoverParticleStop = 0;

// Animated cursor sequences of the cursor kinds.
constexpr int kRestSequence = 0;
constexpr int kWatchSequence = 1;
constexpr int kTakeSequence = 2;
constexpr int kUseSequence = 3;
constexpr int kDownSequence = 4;

// Turned about the screen axis so that the exit arrow points down.
constexpr float kDownArrowAngle = -90.0f;

bool IsRunning(TimerManager& timers, const char* name)
{
    // GetTimer makes and starts a timer it does not know, so a name must be registered before it
    // is asked about here; the constructor does that for the three timers used.
    return timers.GetTimer(name).IsStarted();
}

// The picture a highlight shows: the hover image, else the node's own.
IND_Surface* HighlightSurface(const LMapNode& node)
{
    // Tests both the flag and the pointer, so a hover image that is marked but null falls back to
    // the node's own picture. The result is null when there is neither.
    if (node.HasHoverImage() && node.GetHoverImage())
        return node.GetHoverImage().get();
    return node.GetSurface();
}

// Puts a particle node at the target's top-left corner and lets it wander
// over the target's opaque pixels.
void StartParticleOver(LMapNode& particleNode, const LMapNode& target, const IND_Surface& surface, int pace)
{
    const IND_Entity2d& sprite = target.Sprite();
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    // The sprite's position is its hot spot, so the corner lies back by size times hot spot: a 200
    // by 100 picture at (400, 300) with hot spot (0.5, 0.5) gives (300, 250). The z of -1 keeps
    // the particle's own depth.
    particleNode.SetPosition(sprite.GetPosX() - width * sprite.GetHotSpotX(),
                             sprite.GetPosY() - height * sprite.GetHotSpotY(), -1);
    if (IND_Particle* particle = particleNode.GetParticle())
        particle->StartChaoticMovement(0, 0, width, height, pace, target.GetHitTestImage());
    // Shown through the node rather than its sprite, since that is what starts emitter 0.
    particleNode.SetShow(true);
}

}  // namespace

Listener::Listener(const ListenerServices& services, BaseGUI& gui, LMap& map, SearchBarControl* searchBar)
    : services_(services),
      gui_(gui),
      map_(map),
      searchBar_(searchBar),
      developer_(services.developer, services.vars->GetVal("DebugMode", 0) != 0)
{
    for (auto& position : positions_)
        position = {kLogicalCentreX, kLogicalCentreY};
    for (IND_Camera2d& camera : cameras_)
        camera.SetPosition(kLogicalCentreX, kLogicalCentreY);
    ResetCameras();
    // The registry starts a timer it makes; these run only when the frame
    // step starts them.
    for (const char* name : {kIdleTimer, kShowTimer, kPenaltyTimer}) {
        services_.timers->GetTimer(name);
        services_.timers->StopTimer(name);
    }
    hintIdleTime_ = services_.vars->GetVal("HintIdleTime", 10000);
    hintShowTime_ = services_.vars->GetVal("HintIdleShowTime", 3000);
}

// Needs the quest manager, so it must not be called after Release.
void Listener::SetGameMode()
{
    overlayLabel_ = "In game mode";
    services_.timers->PauseAll();
    services_.quest->SetCountersEnabled(true);
}

// Only stores the size; the zooms keep their values until ResetCameras is called.
void Listener::SetWindowSize(int width, int height)
{
    windowWidth_ = width;
    windowHeight_ = height;
}

void Listener::ResetCameras()
{
    for (auto& position : positions_)
        position = {kLogicalCentreX, kLogicalCentreY};
    // The smaller ratio keeps the whole logical area in view: a 1920 by 1080 window gives 1.875
    // and 1.40625, so the zoom is 1.40625.
    const float scale = std::min(windowWidth_ / 1024.0f, windowHeight_ / 768.0f);
    // A window of no size still keeps the zoom positive: positions are
    // divided by it.
    zooms_.fill(std::max(scale, DeveloperMode::kMinZoom));
}

void Listener::Release()
{
    // The null quest pointer is what makes Update return at once; the null sound pointer is tested
    // in PlayHoverSounds.
    services_.quest = nullptr;
    services_.sound = nullptr;
}

void Listener::Update(bool blocked)
{
    if (!services_.quest)
        return;
    IND_Input& input = *services_.engine->Input;
    frameSeconds_ = float(services_.engine->Render->GetFrameTime() / 1000.0);
    mouseX_ = input.GetMouseX();
    mouseY_ = input.GetMouseY();
    // Comes before TakeWorldPosition, because the keys may change the zooms that the conversion
    // divides by.
    developer_.HandleKeys(frameSeconds_, zooms_);
    GlobalKeys();

    // itemInHand_ is still the previous frame's result here; GameInput works it out anew further
    // down.
    gui_.GetMiniCursor().SetShow(itemInHand_);

    TakeWorldPosition();
    ResetCursors();
    // Hover and ResetIdleHint stop this timer, so a new wait begins here. The two times are read
    // again, so a changed variable takes effect with the new wait.
    if (!IsRunning(*services_.timers, kIdleTimer)) {
        hintIdleTime_ = services_.vars->GetVal("HintIdleTime", 10000);
        hintShowTime_ = services_.vars->GetVal("HintIdleShowTime", 3000);
        services_.timers->StartTimer(kIdleTimer);
    }
    // Called even when blocked: the cursor reset, the penalty check, the right button and the item
    // in hand still run then.
    GameInput(!blocked);
    StartIdleHint();
    ShowIdleHint();

    services_.quest->Update();
    // Follows the quest step, which may have removed the highlighted node or changed its picture.
    RefreshHighlight();
    gui_.UpdateSay();
    // Again: the developer keys may have zoomed, and the item taken in hand
    // this frame hangs below the cursor by its own size.
    gui_.SetCursorPosition(worldX_, worldY_, zooms_[kScene]);

    overlayText_ = developer_.OverlayText(overlayLabel_);
    IND_Entity2d& info = gui_.GetInfoText();
    info.SetText(overlayText_);
    info.SetShow(!overlayText_.empty());

    for (int camera = kLayer0; camera <= kScene; ++camera) {
        cameras_[camera].SetPosition(positions_[camera].first, positions_[camera].second);
        cameras_[camera].SetZoom(zooms_[camera]);
    }
    // The interface camera follows the scene's position but keeps its own zoom, which the widgets
    // share.
    cameras_[kInterface].SetPosition(positions_[kScene].first, positions_[kScene].second);
    cameras_[kInterface].SetZoom(zooms_[kInterface]);
    if (services_.widgets)
        services_.widgets->SetScale(zooms_[kInterface]);
}

// Moves the cursor to the mouse without hover, clicks or timers. It does not use the quest
// manager, so it also works after Release.
void Listener::PlaceCursor()
{
    const IND_Input& input = *services_.engine->Input;
    mouseX_ = input.GetMouseX();
    mouseY_ = input.GetMouseY();
    TakeWorldPosition();
    gui_.SetCursorPosition(worldX_, worldY_, zooms_[kScene]);
}

void Listener::TakeWorldPosition()
{
    const float sceneZoom = zooms_[kScene];
    // The mouse's distance from the window centre is divided by the zoom and added to the camera
    // position. In a 2048 pixel wide window at zoom 2 with the camera at 512, mouse x 1424 gives
    // (1424 - 1024) / 2 + 512 = 712.
    worldX_ = (mouseX_ - windowWidth_ / 2) / sceneZoom + positions_[kScene].first;
    worldY_ = (mouseY_ - windowHeight_ / 2) / sceneZoom + positions_[kScene].second;
}

void Listener::GlobalKeys()
{
    IND_Input& input = *services_.engine->Input;
    if (input.OnKeyPressWith(IND_F4, {IND_LALT, IND_RALT}) && services_.board)
        services_.board->SetCloseRequest(true);
    if (input.OnKeyPressWith(IND_RETURN, {IND_LALT, IND_RALT})) {
        CIndieLib& engine = *services_.engine;
        IND_Window& window = *engine.Window;
        engine.ResetScreen(window.GetWidth(), window.GetHeight(), !window.IsFullScreen());
        // The window is asked again after the reset, so the engine records the mode it reports and
        // not the one requested.
        engine.SetFullScreen(window.IsFullScreen());
    }
}

void Listener::ResetCursors()
{
    gui_.GetAdditive().SetShow(false);
    // The highlight lasts one frame: Hover or ShowIdleHint must call Highlight again to keep it.
    highlighted_.clear();
    gui_.GetPlayCursor().SetShow(true);
    gui_.GetExitArrow().SetShow(false);
    gui_.GetCursor().SetShow(false);
    downArrow_ = false;
}

void Listener::GameInput(bool allowed)
{
    // Undoes the transparency of 0 that SetCursorShape gives the play cursor while an animated one
    // stands in for it.
    gui_.GetPlayCursor().SetTransparency(255);
    IND_Entity2d& animated = gui_.GetAnimatedCursor();
    animated.SetSequence(kRestSequence);
    animated.SetNumReplays(1);
    animated.SetShow(false);

    QUItemManager& quest = *services_.quest;
    IND_Input& input = *services_.engine->Input;
    if (allowed) {
        // Hover sets hoverRenewed_ while the pointer stays on an active node. If it hovers in
        // frame 1 and has left in frame 2, frame 2 only clears the flag and frame 3 stops the
        // particle.
        if (!hoverRenewed_ && hoverParticle_)
            StopHoverParticle(kHoverParticleStop);
        hoverRenewed_ = false;

        // Counted before it is known what was hit. A click on a node sets the count back to 0
        // below, so only misses add up.
        if (input.OnMouseButtonPress(IND_MBUTTON_LEFT) && !gui_.IsPenalty())
            CountPenaltyClick();

        if (!gui_.IsPenalty()) {
            if (LMapNode* node = HoveredNode()) {
                // A copy, because the click may destroy the node and the name is still needed
                // afterwards. The node itself must not be used after ClickItem.
                const std::string name = node->GetName();
                Hover(*node, OverStateName(name));
                if (input.OnMouseButtonPress(IND_MBUTTON_LEFT)) {
                    if (searchBar_)
                        searchBar_->CancelHint();
                    clickCount_ = 0;
                    quest.ClickItem(name);
                }
                // The click may have changed the state (or the room).
                SetCursorShape(OverStateName(name));
            } else {
                PlainCursor();
            }
        } else {
            PlainCursor();
        }
    } else {
        PlainCursor();
    }

    CheckPenalty();
    if (input.IsMouseButtonPressed(IND_MBUTTON_RIGHT))
        quest.ResetActiveInventoryItem(false);
    // Read after the click and the right button, so an item taken up or put back in this frame
    // already counts.
    const std::shared_ptr<IND_Surface>& inHand = quest.GetInventory().GetActiveImage();
    if (quest.GetInventory().HasActive() && inHand) {
        gui_.SetMiniCursor(inHand.get());
        itemInHand_ = true;
    } else {
        itemInHand_ = false;
    }
}

// Returns the topmost node under the cursor, or null. Higher layers win, and within a layer the
// node later in the list wins, hence the reverse walk. The pointer belongs to the map.
LMapNode* Listener::HoveredNode() const
{
    const IND_Entity2dManager& sprites = *services_.engine->Entity2dManager;
    const IND_Entity2d& cursor = gui_.GetPlayCursor();
    // Drops the fraction, so the pixel test works on whole logical coordinates.
    const float x = float(int(worldX_));
    const float y = float(int(worldY_));
    for (int layer = kTopPickLayer; layer >= kBottomPickLayer; --layer) {
        const LMap::NodeList& nodes = map_.GetLayer(layer);
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            LMapNode& candidate = **node;
            // The area collision alone is not enough: HitTest must also find an opaque pixel, so a
            // click through a transparent part reaches the node behind.
            if (candidate.IsShown() && candidate.IsPickable() &&
                sprites.IsCollision(&candidate.Sprite(), "editor", &cursor, "cursorPlay") && candidate.HitTest(x, y))
                return &candidate;
        }
    }
    return nullptr;
}

std::string Listener::OverStateName(const std::string& itemID)
{
    const QUItem* item = services_.quest->FindItem(itemID);
    // A name the quest does not know gives an empty state, which Hover does not highlight and
    // SetCursorShape turns into the plain cursor.
    return item ? item->mouseOverState : std::string();
}

// The kind decides how far this goes: "invent" gives sounds only, an empty kind or "none" adds the
// tooltip, "menu" also adds the highlight, and other kinds get the particle too.
void Listener::Hover(LMapNode& node, const std::string& kind)
{
    const std::string& name = node.GetName();
    PlayHoverSounds(name);
    if (kind != "invent") {
        const OverState& state = services_.quest->GetMouseOverState(name);
        gui_.ShowTooltip(state.text, int(worldX_), int(worldY_), 0, 0, 1024, 768);
    }
    if (kind.empty() || kind == "none" || kind == "invent")
        return;
    Highlight(node);
    hoverParticle_ = map_.FindNode("partOverNode");
    const IND_Surface* surface = node.GetSurface();
    if (hoverParticle_ && kind != "menu" && surface) {
        StartParticleOver(*hoverParticle_, node, *surface, kHoverParticlePace);
        hoverRenewed_ = true;
    }
    // Pointing at something active starts the idle wait over.
    hintNode_ = nullptr;
    // Update starts the stopped idle timer again on its next call, so the wait counts from the
    // last frame spent on an active node.
    services_.timers->StopTimer(kIdleTimer);
    services_.timers->StopTimer(kShowTimer);
}

void Listener::PlayHoverSounds(const std::string& itemID)
{
    QUItemManager& quest = *services_.quest;
    SoundManager* sound = services_.sound;
    const bool canPlay = sound && sound->IsInitialised();
    const std::string overSound = quest.GetOverSound(itemID);
    if (!overSound.empty() && !quest.IsOverSoundPlayed(itemID)) {
        // Only the playing depends on the sound manager. The item is marked as played either way,
        // so its sound does not come later when sound becomes available.
        if (canPlay)
            sound->Play(overSound, "Sound");
        quest.SetOverSoundPlayed(itemID);
    }
    const std::string voice = quest.GetOverVoice(itemID);
    if (!voice.empty() && !quest.IsOverVoicePlayed(itemID)) {
        if (canPlay)
            sound->Play(voice, "Voice");
        quest.SetOverVoicePlayed(itemID);
    }
}

void Listener::Highlight(const LMapNode& node)
{
    const IND_Entity2d& sprite = node.Sprite();
    BaseGUI::Highlight highlight;
    highlight.layer = node.GetLayer();
    highlight.x = sprite.GetPosX();
    highlight.y = sprite.GetPosY();
    highlight.depth = sprite.GetPosZ();
    highlight.hotSpotX = sprite.GetHotSpotX();
    highlight.hotSpotY = sprite.GetHotSpotY();
    highlight.angle = sprite.GetAngleZ();
    highlight.surface = HighlightSurface(node);
    gui_.ShowAdditive(highlight);
    // Keeps the name and not the pointer, so RefreshHighlight can look the node up again after the
    // quest step.
    highlighted_ = node.GetName();
}

void Listener::RefreshHighlight()
{
    IND_Entity2d& additive = gui_.GetAdditive();
    if (!additive.IsShow())
        return;
    // A node that is gone or has no picture gives a null surface, which replaces the old pointer
    // before the highlight is hidden.
    const LMapNode* node = highlighted_.empty() ? nullptr : map_.FindNode(highlighted_);
    IND_Surface* surface = node ? HighlightSurface(*node) : nullptr;
    additive.SetSurface(surface);
    if (!surface)
        additive.SetShow(false);
}

void Listener::SetCursorShape(const std::string& kind)
{
    IND_Entity2d& animated = gui_.GetAnimatedCursor();
    // Replays of 0 replace the 1 that GameInput sets at the start of the frame, where it also
    // hides the animated cursor again.
    const auto animate = [&](int sequence) {
        gui_.GetPlayCursor().SetTransparency(0);
        animated.SetSequence(sequence);
        animated.SetNumReplays(0);
        animated.SetShow(true);
    };
    if (kind == "watch") {
        animate(kWatchSequence);
    } else if (kind == "take") {
        animate(kTakeSequence);
    } else if (kind == "use") {
        animate(kUseSequence);
    } else if (kind == "left") {
        gui_.SetExitCursor(1);
    } else if (kind == "right") {
        gui_.SetExitCursor(2);
    } else if (kind == "up") {
        gui_.SetExitCursor(3);
    } else if (kind == "down") {
        // With side arrows the exit arrow is turned to point down and replaces the play cursor;
        // without them the animated sequence serves, and only then is downArrow_ true.
        if (gui_.HasSideArrows()) {
            IND_Entity2d& arrow = gui_.GetExitArrow();
            gui_.GetPlayCursor().SetShow(false);
            arrow.SetShow(true);
            arrow.SetMirrorX(false);
            arrow.SetAngleXYZ(0.0f, 0.0f, kDownArrowAngle);
            downArrow_ = false;
        } else {
            downArrow_ = true;
            animate(kDownSequence);
        }
    } else {
        // Reached for an empty kind, "none", "menu", "invent" and unknown words alike.
        PlainCursor();
    }
}

// Leaves the animated cursor alone, since GameInput has already hidden it for this frame.
void Listener::PlainCursor()
{
    gui_.GetPlayCursor().SetShow(true);
    gui_.GetExitArrow().SetShow(false);
    downArrow_ = false;
}

void Listener::CountPenaltyClick()
{
    VarDatabase& vars = *services_.vars;
    // The settings are read at each click, so a changed variable applies from the next one.
    penaltyClickCount_ = vars.GetVal("PenaltyClickCount", 3);
    penaltyClickTime_ = vars.GetVal("PenaltyClickTime", 1000);
    penaltyEnabled_ = vars.GetVal("PenaltyEnable", 1) != 0;
    if (!penaltyEnabled_)
        return;
    ++clickCount_;
    // The time runs from the first miss and later ones do not extend it. With 3 clicks in 1000 ms,
    // misses at 0, 400 and 800 start a penalty; with misses at 0, 600 and 1100 the count is
    // cleared at 1000 and the last one counts as 1.
    if (!IsRunning(*services_.timers, kPenaltyTimer))
        services_.timers->StartTimer(kPenaltyTimer);
}

void Listener::CheckPenalty()
{
    // Comes before the time check, which would otherwise clear a count that reaches its limit in
    // the very frame the time runs out.
    if (clickCount_ >= penaltyClickCount_)
        gui_.StartPenalty();
    TimerManager& timers = *services_.timers;
    // The lower bound of 0 keeps a negative setting from turning into a huge unsigned time.
    if (IsRunning(timers, kPenaltyTimer) && timers.GetTicks(kPenaltyTimer) >= uint32_t(std::max(penaltyClickTime_, 0))) {
        timers.StopTimer(kPenaltyTimer);
        clickCount_ = 0;
    }
}

void Listener::StartIdleHint()
{
    TimerManager& timers = *services_.timers;
    if (timers.GetTicks(kIdleTimer) <= uint32_t(std::max(hintIdleTime_, 0)))
        return;
    // Restarted before a node is looked for, so when none is found the next try waits the full
    // time again.
    timers.StopTimer(kIdleTimer);
    timers.StartTimer(kIdleTimer);
    // A hint still on show is not replaced by another.
    if (IsRunning(timers, kShowTimer))
        return;
    QuestNode* picked = services_.quest->PickHintNode();
    // The quest manager returns its own view of the node; the map's node is found through the
    // name.
    LMapNode* node = picked ? map_.FindNode(picked->GetName()) : nullptr;
    // An animation, a particle or an image that failed to load has no
    // picture to sparkle over or to highlight.
    const IND_Surface* surface = node ? node->GetSurface() : nullptr;
    if (!surface)
        return;
    hintNode_ = node;
    timers.StartTimer(kShowTimer);
    hintParticle_ = map_.FindNode("partOver");
    if (hintParticle_)
        StartParticleOver(*hintParticle_, *node, *surface, kHintParticlePace);
}

void Listener::ShowIdleHint()
{
    TimerManager& timers = *services_.timers;
    // The highlight is renewed in each frame of the show time, because ResetCursors hides it. With
    // 3000 ms the hint still shows at 2999 and ends at 3000.
    if (hintNode_ && timers.GetTicks(kShowTimer) < uint32_t(std::max(hintShowTime_, 0))) {
        Highlight(*hintNode_);
        return;
    }
    if (hintNode_)
        hintNode_ = nullptr;
    // Also reached on frames without a hint, where hintParticle_ is normally null and the call
    // changes nothing.
    StopHintParticle();
    timers.StopTimer(kShowTimer);
}

void Listener::StopHintParticle()
{
    if (hintParticle_ && hintParticle_->GetParticle())
        hintParticle_->GetParticle()->StopChaoticMovement(kHintParticleStop);
    // Only the pointer is dropped; the particle node stays in the map for the next hint.
    hintParticle_ = nullptr;
}

void Listener::StopHoverParticle(int smoothly)
{
    if (hoverParticle_ && hoverParticle_->GetParticle())
        hoverParticle_->GetParticle()->StopChaoticMovement(smoothly);
    hoverParticle_ = nullptr;
}

void Listener::ResetIdleHint()
{
    // The hint's particle is not stopped here; with no hint node left, ShowIdleHint does that on
    // the next frame.
    hintNode_ = nullptr;
    for (const char* name : {kIdleTimer, kShowTimer, kPenaltyTimer})
        services_.timers->StopTimer(name);
}

void Listener::ForgetNode(const std::string& nodeName)
{
    // Reads the names of the held nodes, so it must be called while the node still exists. One
    // node may be held in more than one pointer, hence the full loop.
    for (LMapNode** held : {&hintNode_, &hintParticle_, &hoverParticle_}) {
        if (*held && (*held)->GetName() == nodeName)
            *held = nullptr;
    }
}

void Listener::ForgetRoomNodes()
{
    // Touches no node and stops no particle, so it can be called when the room's nodes are already
    // destroyed.
    hintNode_ = nullptr;
    hintParticle_ = nullptr;
    hoverParticle_ = nullptr;
    hoverRenewed_ = false;
}
