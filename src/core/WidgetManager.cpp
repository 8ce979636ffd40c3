/*
 * Widgets live in a map ordered by id, walked downwards for input and upwards for drawing. Widgets
 * may change the map during either walk, so each holds its widget by shared pointer and finds its
 * next place from the id instead of keeping an iterator. Scale and placement are stored here too,
 * so that widgets added later receive them.
 */
#include "core/WidgetManager.h"

#include "core/TimerManager.h"

#include <vector>

namespace {

std::unique_ptr<WidgetManager>& ProcessRegistry()
{
    static std::unique_ptr<WidgetManager> registry;
    return registry;
}

}  // namespace

WidgetManager* WidgetManager::Instance()
{
    // After Destroy the next call makes a new, empty registry, and pointers handed out earlier
    // dangle.
    std::unique_ptr<WidgetManager>& registry = ProcessRegistry();
    if (!registry)
        registry = std::make_unique<WidgetManager>(TimerManager::Instance());
    return registry.get();
}

void WidgetManager::Destroy()
{
    ProcessRegistry().reset();
}

WidgetManager::WidgetManager(TimerManager* timers)
{
    // Made with the registry so that it pauses and resumes with every other
    // named timer from the start.
    timers->GetTimer("showWidget");
}

void WidgetManager::AddWidget(std::shared_ptr<WidgetBase> widget)
{
    widget->SetScreenPlacement(screen_);
    if (widget->GetScreenScale() != scale_) {
        widget->SetScreenScale(scale_);
        widget->UpdateRect();
    }
    // An id already in use, possible after SetNextWidgetId, has its widget replaced.
    widgets_[nextId_] = std::move(widget);
    ++nextId_;
}

void WidgetManager::RemoveWidget(const std::shared_ptr<WidgetBase>& widget)
{
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it) {
        if (it->second == widget) {
            widgets_.erase(it);
            return;
        }
    }
}

bool WidgetManager::Update(int mouseX, int mouseY)
{
    bool taken = false;
    bool modalMet = false;
    auto it = widgets_.end();
    while (it != widgets_.begin()) {
        --it;
        const int id = it->first;
        // Held here so that a widget may remove itself while it runs.
        const std::shared_ptr<WidgetBase> widget = it->second;
        if (widget->IsVisible()) {
            // Below a modal widget only the widgets that are closing (still
            // visible while they fade out) keep running.
            if (!(modalMet && widget->IsActive()))
                widget->Update(mouseX, mouseY, 1);
            // Tested after Update, so a widget that has just moved or hidden itself is judged by
            // its new state.
            taken = widget->HitTest(mouseX, mouseY) || taken;
            if (widget->IsModal())
                taken = modalMet = true;
        }
        // Finds the first id not below this one, and the loop then steps back from it. With 35, 36
        // and 37, if 36 removes itself this gives 37 and the step leads to 35.
        it = widgets_.lower_bound(id);
    }
    return taken;
}

void WidgetManager::Render()
{
    auto it = widgets_.begin();
    while (it != widgets_.end()) {
        const int id = it->first;
        const std::shared_ptr<WidgetBase> widget = it->second;
        if (widget->IsVisible())
            widget->Render();
        // A widget added while drawing has a higher id as a rule, so this same walk still reaches
        // it.
        it = widgets_.upper_bound(id);
    }
}

void WidgetManager::SetScale(float scale)
{
    scale_ = scale;
    for (const auto& [id, widget] : widgets_) {
        // An unchanged scale is skipped because UpdateRect would undo the position Render gave an
        // aligned widget.
        if (widget->GetScreenScale() != scale) {
            widget->SetScreenScale(scale);
            widget->UpdateRect();
        }
    }
}

void WidgetManager::SetScreenPlacement(const ScreenPlacement& placement)
{
    screen_ = placement;
    for (const auto& [id, widget] : widgets_)
        widget->SetScreenPlacement(placement);
}

std::shared_ptr<WidgetBase> WidgetManager::GetWidget(const std::string& name) const
{
    for (const auto& [id, widget] : widgets_) {
        if (widget->GetName() == name)
            return widget;
    }
    return nullptr;
}

std::shared_ptr<WidgetBase> WidgetManager::GetTopWidget() const
{
    return widgets_.empty() ? nullptr : widgets_.rbegin()->second;
}

void WidgetManager::ShowWidget(const std::string& name)
{
    if (const std::shared_ptr<WidgetBase> widget = GetWidget(name)) {
        widget->SetActive(true);
        widget->SetVisible(true);
        widget->Show();
    }
}

void WidgetManager::HideWidget(const std::string& name)
{
    if (const std::shared_ptr<WidgetBase> widget = GetWidget(name)) {
        // Cleared before Close, so that Update keeps running the widget beneath a modal one while
        // it fades out.
        widget->SetActive(false);
        widget->Close();
    }
}

void WidgetManager::HideAll()
{
    // A widget's Close may register or remove widgets.
    std::vector<std::shared_ptr<WidgetBase>> all;
    // The copies also keep a widget alive through its own Close if that removes it; widgets
    // registered meanwhile are not closed.
    for (const auto& [id, widget] : widgets_)
        all.push_back(widget);
    for (const std::shared_ptr<WidgetBase>& widget : all) {
        widget->SetActive(false);
        widget->Close();
    }
}
