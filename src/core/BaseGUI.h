#pragma once
#include "engine/IND_Animation.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Font.h"
#include "engine/IND_Surface.h"
#include "toolkit/SlotsSetBase.h"

#include <string>

class BaseResources;
class CIndieLib;
class SoundManager;
class TimerManager;
class VarDatabase;

// The base of the in-game interface: what is drawn above the rooms without
// being a window. It owns the mouse cursors on the cursor layer 13 (the
// cursor, the play cursor, the animated cursor, the exit arrow and the small
// picture of the item in hand), the additive highlight over a scene object
// and an info text; it declares what the game board, the input listener and
// the quest manager ask of the interface (tooltips, speech, click penalty,
// pause, exit question), which the game's interface supplies; and it pauses
// and resumes the named timers. Main thread only.
class BaseGUI : public SlotsSetBase {
public:
    // What the interface works with; Process() gives the process's own.
    struct Services {
        CIndieLib* engine;
        BaseResources* resources;
        VarDatabase* settings;
        TimerManager* timers;
        SoundManager* sound;

        static Services Process();
    };

    // The additive highlight: a picture laid over a scene node.
    struct Highlight {
        int layer = 0;
        float x = 0.0f;
        float y = 0.0f;
        int depth = 0;
        float hotSpotX = 0.0f;
        float hotSpotY = 0.0f;
        float angle = 0.0f;
        IND_Surface* surface = nullptr;
        // Keeps the sprite's overlay type instead of switching to additive.
        bool keepOverlay = false;
    };

    // The cursor layer, drawn last, above everything.
    static constexpr int kCursorLayer = 13;

    BaseGUI();
    explicit BaseGUI(const Services& services);
    ~BaseGUI() override = default;

    // Registers the sprites with the engine's entity manager. Not virtual:
    // start-up calls it, then the derived interface's own initialisation.
    void Init();
    virtual void Update() {}
    // Takes the sprites out of the engine and frees the animation, the font
    // and the cursor surfaces.
    virtual void Release();
    // The cursor, the play cursor and the exit arrow together.
    virtual void ShowCursor(bool show);

    // What the game's interface supplies; the base does nothing.
    virtual void ShowTooltip(const std::string& textId, int x, int y, int left, int top, int right, int bottom) {}
    virtual void Say(const std::string& textId, const std::string& soundName, const std::string& voiceName,
                     int table)
    {
    }
    virtual void UpdateSay() {}
    virtual void StartPenalty() {}
    virtual bool IsPenalty() const { return false; }
    // Every named timer.
    virtual void Pause();
    // Every timer the pause stopped, then the paused sounds of the channels
    // "Music" and "Sound" (voices and menu music stay paused).
    virtual void Resume();
    virtual void ShowExit() {}

    // Pictures below the resources folder; one that does not load leaves its
    // cursor without a picture (the resource manager warns).
    void SetCursorImage(const std::string& path);
    void SetPlayCursorImage(const std::string& path);
    void SetCursorAnimation(const std::string& path);
    void SetInfoFont(const std::string& imagePath, const std::string& descriptionPath);
    // Reads "SideAnimExit": exits are shown by the exit arrow rather than by
    // the animated exit cursor.
    void LoadCursorSettings();

    // Places the cursors at the logical point (x, y); they are scaled by
    // 1 / screen scale (the zoom the game board's camera reset sets, passed
    // by the input listener every frame) so that they keep their size on
    // screen. The item in
    // hand hangs below the cursor and stays on the logical screen.
    void SetCursorPosition(float x, float y, float screenScale);
    // The picture of the item in hand; none only clears the shown flag.
    void SetMiniCursor(IND_Surface* surface);
    void ShowAdditive(const Highlight& highlight);
    // 0 the play cursor; 1 right, 2 left, 3 and 4 the arrow turned 90 and
    // -90 degrees; with side arrows off any exit plays the animated cursor.
    void SetExitCursor(int direction);

    IND_Entity2d& GetCursor() { return cursor_; }
    IND_Entity2d& GetPlayCursor() { return playCursor_; }
    IND_Entity2d& GetAnimatedCursor() { return animatedCursor_; }
    IND_Entity2d& GetExitArrow() { return exitArrow_; }
    IND_Entity2d& GetMiniCursor() { return miniCursor_; }
    IND_Entity2d& GetAdditive() { return additive_; }
    IND_Entity2d& GetInfoText() { return infoText_; }
    bool IsMiniCursorShown() const { return miniCursorShown_; }
    bool IsExitShown() const { return exitShown_; }
    bool HasSideArrows() const { return sideArrows_; }

protected:
    Services services_;

private:
    // Frees the surface and loads it anew; the sprite shows it when it loaded.
    void ReloadCursorSurface(IND_Surface& surface, IND_Entity2d& sprite, const std::string& path);

    // Declared before the sprites, which show them, so they outlive the sprites.
    IND_Surface cursorSurface_;
    IND_Surface playCursorSurface_;
    IND_Animation cursorAnimation_;
    IND_Font infoFont_;

    IND_Entity2d miniCursor_;
    IND_Entity2d infoText_;
    IND_Entity2d additive_;
    IND_Entity2d animatedCursor_;
    IND_Entity2d cursor_;
    IND_Entity2d playCursor_;
    IND_Entity2d exitArrow_;

    bool miniCursorShown_ = false;
    float miniCursorScale_ = 0.5f;
    float miniCursorOffsetX_ = 0.0f;
    float miniCursorOffsetY_ = 0.0f;
    int additiveLayer_ = 0;
    bool exitShown_ = false;
    bool sideArrows_ = true;
};
