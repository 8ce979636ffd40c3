#pragma once
#include "engine/TextFormat.h"

#include <functional>
#include <string>
#include <vector>

// One line of a laid-out text: the characters [begin, end) of the text, its
// width without trailing spaces, and where it starts in the box (x of the
// pen, y of the line's top).
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    int width = 0;
    int x = 0;
    int y = 0;
};

struct TextBox {
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    // Extra pixels between two lines.
    int lineSpacing = 0;
};

// Breaks the text into lines and places them in the box. A line break
// ("\n"; "\r\n" counts once) always starts a new line. With wrapping, lines
// break after the last space that keeps them within the box width; a word
// wider than the box is broken between characters. Lines may lie partly or
// wholly outside the box; the caller clips.
std::vector<TextLine> LayOutText(const std::wstring& text, const std::function<int(wchar_t)>& advance,
                                 const TextBox& box, const TextFormat& format);

// Width of the widest line when no line is wrapped.
int MeasureText(const std::wstring& text, const std::function<int(wchar_t)>& advance);
