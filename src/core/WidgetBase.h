#pragma once
#include "core/ScreenPlacement.h"
#include "engine/IND_Camera2d.h"
#include "engine/IND_Timer.h"

#include <string>

class CIndieLib;

// A window, message box, mini-game or the search bar as the widget registry
// drives it: a rectangle on the logical screen, its own engine layer (its
// registry id) drawn through its own viewport and camera, a name, visible,
// active and modal flags, and a move animation. Derived classes override the
// virtual operations. Made and initialised on the loading thread, used on the
// main thread only.
class WidgetBase {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Alignment in the window, applied when the widget draws.
    enum Align { kAlignNone = 0, kAlignCentre = 1, kAlignCentreHorizontally = 2, kAlignCentreVertically = 3 };

    // No engine: the process's engine wrapper.
    explicit WidgetBase(CIndieLib* engine = nullptr);
    virtual ~WidgetBase() = default;
    WidgetBase(const WidgetBase&) = delete;
    WidgetBase& operator=(const WidgetBase&) = delete;

    // The rectangle in logical pixels; the layer is the widget's registry id.
    virtual void Init(int x, int y, int width, int height, int layer, const std::string& name);
    // Runs the move animation; the mouse and the flag are for derived classes.
    virtual void Update(int mouseX, int mouseY, int flag);
    // Draws the sprites of the widget's layer through its viewport and camera.
    virtual void Render();
    // Sets the active flag along with the visible flag.
    virtual void SetVisible(bool visible);
    virtual void Hide() { SetVisible(false); }
    virtual void Show() { SetVisible(true); }
    // Derived windows fade out first.
    virtual void Close() { SetVisible(false); }
    virtual bool IsModal() const { return modal_; }
    // Both edges of the drawn rectangle count; an invisible widget never hits.
    virtual bool HitTest(int x, int y) const;
    virtual void OnVisibilityChanged(bool visible) {}

    // Recomputes the drawn rectangle, the on-screen flag and the camera from
    // the base rectangle and the screen scale.
    void UpdateRect();

    // The zoom that fits the logical screen into the window: a value the game
    // board sets when it resets its cameras, handed over by the registry.
    // UpdateRect applies it.
    void SetScreenScale(float scale) { screenScale_ = scale; }
    float GetScreenScale() const { return screenScale_; }
    void SetScreenPlacement(const ScreenPlacement& placement) { screen_ = placement; }
    const ScreenPlacement& GetScreenPlacement() const { return screen_; }

    // Slides the base rectangle to (x, y) in `milliseconds`; 0 or less places
    // it there at once. Either way a running move ends.
    void MoveTo(int x, int y, int milliseconds);
    bool IsMoving() const { return move_.running; }

    const Rect& GetRect() const { return rect_; }
    const Rect& GetBaseRect() const { return baseRect_; }
    float GetScale() const { return scale_; }
    const IND_Camera2d& GetCamera() const { return camera_; }
    int GetLayer() const { return layer_; }
    bool IsInitialised() const { return initialised_; }
    bool IsOnScreen() const { return onScreen_; }

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    bool IsVisible() const { return visible_; }
    // Set while the widget is meant to be shown, cleared once it is told to
    // close: a closing window is still visible while it fades out.
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    void SetModal(bool modal) { modal_ = modal; }
    void SetAlign(Align align) { align_ = align; }
    // A grey frame around the widget.
    void SetBorder(bool border) { border_ = border; }

protected:
    CIndieLib* engine_;

private:
    struct MoveAnimation {
        bool running = false;
        int fromX = 0, toX = 0;
        int fromY = 0, toY = 0;
        int duration = 0;
        IND_Timer timer;
    };

    // Ends the move with the base rectangle at its target.
    void FinishMove();

    Rect rect_;
    Rect baseRect_;
    float scale_ = 1.0f;
    float screenScale_ = 1.0f;
    ScreenPlacement screen_;
    int layer_ = 0;
    IND_Camera2d camera_;
    bool visible_ = true;
    bool modal_ = false;
    Align align_ = kAlignNone;
    bool initialised_ = false;
    bool active_ = false;
    std::string name_;
    bool border_ = false;
    bool onScreen_ = false;
    MoveAnimation move_;
};
