#include "toolkit/TextFit.h"

#include "engine/IND_TTF_FontManager.h"

#include <cwctype>

std::wstring FitTextToWidth(IND_TTF_FontManager& fonts, const std::string& font, const std::wstring& text, int width,
                            const std::function<std::wstring(const std::wstring&)>& compose)
{
    const auto fits = [&](const std::wstring& candidate) {
        return fonts.GetTextWidth(font, compose(candidate)) <= width;
    };
    if (fits(text))
        return text;
    const auto shortened = [&text](size_t length) {
        std::wstring start = text.substr(0, length);
        // "Quinn …" would read as a name with a space in it.
        while (!start.empty() && std::iswspace(static_cast<wint_t>(start.back())))
            start.pop_back();
        return start + L"\u2026";
    };
    // A longer start is never narrower, so the longest that fits is searched
    // by halves (a text of thousands of letters is measured a dozen times).
    size_t low = 0;
    size_t high = text.size();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (fits(shortened(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return shortened(low);
}
