#pragma once
#include <string>

// A window or mini-game held by the widget registry. For now only what the
// frame loop asks of the main menu; windows fill it in.
class WidgetBase {
public:
    virtual ~WidgetBase() = default;

    virtual void Show() {}
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

private:
    bool visible_ = false;
    bool active_ = false;
};
