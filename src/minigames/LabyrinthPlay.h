#pragma once
#include "minigames/LabyrinthRules.h"
#include "minigames/MiniGamePlayHost.h"
#include "scene/LMap.h"

#include <memory>
#include <string>
#include <vector>

class MGPuzzleItem;

namespace ostrel {

// The wall labyrinth's play over its map: the stone is dragged through the
// mask's corridors leaving a trail of cord segments, presses the buttons it
// passes, may retrace its trail but never cross an older part of it (an
// error: the buttons come up and the stone glides back along the trail).
// All buttons down solves it. Main thread only.
class LabyrinthPlay {
public:
    static constexpr const char* kGameName = "MGWallLabirint";
    static constexpr int kButtonCount = 9;

    explicit LabyrinthPlay(const MiniGamePlaySetup& setup);
    ~LabyrinthPlay();
    LabyrinthPlay(const LabyrinthPlay&) = delete;
    LabyrinthPlay& operator=(const LabyrinthPlay&) = delete;

    // Loads the map and the settings. Without the stone, the mask or the
    // trail's template it cannot be played: logged, and the play stays idle.
    void Load(const std::string& mapFile);
    void Update(int mouseX, int mouseY);
    void Fade(int alpha);
    void Reset();

    bool IsPlayable() const { return playable_; }
    const LMap& Map() const { return map_; }
    const LMapNode* Stone() const;
    std::size_t TrailLength() const { return trail_.size(); }
    const LMapNode* Segment(std::size_t k) const { return trail_.at(k); }
    int PressedCount() const;
    bool IsPressed(int button) const;
    bool IsDragging() const { return dragging_; }
    bool IsReturning() const { return returning_; }

private:
    struct Button {
        LMapNode* node;
        std::shared_ptr<MGPuzzleItem> piece;
    };
    struct Settings {
        float backSpeed = 10.0f;
        float accuracy = 5.0f;
        float acceleration = 5.0f;
        float mouseLimit = 100.0f;
        float sideStep = 1.5f;
    };
    class Trail;

    void ReadSettings();
    void LayOut(LMapNode& segment, StonePoint toward);
    void AddTrailPoint(StonePoint point);
    void RecomputeButtons();
    void Press(Button& button, bool down);
    void MoveStoneTo(StonePoint aim);
    void PressUnderStone();
    void Cross();
    void Return();
    bool Touches(const LMapNode& segment, const IND_Entity2d& other, const char* area) const;
    StonePoint StonePlace() const;

    MiniGamePlaySetup setup_;
    LMap map_;
    bool playable_ = false;
    Settings settings_;
    std::shared_ptr<MGPuzzleItem> stone_;
    MGPuzzleItem* selection_ = nullptr;
    std::vector<Button> buttons_;
    LMapNode* mask_ = nullptr;
    LMapNode* flag_ = nullptr;
    std::vector<LMapNode*> trail_;
    bool dragging_ = false;
    bool returning_ = false;
    bool justAdded_ = false;
    StonePoint grab_;
};

}  // namespace ostrel
