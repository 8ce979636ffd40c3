/*
 * Text is cut into paragraphs at line breaks, and each paragraph becomes one line or, with
 * wrapping, several. Only when the number of lines is known are they placed, since vertical
 * alignment needs the total height. Character widths come solely from the caller's advance
 * function, so no font is needed here.
 */
#include "engine/detail/TextLayout.h"

#include <algorithm>

namespace {

bool IsBreak(wchar_t c)
{
    return c == L'\n' || c == L'\r';
}

// The width of text[begin, end) without its trailing spaces.
int TrimmedWidth(const std::wstring& text, size_t begin, size_t end, const std::function<int(wchar_t)>& advance)
{
    while (end > begin && text[end - 1] == L' ')
        --end;
    int width = 0;
    for (size_t i = begin; i < end; ++i)
        width += advance(text[i]);
    return width;
}

// Splits one paragraph (no line breaks inside) into lines of at most `limit` pixels.
void WrapParagraph(const std::wstring& text, size_t begin, size_t end, int limit,
                   const std::function<int(wchar_t)>& advance, std::vector<TextLine>& lines)
{
    size_t lineBegin = begin;
    int width = 0;
    size_t breakAt = std::wstring::npos;  // first character after the last space run
    for (size_t i = begin; i < end; ++i) {
        const wchar_t c = text[i];
        if (c == L' ') {
            width += advance(c);
            // Only the end of a run of spaces is a place to break, so the whole run stays on the
            // earlier line, where its width is trimmed.
            if (i + 1 < end && text[i + 1] != L' ')
                breakAt = i + 1;
            continue;
        }
        const int next = advance(c);
        // A line takes at least one character even when that is wider than the limit, so the loop
        // always moves on.
        if (width + next > limit && i > lineBegin) {
            // With advances of 10 and a limit of 40, "ab cd" overflows at 'd': the cut is at 3,
            // giving "ab " of width 20, and 'c' is carried over to the next line.
            const size_t cut = breakAt != std::wstring::npos && breakAt > lineBegin ? breakAt : i;
            lines.push_back({lineBegin, cut, TrimmedWidth(text, lineBegin, cut, advance), 0, 0});
            lineBegin = cut;
            breakAt = std::wstring::npos;
            width = 0;
            for (size_t j = lineBegin; j < i; ++j)
                width += advance(text[j]);
        }
        width += next;
    }
    // An empty paragraph still yields one empty line.
    lines.push_back({lineBegin, end, TrimmedWidth(text, lineBegin, end, advance), 0, 0});
}

}  // namespace

std::vector<TextLine> LayOutText(const std::wstring& text, const std::function<int(wchar_t)>& advance,
                                 const TextBox& box, const TextFormat& format)
{
    std::vector<TextLine> lines;
    size_t begin = 0;
    while (true) {
        size_t end = begin;
        while (end < text.size() && !IsBreak(text[end]))
            ++end;
        if (format.wrap)
            WrapParagraph(text, begin, end, box.width, advance, lines);
        else
            lines.push_back({begin, end, TrimmedWidth(text, begin, end, advance), 0, 0});
        // Text ending in a line break passes once more with an empty range, so "a\n" gives two
        // lines and an empty text one.
        if (end >= text.size())
            break;
        begin = end + (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? 2 : 1);
    }

    const int count = int(lines.size());
    const int total = count * box.lineHeight + (count - 1) * box.lineSpacing;
    int top = 0;
    // Three lines of height 20 with spacing 4 total 68; in a box of 100 the middle puts them at
    // 16, 40 and 64. Text taller than the box gets a negative top.
    if (format.vertical == VerticalAlign::Middle)
        top = (box.height - total) / 2;
    else if (format.vertical == VerticalAlign::Bottom)
        top = box.height - total;
    for (int i = 0; i < count; ++i) {
        TextLine& line = lines[i];
        line.y = top + i * (box.lineHeight + box.lineSpacing);
        if (format.horizontal == HorizontalAlign::Center)
            line.x = (box.width - line.width) / 2;
        else if (format.horizontal == HorizontalAlign::Right)
            line.x = box.width - line.width;
    }
    return lines;
}

int MeasureText(const std::wstring& text, const std::function<int(wchar_t)>& advance)
{
    TextFormat singleLines;
    // Relies on a default TextFormat having wrap off: wrapping to this box's zero width would
    // break between characters.
    const std::vector<TextLine> lines = LayOutText(text, advance, TextBox{}, singleLines);
    int widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    return widest;
}
