#include "toolkit/GUIManager.h"

#include "engine/IND_Input.h"

#include <algorithm>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

}  // namespace

GUIManager* GUIManager::Instance()
{
    static GUIManager manager;
    return &manager;
}

bool GUIManager::Init(IND_Render* render, IND_TTF_FontManager* fonts)
{
    Guard guard(lock_);
    render_ = render;
    fonts_ = fonts;
    return true;
}

void GUIManager::End()
{
    Guard guard(lock_);
    // Text pictures belong to the font manager, which ends after this one.
    GUILabel::ReleaseAll();
    focus_ = nullptr;
    capture_ = nullptr;
    layers_.clear();
    deleted_.clear();
    render_ = nullptr;
    fonts_ = nullptr;
}

bool GUIManager::AddElement(GUIElement* element, const std::string& name, int layer)
{
    Guard guard(lock_);
    if (!element || name.empty() || FindElement(name, layer))
        return false;
    for (const auto& entry : layers_)
        if (Holds(entry.first, element))
            return false;
    element->name_ = name;
    element->layer_ = layer;
    element->fonts_ = fonts_;
    element->hovered_ = false;
    element->pressed_ = false;
    layers_[layer].emplace_back(element);
    return true;
}

bool GUIManager::DeleteElement(const std::string& name, int layer)
{
    Guard guard(lock_);
    std::unique_ptr<GUIElement> element = Take(name, layer);
    if (!element)
        return false;
    if (updating_ > 0)
        deleted_.push_back(std::move(element));
    return true;
}

GUIElement* GUIManager::DetachElement(const std::string& name, int layer)
{
    Guard guard(lock_);
    return Take(name, layer).release();
}

GUIElement* GUIManager::FindElement(const std::string& name, int layer) const
{
    Guard guard(lock_);
    const auto found = layers_.find(layer);
    if (found == layers_.end())
        return nullptr;
    for (const auto& element : found->second)
        if (element->name_ == name)
            return element.get();
    return nullptr;
}

void GUIManager::SetFocus(GUIElement* element)
{
    Guard guard(lock_);
    if (!element || (element->TakesKeys() && Holds(element->layer_, element)))
        focus_ = element;
}

GUIElement* GUIManager::GetFocus() const
{
    Guard guard(lock_);
    return focus_;
}

void GUIManager::UpdateAll(int layer, IND_Input* input, int mouseX, int mouseY)
{
    Guard guard(lock_);
    const auto found = layers_.find(layer);
    if (found == layers_.end())
        return;
    ++updating_;

    std::vector<GUIElement*> elements;
    for (const auto& element : found->second)
        elements.push_back(element.get());
    // Only the topmost shown element under the mouse counts as under it.
    GUIElement* top = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend() && !top; ++it)
        if ((*it)->visible_ && (*it)->TakesMouse() && (*it)->rect_.Contains(mouseX, mouseY))
            top = *it;

    const bool held = input && input->IsMouseButtonPressed(IND_MBUTTON_LEFT);
    const bool pressed = input && input->OnMouseButtonPress(IND_MBUTTON_LEFT);
    const bool released = input && input->OnMouseButtonRelease(IND_MBUTTON_LEFT);

    for (GUIElement* element : elements)
        if (Holds(layer, element))
            element->UpdateHover(element == top, mouseX, mouseY, held);

    if (pressed && top && Holds(layer, top) && top->enabled_) {
        top->pressed_ = true;
        if (top->TakesKeys())
            focus_ = top;
        if (top->CapturesMouse())
            capture_ = top;
        top->OnMouseDown(mouseX, mouseY);
    } else if (capture_ && held && Holds(layer, capture_)) {
        capture_->OnMouseDrag(mouseX, mouseY);
    }

    if (released || !held) {
        GUIElement* captured = capture_ && Holds(layer, capture_) ? capture_ : nullptr;
        if (captured)
            capture_ = nullptr;
        if (released) {
            if (top && Holds(layer, top) && top->enabled_)
                top->OnMouseUp(mouseX, mouseY, true);
            if (captured && captured != top && Holds(layer, captured))
                captured->OnMouseUp(mouseX, mouseY, false);
        }
    }

    if (input) {
        // Handlers may move the focus or hide, disable or delete the element while keys are handed out.
        const auto takesKeys = [this, layer](const GUIElement* focus) {
            return focus && focus->layer_ == layer && Holds(layer, focus) && focus->visible_ && focus->enabled_;
        };
        for (int key = 0; key < IND_KEY_COUNT && takesKeys(focus_); ++key)
            if (input->OnKeyPress(key))
                focus_->OnKey(key);
        if (!input->GetTypedText().empty() && takesKeys(focus_))
            focus_->OnTypedText(input->GetTypedText());
    }

    if (--updating_ == 0)
        deleted_.clear();
}

void GUIManager::RenderAll(int layer)
{
    Guard guard(lock_);
    const auto found = layers_.find(layer);
    if (found == layers_.end())
        return;
    const GUIRenderContext context{render_, fonts_};
    for (const auto& element : found->second)
        if (element->visible_ && element->transparency_ > 0)
            element->Render(context);
}

bool GUIManager::Holds(int layer, const GUIElement* element) const
{
    const auto found = layers_.find(layer);
    if (found == layers_.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [element](const std::unique_ptr<GUIElement>& held) { return held.get() == element; });
}

std::unique_ptr<GUIElement> GUIManager::Take(const std::string& name, int layer)
{
    const auto found = layers_.find(layer);
    if (found == layers_.end())
        return nullptr;
    Layer& elements = found->second;
    const auto it = std::find_if(elements.begin(), elements.end(), [&name](const std::unique_ptr<GUIElement>& element) {
        return element->name_ == name;
    });
    if (it == elements.end())
        return nullptr;
    std::unique_ptr<GUIElement> element = std::move(*it);
    elements.erase(it);
    Forget(element.get());
    element->hovered_ = false;
    element->pressed_ = false;
    return element;
}

void GUIManager::Forget(const GUIElement* element)
{
    if (focus_ == element)
        focus_ = nullptr;
    if (capture_ == element)
        capture_ = nullptr;
}
