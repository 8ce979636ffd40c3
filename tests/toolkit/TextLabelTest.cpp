// Labels drawn in white on black, so that a pixel's red is the text's
// coverage there.
#include "ToolkitScreen.h"

#include "engine/IND_Surface.h"
#include "toolkit/GUIText.h"

#include <climits>

namespace {

// Where a frame holds text, and how much of it.
struct Ink {
    long total = 0;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
};

Ink InkOf(const RgbaImage& frame)
{
    Ink ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const int red = frame.pixels[(size_t(y) * frame.width + x) * 4];
            if (red == 0)
                continue;
            ink.total += red;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// The coverage of the whole text, laid out in a box too large to cut any of it.
long WholeInk(IND_TTF_FontManager* fonts, const std::wstring& text)
{
    const int topLeft = 1 + 8;
    IND_TextPicture picture = fonts->XDrawTextEx("Label", text, 2000, 200, topLeft, 0, 0, 255, 255, false, false, 0.0f,
                                                 255, false, false, nullptr, 0, false, 0, 0, 0, 0);
    long total = 0;
    const uint32_t* pixels = picture.surface->GetPixels();
    for (int i = 0; i < picture.surface->GetWidth() * picture.surface->GetHeight(); ++i)
        total += pixels[i] >> 24;
    fonts->DeleteSurface(picture.surface);
    return total;
}

TEST(TextLabelTest, LongLinesWrapWithinTheRectangleKeepingTheirAlignment)
{
    constexpr int kCentred = 18, kLeft = 17;  // both centred vertically
    const struct {
        const wchar_t* text;
        int format;
        int lines;
    } cases[] = {
        {L"Play on as Anna?", kCentred, 1},
        {L"Delete the player Maximilian Alexander Hohenzollern-Roth and the progress of that player?", kCentred, 5},
        {L"Welcome, Maximilian Alexander!", kLeft, 2},
        {L"Hohenzollernmaximilianalexander", kCentred, 2},  // one word wider than the rectangle
        {L"First line\nsecond", kCentred, 2},
    };
    LabelFonts fonts;
    ASSERT_TRUE(fonts.ok);
    ToolkitScreen screen(200, 120, fonts.fonts);
    const int lineHeight = fonts.fonts->GetLineHeight("Label");
    const GUIRect box{20, 10, 180, 110};
    for (const auto& c : cases) {
        const std::wstring text = c.text;
        ASSERT_TRUE(GUIManager::Instance()->AddElement(GUIText::Create(true, true, "Label", text, box, c.format),
                                                       "Label", 1));
        const Ink ink = InkOf(screen.Draw());
        ASSERT_TRUE(GUIManager::Instance()->DeleteElement("Label", 1));

        // Every glyph is drawn whole, inside the rectangle, on as many lines as expected.
        const long whole = WholeInk(fonts.fonts, text);
        EXPECT_NEAR(ink.total, whole, whole / 100) << testing::PrintToString(text);
        EXPECT_GE(ink.left, box.left);
        EXPECT_LT(ink.right, box.right);
        const int inkHeight = ink.bottom - ink.top + 1;
        EXPECT_GT(inkHeight, (c.lines - 1) * lineHeight) << testing::PrintToString(text);
        EXPECT_LE(inkHeight, c.lines * lineHeight) << testing::PrintToString(text);
        // The lines keep the format's alignment: centred or at the left edge, and centred vertically.
        if (c.format == kCentred)
            EXPECT_NEAR(ink.left - box.left, box.right - 1 - ink.right, 3) << testing::PrintToString(text);
        else
            EXPECT_LE(ink.left - box.left, 2) << testing::PrintToString(text);
        EXPECT_NEAR(ink.top - box.top, box.bottom - 1 - ink.bottom, lineHeight / 2) << testing::PrintToString(text);
    }
}

}  // namespace
