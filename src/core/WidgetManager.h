#pragma once
#include "core/ScreenPlacement.h"
#include "core/WidgetBase.h"

#include <map>
#include <memory>
#include <string>

class TimerManager;

// Every window, message box and mini-game under an integer id that is also
// its drawing layer: later widgets get higher ids, are drawn above the
// earlier ones and get the input first. Widgets are found by name.
//
// One process-wide registry, made on first use by start-up and ended by the
// game board when it finalises. Widgets are registered on the loading thread
// while the main thread draws only the loading screen; every other call is
// made on the main thread, so there is no lock.
class WidgetManager {
public:
    static constexpr int kFirstWidgetId = 35;

    // Created on first use at start-up; never destroyed.
    static WidgetManager* Instance();
    // Ends the process-wide registry, releasing its references to all widgets.
    static void Destroy();

    // Tests make their own. Creates the named timer "showWidget".
    explicit WidgetManager(TimerManager* timers);
    ~WidgetManager() = default;
    WidgetManager(const WidgetManager&) = delete;
    WidgetManager& operator=(const WidgetManager&) = delete;

    void SetFirstWidgetId(int id) { firstId_ = id; }
    void SetNextWidgetId(int id) { nextId_ = id; }
    int GetNextWidgetId() const { return nextId_; }

    // Stores the widget under the next id and advances it; the caller has
    // initialised the widget with that id as its layer. The widget takes the
    // registry's screen scale and placement.
    void AddWidget(std::shared_ptr<WidgetBase> widget);
    // Erases the first entry holding the widget; none: nothing happens.
    void RemoveWidget(const std::shared_ptr<WidgetBase>& widget);

    // Updates the visible widgets from the highest id down. The mouse is in
    // window pixels from where the logical screen starts, as the widgets'
    // drawn rectangles are. True when the widgets take the input: a visible
    // widget under the mouse, or any visible modal widget.
    bool Update(int mouseX, int mouseY);
    // Draws the visible widgets from the lowest id up.
    void Render();

    // The window-to-logical-screen scale: the interface zoom that the game
    // board's camera reset sets, handed over every frame. Widgets whose scale
    // differs recompute their rectangles.
    void SetScale(float scale);
    // The game board's window size and viewport offset, set by the board
    // whenever the window size changes; every widget gets them.
    void SetScreenPlacement(const ScreenPlacement& placement);

    // The first widget in id order with that name; empty when there is none.
    std::shared_ptr<WidgetBase> GetWidget(const std::string& name) const;
    // The widget with the highest id; empty when there is none.
    std::shared_ptr<WidgetBase> GetTopWidget() const;

    // Unknown names do nothing.
    void ShowWidget(const std::string& name);
    void HideWidget(const std::string& name);
    void HideAll();

private:
    // Entries may be added or removed by the widgets while a walk runs
    // (a message box made, the exit box replaced): each walk steps by id.
    using Widgets = std::map<int, std::shared_ptr<WidgetBase>>;

    int firstId_ = kFirstWidgetId;
    int nextId_ = kFirstWidgetId;
    Widgets widgets_;
    float scale_ = 1.0f;
    ScreenPlacement screen_;
};
