#pragma once
#include "engine/IND_Camera2d.h"
#include "scene/DeveloperMode.h"
#include "scene/QuestHooks.h"

#include <array>
#include <string>

class BaseGUI;
class CIndieLib;
class LMap;
class LMapNode;
class QUItemManager;
class SearchBarControl;
class SoundManager;
class TimerManager;
class VarDatabase;
class WidgetManager;

// What the listener works with beside the interface, the map and the search
// bar it is made for.
struct ListenerServices {
    CIndieLib* engine = nullptr;
    QUItemManager* quest = nullptr;
    TimerManager* timers = nullptr;
    VarDatabase* vars = nullptr;
    SoundManager* sound = nullptr;      // absent: no hover sounds
    WidgetManager* widgets = nullptr;   // absent: the interface zoom goes nowhere
    QuestBoard* board = nullptr;        // absent: Alt+F4 ends nothing
    // The developer mode's own needs (its input, renderer and quest manager
    // are the ones above).
    DeveloperServices developer;
};

// The input listener: turns the mouse and keyboard into actions on the
// current room and drives the room's per-frame services. It holds the
// board's cameras and zooms, finds the scene node under the cursor (layers
// 13 down to 3), plays its hover sound and voice once per state, shows its
// tooltip and highlight, chooses the cursor shape, hands left clicks to the
// quest manager with a penalty for rapid clicking beside the items, shows an
// idle hint, and runs the quest manager's frame, the developer mode and the
// global keys Alt+F4 and Alt+Enter. Main thread only.
class Listener : public QuestListener {
public:
    enum Camera { kLayer0 = 0, kLayer1 = 1, kLayer2 = 2, kScene = 3, kInterface = 4, kCameraCount = 5 };

    static constexpr const char* kIdleTimer = "ListenerIdleClickTimer";
    static constexpr const char* kShowTimer = "ListenerShowTimer";
    static constexpr const char* kPenaltyTimer = "ListenerPenaltyTimer";

    Listener(const ListenerServices& services, BaseGUI& gui, LMap& map, SearchBarControl* searchBar);
    ~Listener() override = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // The label "In game mode"; every named timer paused (the main menu
    // resumes them); the quest's counters switched on.
    void SetGameMode();
    // Stores the window size for the next camera reset.
    void SetWindowSize(int width, int height);
    // Cameras back to the logical centre; every zoom the smaller of window
    // width / 1024 and height / 768. This zoom is the board's render and
    // input scale.
    void ResetCameras();
    // Puts the cursors at this frame's mouse, in logical pixels of the
    // scene's camera and zoom. The game board calls it before the windows and
    // games update: they, and the room after them, pick by the play cursor's
    // area, so a press that comes with the move is tested where the mouse is
    // now rather than where it was a frame ago.
    void PlaceCursor();
    // The frame step; `blocked` when a window took the input or a room load
    // is pending: the room then gets no hover or clicks.
    void Update(bool blocked);
    // Ends the idle hint (a level was loaded): hint node forgotten, the
    // three listener timers stopped.
    void ResetIdleHint();
    // Forgets the quest manager's and the sound manager's services.
    void Release();

    void ForgetNode(const std::string& nodeName) override;
    void ForgetRoomNodes() override;

    float GetZoom(Camera camera) const { return zooms_[camera]; }
    float GetScale() const { return zooms_[kScene]; }
    const IND_Camera2d& GetCamera(Camera camera) const { return cameras_[camera]; }
    float GetWorldX() const { return worldX_; }
    int GetClickCount() const { return clickCount_; }
    const LMapNode* GetHintNode() const { return hintNode_; }
    // The play cursor points down (an exit down while side arrows are off).
    bool IsDownArrow() const { return downArrow_; }
    bool IsItemInHand() const { return itemInHand_; }
    const std::string& GetOverlayText() const { return overlayText_; }
    DeveloperMode& Developer() { return developer_; }
    bool IsOverlayOn() const { return developer_.IsOverlayOn(); }

private:
    // World x and y from the mouse, the scene's zoom and its camera.
    void TakeWorldPosition();
    void GlobalKeys();
    void ResetCursors();
    void GameInput(bool allowed);
    LMapNode* HoveredNode() const;
    void Hover(LMapNode& node, const std::string& kind);
    void PlayHoverSounds(const std::string& itemID);
    void Highlight(const LMapNode& node);
    // Scripts of this frame may have changed or destroyed the highlighted
    // node's picture: the highlight takes the node's current one, or hides.
    void RefreshHighlight();
    void SetCursorShape(const std::string& kind);
    void PlainCursor();
    void CountPenaltyClick();
    void CheckPenalty();
    void StartIdleHint();
    void ShowIdleHint();
    void StopHintParticle();
    void StopHoverParticle(int smoothly);
    std::string OverStateName(const std::string& itemID);

    ListenerServices services_;
    BaseGUI& gui_;
    LMap& map_;
    SearchBarControl* searchBar_;
    DeveloperMode developer_;

    float frameSeconds_ = 0.0f;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int windowWidth_ = 1024;
    int windowHeight_ = 768;
    std::array<float, kCameraCount> zooms_{};
    std::array<IND_Camera2d, kCameraCount> cameras_;
    // Layers 0, 1, 2 and the scene; the interface camera uses the scene's.
    std::array<std::pair<float, float>, 4> positions_{};
    std::string overlayLabel_ = "Editing mode  |  ";
    std::string overlayText_;
    float worldX_ = 0.0f;
    float worldY_ = 0.0f;

    std::string highlighted_;
    LMapNode* hintNode_ = nullptr;
    LMapNode* hintParticle_ = nullptr;
    LMapNode* hoverParticle_ = nullptr;
    bool hoverRenewed_ = false;

    bool penaltyEnabled_ = true;
    int clickCount_ = 0;
    int penaltyClickCount_ = 3;
    int penaltyClickTime_ = 1000;
    int hintIdleTime_ = 10000;
    int hintShowTime_ = 3000;

    bool downArrow_ = false;
    bool itemInHand_ = false;
};
