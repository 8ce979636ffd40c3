/*
 * Turns the mouse's horizontal position into a fraction of the rectangle's width and draws the
 * pictures from that fraction. Press and drag both go through Follow, which reports changes, while
 * SetValue stores silently.
 */
#include "toolkit/GUISlideBar.h"

#include "engine/IND_Surface.h"

#include <algorithm>

GUISlideBar* GUISlideBar::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                                 const GUIRect& rect, int textFormat)
{
    return new GUISlideBar(visible, enabled, fontName, text, rect, textFormat);
}

void GUISlideBar::SetValue(float value)
{
    value_ = std::clamp(value, 0.0f, 1.0f);
}

void GUISlideBar::OnMouseDown(int x, int y)
{
    // The value moves first, so whatever the base class does with the press already finds the new
    // one.
    Follow(x, y);
    GUIElement::OnMouseDown(x, y);
}

void GUISlideBar::OnMouseDrag(int x, int y)
{
    Follow(x, y);
}

void GUISlideBar::Follow(int x, int y)
{
    const GUIRect& rect = GetRect();
    // With left 100 and width 200, x 150 gives 0.25 and x 350 is clamped to 1. An empty width
    // gives 0 instead of a division by zero.
    const float value = rect.Width() > 0 ? std::clamp(float(x - rect.left) / float(rect.Width()), 0.0f, 1.0f) : 0.0f;
    // Holding the mouse still, or dragging further past an end, reports nothing.
    if (value == value_)
        return;
    value_ = value;
    Fire(GUIEventKind::OnChange, x, y, 1);
}

void GUISlideBar::Render(const GUIRenderContext& context)
{
    const GUIRect& rect = GetRect();
    const int alpha = DrawAlpha();
    DrawSurface(context, track_, rect.left, rect.top, alpha);
    if (valuePicture_)
        DrawSurfacePart(context, valuePicture_, rect.left, rect.top, int(float(valuePicture_->GetWidth()) * value_),
                        valuePicture_->GetHeight(), alpha);
    // Disabled, it has no handle to take: dimmed and without its marker it
    // reads as out of use.
    if (marker_ && IsEnabled()) {
        const int centreX = rect.left + int(float(rect.Width()) * value_);
        const int centreY = rect.top + rect.Height() / 2;
        DrawSurface(context, marker_, centreX - marker_->GetWidth() / 2, centreY - marker_->GetHeight() / 2, alpha);
    }
}
