#include "toolkit/GUIText.h"

GUIText* GUIText::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                         const GUIRect& rect, int textFormat)
{
    return new GUIText(visible, enabled, fontName, text, rect, textFormat);
}

void GUIText::Render(const GUIRenderContext& context)
{
    DrawLabel(context, GetRect(), GetFontColor(), false, DrawAlpha());
}
