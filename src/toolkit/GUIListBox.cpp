/*
 * Shows a window of lines whose top row is firstShown_. LineAt and Render share LineHeight and
 * GetVisibleLines, so a click hits the line drawn there. SetSelected and SetScrolling move the
 * window through KeepSelectionShown, while a click picks a row already in view. Only a selection
 * made by mouse fires OnChange.
 */
#include "toolkit/GUIListBox.h"

#include "engine/IND_TTF_FontManager.h"
#include "toolkit/TextFit.h"

#include <algorithm>

GUIListBox* GUIListBox::Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                               const GUIRect& rect, int lineHeight)
{
    return new GUIListBox(visible, enabled, fontName, text, rect, lineHeight);
}

// The line height is at least 1 because it serves as a divisor.
GUIListBox::GUIListBox(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                       const GUIRect& rect, int lineHeight)
    : GUIElement(visible, enabled, fontName, text, rect, 0), lineHeight_(std::max(1, lineHeight))
{
}

void GUIListBox::AddLine(const std::wstring& line)
{
    lines_.push_back(line);
}

void GUIListBox::Clear()
{
    lines_.clear();
    // Both indexes refer to lines_, so they are reset together with it.
    selected_ = -1;
    firstShown_ = 0;
}

const std::wstring& GUIListBox::GetLine(int index) const
{
    // Static, so that the returned reference outlives the call.
    static const std::wstring none;
    return index >= 0 && index < int(lines_.size()) ? lines_[size_t(index)] : none;
}

void GUIListBox::SetSelected(int index)
{
    selected_ = index >= 0 && index < int(lines_.size()) ? index : -1;
    KeepSelectionShown();
}

const std::wstring& GUIListBox::GetSelectedText() const
{
    return GetLine(selected_);
}

void GUIListBox::SetColors(uint32_t textColor, uint32_t selectedColor, uint32_t hoverColor)
{
    textColor_ = textColor & 0xFFFFFF;
    selectedColor_ = selectedColor & 0xFFFFFF;
    hoverColor_ = hoverColor & 0xFFFFFF;
}

void GUIListBox::SetScrolling(bool scrolling)
{
    scrolling_ = scrolling;
    KeepSelectionShown();
}

int GUIListBox::LineAt(int x, int y) const
{
    // Also keeps out points just above the box, whose small negative offset would divide to row 0.
    if (!GetRect().Contains(x, y))
        return -1;
    const int row = (y - GetRect().top) / LineHeight();
    // A strip too low for a whole row belongs to no line: height 50 with 20-pixel rows leaves the
    // last 10 pixels dead.
    if (row >= GetVisibleLines())
        return -1;
    const int line = firstShown_ + row;
    return line < int(lines_.size()) ? line : -1;
}

void GUIListBox::OnMouseDown(int x, int y)
{
    const int line = LineAt(x, y);
    // Clicking the selected line again, or empty space, fires no OnChange, but the button-down
    // event below still follows.
    if (line >= 0 && line != selected_) {
        selected_ = line;
        Fire(GUIEventKind::OnChange, x, y, line);
    }
    GUIElement::OnMouseDown(x, y);
}

int GUIListBox::LineHeight() const
{
    // The font's own height wins over the one given to Create, which serves while there is no font
    // manager or height.
    const int fontLineHeight = Fonts() ? Fonts()->GetLineHeight(GetFontName()) : 0;
    return fontLineHeight > 0 ? fontLineHeight : lineHeight_;
}

int GUIListBox::GetVisibleLines() const
{
    return std::max(1, GetRect().Height() / LineHeight());
}

void GUIListBox::KeepSelectionShown()
{
    // Without scrolling the window goes back to the first line; with scrolling but no selection it
    // stays where it is.
    if (!scrolling_ || selected_ < 0) {
        if (!scrolling_)
            firstShown_ = 0;
        return;
    }
    if (selected_ < firstShown_)
        firstShown_ = selected_;
    else if (selected_ >= firstShown_ + GetVisibleLines())
        firstShown_ = selected_ - GetVisibleLines() + 1;
}

void GUIListBox::Render(const GUIRenderContext& context)
{
    // Left-aligned and centred in its row.
    const int rowFormat = 17;
    const GUIRect& rect = GetRect();
    const int alpha = DrawAlpha();
    const int lineHeight = LineHeight();
    const int rows = std::min(GetVisibleLines(), int(lines_.size()) - firstShown_);
    const int hovered = IsHovered() ? LineAt(MouseX(), MouseY()) : -1;
    // Each row keeps its own label, so its picture is reused while its text and style stay the
    // same. Labels are held by pointer because they cannot be copied or moved.
    while (int(rowLabels_.size()) < rows)
        rowLabels_.push_back(std::make_unique<GUILabel>());
    for (int row = 0; row < rows; ++row) {
        const int line = firstShown_ + row;
        // The selected colour wins over the hover colour.
        const uint32_t colour = line == selected_ ? selectedColor_ : line == hovered ? hoverColor_ : textColor_;
        const GUIRect box{rect.left, rect.top + row * lineHeight, rect.right, rect.top + (row + 1) * lineHeight};
        // A line too long for the box ends in an ellipsis rather than mid-letter.
        const std::wstring& text = lines_[size_t(line)];
        const std::wstring shown = Fonts() ? FitTextToWidth(*Fonts(), GetFontName(), text, rect.Width()) : text;
        DrawText(context, *rowLabels_[size_t(row)], shown, box, GUILabelStyle{rowFormat, colour}, alpha);
    }
}
