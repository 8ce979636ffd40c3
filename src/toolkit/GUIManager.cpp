/*
 * Keeps the toolkit's elements in one vector per layer, where a later place means drawn later and
 * lying on top, and turns a frame of input into calls on their hooks. UpdateAll picks the topmost
 * element once, then hands out hover, presses, text, keys, releases and drags through small steps
 * that look up their target under the lock and call it afterwards. The plain pointers focus_ and
 * capture_ are cleared when their element leaves its layer. Init has to come before AddElement,
 * because an element receives the font manager at the moment it is added.
 */
#include "toolkit/GUIManager.h"

#include "engine/IND_Input.h"

#include <algorithm>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

}  // namespace

GUIManager* GUIManager::Instance()
{
    // The language builds a local static once, on the first call, even when two threads arrive
    // together.
    static GUIManager manager;
    return &manager;
}

bool GUIManager::Init(IND_Render* render, IND_TTF_FontManager* fonts)
{
    Guard guard(lock_);
    // Both pointers are borrowed: End sets them to null and destroys neither object.
    render_ = render;
    fonts_ = fonts;
    return true;
}

void GUIManager::End()
{
    Guard guard(lock_);
    // Text pictures belong to the font manager, which ends after this one.
    GUILabel::ReleaseAll();
    // Focus and capture point into the layers, so they are cleared before the elements are
    // destroyed.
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
    // FindElement locks again, which works because lock_ is recursive.
    if (!element || name.empty() || FindElement(name, layer))
        return false;
    // The same object held twice, even under another name or layer, would have two owners and be
    // destroyed twice.
    for (const auto& entry : layers_)
        if (Holds(entry.first, element))
            return false;
    element->name_ = name;
    element->layer_ = layer;
    element->fonts_ = fonts_;
    // A detached element may come back, so it starts without hover or press state.
    element->hovered_ = false;
    element->pressed_ = false;
    // The first element of a layer also creates that layer.
    layers_[layer].emplace_back(element);
    return true;
}

bool GUIManager::DeleteElement(const std::string& name, int layer)
{
    Guard guard(lock_);
    std::unique_ptr<GUIElement> element = Take(name, layer);
    if (!element)
        return false;
    // During an update the element may be on the call stack or in the copied list, so it is
    // parked. Otherwise it is destroyed on return, while the lock is still held.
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
    // TakesKeys is called before the element is known to be held, so the pointer must be null or a
    // live element. A refused element leaves the present focus as it was.
    if (!element || (element->TakesKeys() && Holds(element->layer_, element)))
        focus_ = element;
}

GUIElement* GUIManager::GetFocus() const
{
    Guard guard(lock_);
    return focus_;
}

// Element hooks fire the handlers' signals, and a handler may wait for a
// thread that itself needs the manager (the loading thread adding elements),
// so no hook runs under the lock: each step decides under the lock whom to
// call and calls after releasing it. Elements deleted meanwhile live on in
// deleted_ until the update ends.
void GUIManager::UpdateAll(int layer, IND_Input* input, int mouseX, int mouseY)
{
    // Hooks may add or remove elements and so change the layer's vector, hence the loop below runs
    // over a copy of the pointers.
    std::vector<GUIElement*> elements;
    GUIElement* top = nullptr;
    {
        Guard guard(lock_);
        const auto found = layers_.find(layer);
        if (found == layers_.end())
            return;
        // Counted under the same lock as the copy, so another thread cannot delete a copied
        // element in between without it being parked.
        ++updating_;
        for (const auto& element : found->second)
            elements.push_back(element.get());
        // Only the topmost shown element under the mouse counts as under it.
        for (auto it = elements.rbegin(); it != elements.rend() && !top; ++it)
            if ((*it)->visible_ && (*it)->TakesMouse() && (*it)->rect_.Contains(mouseX, mouseY))
                top = *it;
    }
    // Undoes the count above on each way out from here, an exception from a hook included.
    const UpdateScope scope(*this);

    const bool held = input && input->IsMouseButtonPressed(IND_MBUTTON_LEFT);
    // Each element is looked up again because an earlier hook may have taken it off the layer.
    for (GUIElement* element : elements)
        if (IsHeld(layer, element))
            element->UpdateHover(element == top, mouseX, mouseY, held);

    // The frame's button changes, keys and characters go out in the order they
    // came: a press and a release in one frame are a click, and text typed
    // around an editing key lands on its side of it. Only the frame's first
    // left press reaches the layer: a second one would reach a button whose
    // first press has already closed its window.
    const Pointer pointer{layer, top, mouseX, mouseY};
    bool pressFree = input && input->OnMouseButtonPress(IND_MBUTTON_LEFT);
    bool leftChanged = false;
    std::wstring text;
    if (input) {
        for (const InputEvent& event : input->GetFrameEvents()) {
            if (event.type == InputEvent::Type::Typed) {
                text += wchar_t(event.code);
                continue;
            }
            // Text is flushed before each other event. For "ab", an editing key and "c", the focus
            // gets "ab", then the key, then "c" from the call after the loop.
            HandOutText(layer, text);
            const bool left = event.code == IND_MBUTTON_LEFT;
            if (event.type == InputEvent::Type::ButtonDown && left) {
                leftChanged = true;
                if (pressFree)
                    PressLeft(pointer);
                pressFree = false;
            } else if (event.type == InputEvent::Type::ButtonUp && left) {
                leftChanged = true;
                ReleaseLeft(pointer, true);
            } else if (event.type == InputEvent::Type::KeyDown && input->OnKeyPress(event.code)) {
                // Handlers may move the focus or hide, disable or delete the element while keys are handed out.
                if (GUIElement* focus = KeyReceiver(layer))
                    focus->OnKey(event.code);
            }
        }
        HandOutText(layer, text);
    }
    // Without a left press or release in the events, the button's state decides: held means a
    // drag, not held quietly ends a leftover capture. A null input counts as not held.
    if (!leftChanged) {
        if (held)
            DragCaptured(pointer);
        else
            ReleaseLeft(pointer, false);
    }
}

