/*
 * Draws a button by choosing one of its pictures from the hover, press and checked state, then
 * puts the label and an optional frame on top. Rendering only reads the checked state, so a press
 * leaves it as it was unless a handler calls SetChecked.
 */
#include "toolkit/GUIButtonEx.h"

#include "engine/IND_Render.h"

GUIButtonEx* GUIButtonEx::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                                 const GUIRect& rect, int textFormat, bool hoverUnderline, int checked)
{
    return new GUIButtonEx(visible, enabled, fontName, text, rect, textFormat, hoverUnderline, checked != 0);
}

GUIButtonEx::GUIButtonEx(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                         const GUIRect& rect, int textFormat, bool hoverUnderline, bool checked)
    : GUIElement(visible, enabled, fontName, text, rect, textFormat), hoverUnderline_(hoverUnderline),
      checked_(checked)
{
}

void GUIButtonEx::SetBorderColor(uint32_t color)
{
    // Any colour turns the frame on, black (0) included, which is why a flag is kept beside the
    // colour.
    hasBorder_ = true;
    borderColor_ = color & 0xFFFFFF;
}

void GUIButtonEx::Render(const GUIRenderContext& context)
{
    const int alpha = DrawAlpha();
    const bool hot = IsHovered() && IsEnabled();
    IND_Surface* picture = normalTexture_;
    // A missing picture falls through to the next test, so a checked button without a pressed
    // picture shows its hover or normal one. Checked counts even while disabled; pressed needs the
    // mouse over the enabled button.
    if (((IsPressed() && hot) || checked_) && pressedTexture_)
        picture = pressedTexture_;
    else if (hot && hoverTexture_)
        picture = hoverTexture_;
    const GUIRect& rect = GetRect();
    DrawSurface(context, picture, rect.left, rect.top, alpha);
    GUILabelStyle style = LabelStyle();
    if (hot) {
        style.colour = hoverColor_;
        style.underline = hoverUnderline_;
    }
    DrawLabel(context, rect, style, alpha);
    if (hot && hasBorder_ && context.render)
        context.render->BlitRectangle(rect.left, rect.top, rect.right - 1, rect.bottom - 1, uint8_t(borderColor_ >> 16),
                                      uint8_t(borderColor_ >> 8), uint8_t(borderColor_), uint8_t(alpha));
}
