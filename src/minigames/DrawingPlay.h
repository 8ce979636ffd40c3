#pragma once
#include "minigames/DrawingStroke.h"
#include "minigames/MiniGamePlayHost.h"
#include "scene/LMap.h"

#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

namespace ostrel {

// The fire drawing's play over its map: symbol after symbol, an example of
// fire traces it after a delay, then the player strokes it from its first
// checkpoint through the others in order, off its forbidden area. A good
// stroke lights the symbol and the next begins; a bad one is an error and
// the example plays again. Main thread only.
class DrawingPlay {
public:
    static constexpr const char* kGameName = "MGDrawing";
    static constexpr const char* kDelayTimer = "MGDrawingTimerDelayStart";
    static constexpr const char* kBlinkTimer = "MGDrawingTimerSymbolFrequency";
    static constexpr const char* kExampleTimer = "MGDrawingTimerExampleTime";

    // Takes the three named timers, stopped.
    explicit DrawingPlay(const MiniGamePlaySetup& setup);
    ~DrawingPlay();
    DrawingPlay(const DrawingPlay&) = delete;
    DrawingPlay& operator=(const DrawingPlay&) = delete;

    // Loads the map, the particle copies and the settings and begins the
    // first symbol; a map without symbols completes at once.
    void Load(const std::string& mapFile);
    // When the game opens, and after each stroke: the wait for the example begins.
    void StartDelay();
    void Update(int mouseX, int mouseY);
    void Fade(int alpha);
    // The game completes (solved or skipped): the brush goes out.
    void OnComplete();
    void OnError();
    void Reset();

    const LMap& Map() const { return map_; }
    // The symbol under way, -1 before the first; the symbol count past the last.
    int SymbolIndex() const { return current_; }
    std::size_t SymbolCount() const { return symbols_.size(); }
    const std::vector<LMapNode*>& Checkpoints() const { return checkpoints_; }
    bool IsExampleRunning() const { return exampleRunning_; }
    const DrawingStroke& Stroke() const { return stroke_; }
    bool IsLit(std::size_t symbol) const;

private:
    void NextSymbol();
    void StrokeEnded(StrokeEnd end);
    void ToggleHelpers();

    MiniGamePlaySetup setup_;
    LMap map_;
    std::vector<LMapNode*> symbols_;
    int current_ = -1;
    LMapNode* mask_ = nullptr;
    std::vector<LMapNode*> checkpoints_;
    LMapNode* brushSource_ = nullptr;
    LMapNode* brush_ = nullptr;
    LMapNode* example_ = nullptr;
    std::vector<std::shared_ptr<MGPuzzleItem>> pieces_;
    DrawingStroke stroke_;
    bool exampleRunning_ = false;
    int delayMs_ = 1000;
    int blinkMs_ = 500;
    int exampleMs_ = 3000;
};

}  // namespace ostrel