void GUIManager::PressLeft(const Pointer& pointer)
{
    GUIElement* pressed = nullptr;
    {
        Guard guard(lock_);
        GUIElement* top = pointer.top;
        // A disabled topmost element swallows the press: nothing beneath it is tried and the focus
        // stays where it was.
        if (top && Holds(pointer.layer, top) && top->enabled_) {
            top->pressed_ = true;
            if (top->TakesKeys())
                focus_ = top;
            if (top->CapturesMouse())
                capture_ = top;
            pressed = top;
        }
    }
    if (pressed)
        pressed->OnMouseDown(pointer.x, pointer.y);
}

void GUIManager::DragCaptured(const Pointer& pointer)
{
    GUIElement* dragged = nullptr;
    {
        Guard guard(lock_);
        // The capture may belong to another layer, whose own update then handles it. The mouse
        // need not be over the element.
        if (capture_ && Holds(pointer.layer, capture_))
            dragged = capture_;
    }
    if (dragged)
        dragged->OnMouseDrag(pointer.x, pointer.y);
}

void GUIManager::ReleaseLeft(const Pointer& pointer, bool report)
{
    GUIElement* captured = nullptr;
    {
        Guard guard(lock_);
        if (capture_ && Holds(pointer.layer, capture_))
            captured = capture_;
        // Cleared before the hooks run, so a handler finds the capture already ended.
        if (captured)
            capture_ = nullptr;
    }
    if (!report)
        return;
    if (IsHeldAndEnabled(pointer.layer, pointer.top))
        pointer.top->OnMouseUp(pointer.x, pointer.y, true);
    // The first hook may have removed the captured element, so it is looked up again. After a
    // press on a slider and a release over an enabled button, the button gets true and the slider
    // false; if both are the same element, it is called only once.
    if (captured && captured != pointer.top && IsHeld(pointer.layer, captured))
        captured->OnMouseUp(pointer.x, pointer.y, false);
}

void GUIManager::HandOutText(int layer, std::wstring& text)
{
    if (text.empty())
        return;
    if (GUIElement* focus = KeyReceiver(layer))
        focus->OnTypedText(text);
    // Emptied even when nobody took the text, so the characters cannot reach an element focused
    // later.
    text.clear();
}

GUIManager::UpdateScope::~UpdateScope()
{
    // Declared outside the locked block, so the parked elements are destroyed after the lock is
    // released. With nested updates the count goes from 2 to 1 first, and the elements wait for
    // the outer one.
    std::vector<std::unique_ptr<GUIElement>> finished;
    {
        Guard guard(manager_.lock_);
        if (--manager_.updating_ == 0)
            finished.swap(manager_.deleted_);
    }
}

bool GUIManager::IsHeld(int layer, const GUIElement* element) const
{
    Guard guard(lock_);
    return Holds(layer, element);
}

bool GUIManager::IsHeldAndEnabled(int layer, const GUIElement* element) const
{
    Guard guard(lock_);
    return element && Holds(layer, element) && element->enabled_;
}

GUIElement* GUIManager::KeyReceiver(int layer) const
{
    Guard guard(lock_);
    // A hidden or disabled element keeps the focus but gets no keys until it is shown and enabled
    // again.
    const bool takesKeys = focus_ && focus_->layer_ == layer && Holds(layer, focus_) && focus_->visible_ &&
                           focus_->enabled_;
    return takesKeys ? focus_ : nullptr;
}

void GUIManager::RenderAll(int layer)
{
    // Unlike the update hooks, Render runs under the lock, so it must not wait for a thread that
    // needs the manager.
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
    // Only addresses are compared, so null simply gives false.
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
    // Must happen before the caller can destroy the element, or focus and capture would dangle.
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
