#include "toolkit/GUIEdit.h"

#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/TextFormat.h"

#include <algorithm>

GUIEdit* GUIEdit::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                         const GUIRect& rect, int textFormat)
{
    return new GUIEdit(visible, enabled, fontName, text, rect, textFormat);
}

GUIEdit::GUIEdit(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                 const GUIRect& rect, int textFormat)
    : GUIElement(visible, enabled, fontName, text, rect, textFormat), caret_(int(text.size()) - 1)
{
}

void GUIEdit::SetText(const std::wstring& text)
{
    GUIElement::SetText(text);
    SetCaretPosition(caret_);
}

void GUIEdit::SetCaretPosition(int position)
{
    caret_ = std::clamp(position, -1, int(GetText().size()) - 1);
}

void GUIEdit::OnKeyDown(int key)
{
    std::wstring text = GetText();
    const int length = int(text.size());
    switch (key) {
    case IND_KEYLEFT:
        SetCaretPosition(caret_ - 1);
        return;
    case IND_KEYRIGHT:
        SetCaretPosition(caret_ + 1);
        return;
    case IND_HOME:
        caret_ = -1;
        return;
    case IND_END:
        caret_ = length - 1;
        return;
    case IND_BACKSPACE:
        if (caret_ < 0)
            return;
        text.erase(size_t(caret_), 1);
        --caret_;
        break;
    case IND_DELETE:
        if (caret_ + 1 >= length)
            return;
        text.erase(size_t(caret_ + 1), 1);
        break;
    default:
        return;
    }
    GUIElement::SetText(text);
    Fire(GUIEventKind::OnChange, 0, 0, 0);
}

void GUIEdit::OnKey(int key)
{
    OnKeyDown(key);
    Fire(GUIEventKind::KeyDown, key, 0, 0);
}

void GUIEdit::OnTypedText(const std::wstring& text)
{
    std::wstring edited = GetText();
    edited.insert(size_t(caret_ + 1), text);
    caret_ += int(text.size());
    GUIElement::SetText(edited);
    Fire(GUIEventKind::OnChange, 0, 0, 0);
}

void GUIEdit::Render(const GUIRenderContext& context)
{
    const GUIRect& rect = GetRect();
    const int alpha = DrawAlpha();
    DrawLabel(context, rect, GetFontColor(), false, alpha);
    if (!HasFocus() || !context.render || !context.fonts || alpha <= 0)
        return;
    // The caret stands after the characters before it, laid out as the label is.
    const std::wstring& text = GetText();
    const int before = context.fonts->GetTextWidth(GetFontName(), text.substr(0, size_t(caret_ + 1)));
    const int whole = context.fonts->GetTextWidth(GetFontName(), text);
    const int lineHeight = context.fonts->GetLineHeight(GetFontName());
    const int height = cursorHeight_ > 0 ? cursorHeight_ : (lineHeight > 0 ? lineHeight : rect.Height());
    const TextFormat format = DecodeTextFormat(GetTextFormat());
    int x = rect.left + before;
    if (format.horizontal == HorizontalAlign::Center)
        x += (rect.Width() - whole) / 2;
    else if (format.horizontal == HorizontalAlign::Right)
        x += rect.Width() - whole;
    int y = rect.top;
    if (format.vertical == VerticalAlign::Middle)
        y += (rect.Height() - height) / 2;
    else if (format.vertical == VerticalAlign::Bottom)
        y += rect.Height() - height;
    context.render->BlitFillRectangle(x, y, x + 1, y + height - 1, uint8_t(cursorColor_ >> 16),
                                      uint8_t(cursorColor_ >> 8), uint8_t(cursorColor_), uint8_t(alpha));
}
