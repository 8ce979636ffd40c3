/*
 * Runs the drawing game frame by frame. Load collects the symbols and NextSymbol sets up one at a
 * time: its puzzle piece, example fire, mask and checkpoints. StartDelay then leads, through the
 * delay and example timers polled in Update, to the moment the player may draw. Update feeds the
 * mouse to DrawingStroke, and StrokeEnded either moves to the next symbol or reports an error,
 * then starts the delay again. The node pointers held here point into map_, so they must be
 * dropped when it is cleared.
 */
#include "minigames/DrawingPlay.h"

#include "core/CIndieLib.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/IND_Input.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Timer.h"
#include "minigames/GameMapLayer.h"
#include "minigames/GameMapTools.h"
#include "minigames/MiniGameSettings.h"
#include "ui/MGPuzzleItem.h"


namespace ostrel {

namespace {

// Where the brush and the examples wait: the screen's centre.
constexpr float kCentreX = 512.0f;
constexpr float kCentreY = 384.0f;

// The named timers are reached by name each time (made on first use), so a
// registry cleared meanwhile cannot leave the game without them.
IND_Timer& Timer(const char* name)
{
    return TimerManager::Instance()->GetTimer(name);
}

uint32_t Ticks(const char* name)
{
    return Timer(name).GetTicks();
}

}  // namespace

DrawingPlay::DrawingPlay(const MiniGamePlaySetup& setup) : setup_(setup), map_(setup.window.scene)
{
    for (const char* timer : {kDelayTimer, kBlinkTimer, kExampleTimer})
        Timer(timer).Stop();
}

DrawingPlay::~DrawingPlay() = default;

void DrawingPlay::Load(const std::string& mapFile)
{
    const int layer = setup_.host.Layer();
    map_.Load(mapFile);
    AdoptMapOntoLayer(map_, layer);
    const std::string stem = ReadTextSetting(setup_.window.settings, GameSettings(kGameName), "MGDrawingSymbol");
    for (const auto& node : map_.GetLayer(0)) {
        const std::string& name = node->GetName();
        // Takes names exactly one character longer than the stem: with the stem "Sym", "Sym1" is a
        // symbol while "Sym1_Mask" and "Sym10" are not. Symbols are played in the order of the
        // layer's nodes.
        if (name.size() == stem.size() + 1 && name.find(stem) != std::string::npos)
            symbols_.push_back(node.get());
    }
    // NextSymbol increments before it reads, so -1 makes it begin with symbol 0.
    current_ = -1;
    // Has to exist before NextSymbol, which places it on the symbol's first checkpoint.
    brushSource_ = CopyRoomParticle(setup_.host.RoomMap(), map_, "MGDrawingBrushSource", layer, kGameName);
    NextSymbol();
    if (!brush_) {
        brush_ = CopyRoomParticle(setup_.host.RoomMap(), map_, "MGDrawingBrush", layer, kGameName);
        if (brush_)
            brush_->SetPosition(kCentreX, kCentreY, -1);
    }
    const VarDatabase& vars = setup_.window.settings;
    const SettingTable& table = GameSettings(kGameName);
    delayMs_ = ReadCheckedSetting(vars, kGameName, table, "MGDrawingDelayExampleStart");
    blinkMs_ = ReadCheckedSetting(vars, kGameName, table, "MGDrawingSymbolFrequency");
    exampleMs_ = ReadCheckedSetting(vars, kGameName, table, "MGDrawingExampleTime");
    Timer(kDelayTimer).Stop();
    Timer(kBlinkTimer).Start();
    // Keeps strokes from starting until the first example has run out. Only the delay timer leads
    // there, so StartDelay must be called after Load.
    exampleRunning_ = true;
    Timer(kExampleTimer).Stop();
}

void DrawingPlay::NextSymbol()
{
    if (mask_)
        mask_->SetShow(false);
    for (LMapNode* checkpoint : checkpoints_)
        checkpoint->SetShow(false);
    stroke_.Cancel();
    ++current_;
    // The index stops at the symbol count, and the mask and checkpoints are dropped before the
    // host hears of the completion.
    if (current_ >= int(symbols_.size())) {
        current_ = int(symbols_.size());
        mask_ = nullptr;
        checkpoints_.clear();
        setup_.host.CompleteGame();
        return;
    }
    LMapNode* symbol = symbols_[std::size_t(current_)];
    const std::string& name = symbol->GetName();
    // One piece is added per symbol begun and none is removed before Reset, so pieces_ shares its
    // indices with symbols_ and back() is the latest symbol begun.
    pieces_.push_back(std::make_shared<MGPuzzleItem>(setup_.window, symbol, &map_));
    pieces_.back()->Init();

    // The last symbol's example leaves the map first; example_ is overwritten right after, with
    // null if the room has no such particle.
    if (example_)
        map_.RemoveNode(example_);
    example_ = CopyRoomParticle(setup_.host.RoomMap(), map_, name + "_Part", setup_.host.Layer(), kGameName);
    if (example_)
        example_->SetPosition(kCentreX, kCentreY, -1);

    // A symbol without a mask has no forbidden area.
    mask_ = map_.FindNode(name + "_Mask");
    // Checkpoints keep the layer's order, which becomes the order the stroke must follow; the
    // first one found is the starting point.
    checkpoints_.clear();
    for (const auto& node : map_.GetLayer(0))
        if (node->GetName().find(name + "_CheckPoint") != std::string::npos)
            checkpoints_.push_back(node.get());
    if (brushSource_ && !checkpoints_.empty())
        brushSource_->SetPosition(checkpoints_.front()->Sprite().GetPosX(), checkpoints_.front()->Sprite().GetPosY(), -1);
}

void DrawingPlay::StartDelay()
{
    Timer(kDelayTimer).Start();
}

void DrawingPlay::Fade(int alpha)
{
    PassFadeToNodes(map_, alpha);
}

void DrawingPlay::ToggleHelpers()
{
    if (mask_)
        mask_->SetShow(!mask_->IsShown());
    // SetShow starts or stops a checkpoint's emitter with it.
    for (LMapNode* checkpoint : checkpoints_)
        checkpoint->SetShow(!checkpoint->IsShown());
}

void DrawingPlay::Update(int mouseX, int mouseY)
{
    IND_Input* input = setup_.window.scene.engine.Input;
    if (setup_.host.DeveloperToggle() && input && input->OnMouseButtonPress(IND_MBUTTON_RIGHT))
        ToggleHelpers();
    // The tick checks do not ask whether a timer runs, so they rely on a stopped one reading below
    // its limit; otherwise the example would restart every frame.
    if (Ticks(kDelayTimer) >= uint32_t(delayMs_)) {
        Timer(kDelayTimer).Stop();
        StartEmitters(example_);
        StopEmittersSmoothly(brushSource_);
        // After a stroke the flag is still false, so the player may start again during the delay.
        // A stroke already under way goes on, since the flag only bars new ones.
        exampleRunning_ = true;
        Timer(kExampleTimer).Start();
        setup_.host.Sound("MGDrawingExample", true);
    }
    if (Ticks(kExampleTimer) >= uint32_t(exampleMs_)) {
        Timer(kExampleTimer).Stop();
        exampleRunning_ = false;
        StartEmitters(brushSource_);
    }
    if (!setup_.host.IsGameCompleted()) {
        StrokeInput stroke;
        stroke.pressed = input && input->OnMouseButtonPress(IND_MBUTTON_LEFT);
        stroke.released = input && input->OnMouseButtonRelease(IND_MBUTTON_LEFT);
        for (const LMapNode* checkpoint : checkpoints_)
            stroke.onCheckpoint.push_back(checkpoint->HitTest(float(mouseX), float(mouseY)));
        stroke.onMask = mask_ && mask_->HitTest(float(mouseX), float(mouseY));
        const StrokeFrame frame = stroke_.Step(stroke, exampleRunning_);
        if (frame.drawn) {
            StopEmittersSmoothly(brushSource_);
            if (brush_) {
                brush_->SetPosition(float(mouseX), float(mouseY), -1);
                // The emitters are started only when the first one is idle, so a brush already
                // burning is moved without being restarted each frame.
                if (IND_Particle* particle = brush_->GetParticle(); particle && !particle->IsEmitting(0))
                    StartEmitters(brush_);
            }
            setup_.host.Sound("MGDrawingDraw", true);
        }
        // Must follow the drawing block: a frame that touches the mask is both drawn and ended,
        // and StrokeEnded has to put out the brush just lit.
        if (frame.end != StrokeEnd::None)
            StrokeEnded(frame.end);
        // Once the last symbol is done, current_ equals the number of pieces (3 and 3 for three
        // symbols), so the blink cannot darken the finished drawing.
        if (Ticks(kBlinkTimer) >= uint32_t(blinkMs_) && current_ < int(pieces_.size()) && !pieces_.empty()) {
            Timer(kBlinkTimer).Start();
            pieces_.back()->lit = !pieces_.back()->lit;
        }
    }
    for (const auto& piece : pieces_)
        piece->Update();
}

void DrawingPlay::StrokeEnded(StrokeEnd end)
{
    if (end == StrokeEnd::Good) {
        setup_.host.Sound("MGDrawingSymbolComplete", true);
        // Drawn symbols glow for good.
        pieces_.back()->lit = true;
        // Comes after the piece is lit, because it appends the next symbol's piece and back()
        // would then be the wrong one.
        NextSymbol();
    } else {
        setup_.host.RunError();
    }
    StopEmittersSmoothly(brush_);
    // NextSymbol may just have completed the game, and then no further example is due.
    if (!setup_.host.IsGameCompleted())
        StartDelay();
}

bool DrawingPlay::IsLit(std::size_t symbol) const
{
    // A symbol not yet begun has no piece and counts as unlit.
    return symbol < pieces_.size() && pieces_[symbol]->lit;
}

void DrawingPlay::OnComplete()
{
    // A map without symbols completes inside Load, before the brush is made.
    StopEmittersSmoothly(brush_);
    StopEmittersSmoothly(brushSource_);
}

void DrawingPlay::OnError()
{
    setup_.host.Sound("MGDrawingError", true);
}

void DrawingPlay::Reset()
{
    // The pieces were built on nodes of map_, so they go before the map is cleared.
    pieces_.clear();
    checkpoints_.clear();
    symbols_.clear();
    map_.Clear();
    current_ = -1;
    mask_ = brushSource_ = brush_ = example_ = nullptr;
    stroke_.Cancel();
    exampleRunning_ = false;
    for (const char* timer : {kDelayTimer, kBlinkTimer, kExampleTimer})
        Timer(timer).Stop();
}

}  // namespace ostrel
