/*
 * Edits one line of text around a caret and draws it so that the caret stays in view. Keys and
 * typed runs store their result through GUIElement::SetText after moving the caret themselves,
 * while this class's own SetText clamps the caret to the new text. Render asks PlaceCaret for the
 * caret's x and the shift of the label, and PlaceCaret keeps the text's left edge for the next
 * draw.
 */
#include "toolkit/GUIEdit.h"

#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/TextFormat.h"

#include <algorithm>

namespace {

// Pixels across the caret.
constexpr int kCaretWidth = 2;
// A scrolled text keeps this share of the field (a sixth) shown on either
// side of the caret, so the letters around it can be read as it moves.
constexpr int kContextShare = 6;

}  // namespace

GUIEdit* GUIEdit::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                         const GUIRect& rect, int textFormat)
{
    return new GUIEdit(visible, enabled, fontName, text, rect, textFormat);
}

// The caret starts after the last character: five letters give 4, an empty text gives -1.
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
    // The size is cast to int before 1 is taken off, so an empty text gives the range -1 to -1
    // instead of a wrapped unsigned value.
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
        // With "abc" and caret 1, Backspace removes "b" and the caret drops to 0; Delete removes
        // "c" and the caret stays at 1.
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
    // Only a real removal gets here: caret moves, unknown keys and a Backspace or Delete with
    // nothing to remove have returned, so they fire no OnChange.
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
    // Must come before the text and caret are read, because a handler may change both.
    Fire(GUIEventKind::Typing, int(text.size()), 0, 0);
    std::wstring edited = GetText();
    // The caret names the character before it, so the insertion index is one higher: caret -1
    // inserts at 0. The clamped caret keeps this index within the text, as insert requires.
    edited.insert(size_t(caret_ + 1), text);
    caret_ += int(text.size());
    GUIElement::SetText(edited);
    Fire(GUIEventKind::OnChange, 0, 0, 0);
}

GUIEdit::CaretPlace GUIEdit::PlaceCaret(IND_TTF_FontManager& fonts)
{
    const std::wstring& text = GetText();
    const std::string& font = GetFontName();
    const int width = GetRect().Width();
    const int before = fonts.GetTextAdvance(font, text.substr(0, size_t(caret_ + 1)));
    const int whole = fonts.GetTextAdvance(font, text);
    // The layout places a line by its width without trailing spaces.
    const int trimmed = fonts.GetTextWidth(font, text);
    const TextFormat format = DecodeTextFormat(GetTextFormat());
    int aligned = 0;
    if (format.horizontal == HorizontalAlign::Center)
        aligned = (width - trimmed) / 2;
    else if (format.horizontal == HorizontalAlign::Right)
        aligned = width - trimmed;
    // The last x at which the whole caret is still inside the field.
    const int room = width - kCaretWidth;
    const bool scrolled = whole > room;
    const int margin = scrolled ? width / kContextShare : 0;
    int left = scrolled ? textLeft_ : aligned;
    // Keeps the caret, at left + before, between margin and room - margin, moving the text no
    // further than needed. With width 120, room is 118 and margin 20; a caret 200 pixels into a
    // 300-pixel text last drawn at 0 gives left -102 and caret x 98.
    left = std::max(std::min(left, room - margin - before), margin - before);
    // Scrolled, the text starts at the field's left edge at most, and its end
    // is not pulled in from the right edge, so the field stays full.
    if (scrolled)
        left = std::min(0, std::max(left, room - whole));
    // Stored for a text that fits as well, so one that outgrows the field starts scrolling from
    // where it stood.
    textLeft_ = left;
    // The shift is relative to the aligned position because the label's layout applies the
    // alignment itself.
    return CaretPlace{left + before, left - aligned};
}

void GUIEdit::Render(const GUIRenderContext& context)
{
    const GUIRect& rect = GetRect();
    const int alpha = DrawAlpha();
    const CaretPlace place = context.fonts ? PlaceCaret(*context.fonts) : CaretPlace{};
    GUILabelStyle style = LabelStyle();
    style.offsetX = place.textShift;
    DrawLabel(context, rect, style, alpha);
    if (!HasFocus() || !context.render || !context.fonts || alpha <= 0)
        return;
    const int lineHeight = context.fonts->GetLineHeight(GetFontName());
    const int height = cursorHeight_ > 0 ? cursorHeight_ : (lineHeight > 0 ? lineHeight : rect.Height());
    const TextFormat format = DecodeTextFormat(GetTextFormat());
    const int x = rect.left + place.caretX;
    int y = rect.top;
    if (format.vertical == VerticalAlign::Middle)
        y += (rect.Height() - height) / 2;
    else if (format.vertical == VerticalAlign::Bottom)
        y += rect.Height() - height;
    context.render->BlitFillRectangle(x, y, x + kCaretWidth - 1, y + height - 1, uint8_t(cursorColor_ >> 16),
                                      uint8_t(cursorColor_ >> 8), uint8_t(cursorColor_), uint8_t(alpha));
}
