#include "ToolkitScreen.h"

#include "toolkit/TextFit.h"

#include <gtest/gtest.h>

namespace {

// A text too long for its line ends in an ellipsis after the longest start
// that still fits, never cut mid-letter; one that fits stays whole.
TEST(TextFitTest, ALongTextEndsInAnEllipsisAfterTheLongestStartThatFits)
{
    LabelFonts labels;
    ASSERT_TRUE(labels.ok);
    IND_TTF_FontManager& fonts = *labels.fonts;
    const auto width = [&fonts](const std::wstring& text) { return fonts.GetTextWidth("Label", text); };
    const std::wstring word = L"Quinn";
    EXPECT_EQ(FitTextToWidth(fonts, "Label", word, width(word)), word);

    const std::wstring longName(300, L'w');
    const int line = 200;
    const std::wstring fitted = FitTextToWidth(fonts, "Label", longName, line);
    ASSERT_GT(fitted.size(), 2u);
    EXPECT_EQ(fitted.back(), L'\u2026');
    EXPECT_EQ(fitted.substr(0, fitted.size() - 1), longName.substr(0, fitted.size() - 1));
    EXPECT_LE(width(fitted), line);
    EXPECT_GT(width(L"w" + fitted), line) << "one letter more would not fit";

    // No space before the ellipsis: "Quinn…", not "Quinn …".
    const std::wstring spaced = FitTextToWidth(fonts, "Label", L"Quinn Ray", width(L"Quinn\u2026"));
    EXPECT_EQ(spaced, L"Quinn\u2026");

    // Within a longer line only the name is shortened and the whole line fits.
    const auto greet = [](const std::wstring& name) { return L"Welcome, " + name + L"!"; };
    const std::wstring name = FitTextToWidth(fonts, "Label", longName, line, greet);
    EXPECT_EQ(name.back(), L'\u2026');
    EXPECT_LE(width(greet(name)), line);
    EXPECT_LT(name.size(), fitted.size());
}

}  // namespace
