/*
 * Draws the element's text with word wrapping added to whatever text format it was created with.
 */
#include "toolkit/GUIText.h"

#include "engine/TextFormat.h"

GUIText* GUIText::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                         const GUIRect& rect, int textFormat)
{
    return new GUIText(visible, enabled, fontName, text, rect, textFormat);
}

void GUIText::Render(const GUIRenderContext& context)
{
    GUILabelStyle style = LabelStyle();
    // Changed in the local copy, so the element's own format stays as it was.
    style.format = WordWrapped(style.format);
    DrawLabel(context, GetRect(), style, DrawAlpha());
}
