#pragma once
#include <functional>
#include <string>

class IND_TTF_FontManager;

// The text as a line of `width` pixels in the font can show it: whole when it
// fits, else its longest start that fits with an ellipsis after it. When the
// text stands in a longer line (a greeting around a name), `compose` makes
// that line from a candidate and the whole line is measured.
std::wstring FitTextToWidth(
    IND_TTF_FontManager& fonts, const std::string& font, const std::wstring& text, int width,
    const std::function<std::wstring(const std::wstring&)>& compose = [](const std::wstring& line) { return line; });
