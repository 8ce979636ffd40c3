/*
 * Supplies the geometry, events, drawing and hover tracking that elements share. A label passes
 * from DrawLabel through DrawText, which gets its picture from a GUILabel, to DrawSurface and
 * DrawSurfacePart, which hands one reused entity to the renderer. By default a mouse press or
 * release fires an event, while drags, keys and typed text do nothing until a derived class
 * overrides their hooks.
 */
#include "toolkit/GUIElement.h"

#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "toolkit/GUIManager.h"

#include <algorithm>

GUIElement::GUIElement(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                       const GUIRect& rect, int textFormat)
    : visible_(visible), enabled_(enabled), rect_(rect), text_(text), fontName_(fontName), textFormat_(textFormat)
{
}

GUIElement::~GUIElement() = default;

void GUIElement::SetTransparency(int transparency)
{
    transparency_ = std::clamp(transparency, 0, 255);
}

void GUIElement::MoveTo(int x, int y)
{
    // The new rectangle is built in full before it is assigned, so Width and Height still measure
    // the old one.
    rect_ = {x, y, x + rect_.Width(), y + rect_.Height()};
}

void GUIElement::SetCenter(int x, int y)
{
    // Halves round down: a width of 101 centred on x 200 starts at 150.
    MoveTo(x - rect_.Width() / 2, y - rect_.Height() / 2);
}

GUIEvent* GUIElement::GetEvent(const std::string& eventName)
{
    const GUIEventKind kind = GUIEventKindByName(eventName);
    // Count is also the length of events_, so it has to be turned away before it can serve as an
    // index.
    return kind == GUIEventKind::Count ? nullptr : &events_[int(kind)];
}

void GUIElement::Fire(GUIEventKind kind, int x, int y, int flag)
{
    events_[int(kind)](this, x, y, flag);
}

int GUIElement::DrawAlpha() const
{
    // Integer halving turns 255 into 127 and 1 into 0, which is not drawn at all.
    return enabled_ ? transparency_ : transparency_ / 2;
}

void GUIElement::DrawSurface(const GUIRenderContext& context, IND_Surface* surface, int x, int y, int alpha)
{
    if (surface)
        DrawSurfacePart(context, surface, x, y, surface->GetWidth(), surface->GetHeight(), alpha);
}

void GUIElement::DrawSurfacePart(const GUIRenderContext& context, IND_Surface* surface, int x, int y, int width,
                                 int height, int alpha)
{
    if (!context.render || !surface || !surface->IsLoaded() || alpha <= 0 || width <= 0 || height <= 0)
        return;
    // One entity serves all of an element's pictures, such as a button's face and then its label,
    // so surface, position, region and transparency are set anew for each draw.
    picture_.SetSurface(surface);
    picture_.SetPosition(float(x), float(y), 0);
    picture_.SetRegion(0, 0, std::min(width, surface->GetWidth()), std::min(height, surface->GetHeight()));
    picture_.SetTransparency(alpha);
    context.render->DrawEntity(picture_);
}

void GUIElement::DrawLabel(const GUIRenderContext& context, const GUIRect& box, const GUILabelStyle& style,
                           int alpha)
{
    DrawText(context, label_, text_, box, style, alpha);
}

void GUIElement::DrawText(const GUIRenderContext& context, GUILabel& label, const std::wstring& text,
                          const GUIRect& box, const GUILabelStyle& style, int alpha)
{
    // May be null, for an empty text for example; DrawSurface then draws nothing.
    IND_Surface* picture = label.Picture(context.fonts, fontName_, text, box.Width(), box.Height(), style);
    DrawSurface(context, picture, box.left, box.top, alpha);
}

bool GUIElement::HasFocus() const
{
    return GUIManager::Instance()->GetFocus() == this;
}

void GUIElement::OnMouseDown(int x, int y)
{
    Fire(GUIEventKind::LButtonDown, x, y, 1);
}

void GUIElement::OnMouseDrag(int, int)
{
}

void GUIElement::OnMouseUp(int x, int y, bool inside)
{
    Fire(GUIEventKind::LButtonUp, x, y, inside ? 1 : 0);
}

void GUIElement::OnKey(int)
{
}

void GUIElement::OnTypedText(const std::wstring&)
{
}

void GUIElement::UpdateHover(bool inside, int x, int y, bool leftHeld)
{
    // Done wherever the mouse is, so letting go outside the element ends the press too.
    if (!leftHeld)
        pressed_ = false;
    // Compared before the stored position is overwritten, or no movement would be seen.
    const bool moved = x != lastMouseX_ || y != lastMouseY_;
    lastMouseX_ = x;
    lastMouseY_ = y;
    if (inside) {
        const bool entered = !hovered_;
        hovered_ = true;
        // Entering fires even when the mouse stood still, as when the element is moved under it.
        if (entered || moved)
            Fire(GUIEventKind::MouseMove, x, y, 1);
    } else if (hovered_) {
        // Cleared before the event, so handlers see the new state and leaving is reported once.
        hovered_ = false;
        Fire(GUIEventKind::MouseMove, x, y, 0);
    }
}
