// TrueType text: format values, layout against the face's own metrics, and
// the pictures XDrawTextEx makes, over the DejaVu faces of fonts-dejavu-core.
#include "support/HeadlessScreen.h"

#include "engine/IND_Image.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Surface.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/ResourceFile.h"
#include "engine/TextFormat.h"
#include "engine/detail/TextLayout.h"
#include "engine/detail/TrueTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

TEST(TextFormatTest, NumericFormatsMapToPlacement)
{
    using H = HorizontalAlign;
    using V = VerticalAlign;
    // The numbers are sums: 1, 2 or 4 for left, centre or right, 8, 16 or 32 for top, middle or
    // bottom, and 256 for wrapping. So 290 is 256 + 32 + 2. The 512 in 529 changes none of the
    // three fields, and 0 means left and top.
    const struct {
        int value;
        H horizontal;
        V vertical;
        bool wrap;
    } cases[] = {
        {10, H::Center, V::Top, false},     {17, H::Left, V::Middle, false},   {18, H::Center, V::Middle, false},
        {273, H::Left, V::Middle, true},    {276, H::Right, V::Middle, true},  {290, H::Center, V::Bottom, true},
        {529, H::Left, V::Middle, false},   {256, H::Left, V::Top, true},      {0, H::Left, V::Top, false},
        {IND_LEFT, H::Left, V::Top, false}, {IND_CENTER, H::Center, V::Top, false},
        {IND_RIGHT, H::Right, V::Top, false},
    };
    for (const auto& c : cases) {
        const TextFormat format = DecodeTextFormat(c.value);
        EXPECT_EQ(format.horizontal, c.horizontal) << c.value;
        EXPECT_EQ(format.vertical, c.vertical) << c.value;
        EXPECT_EQ(format.wrap, c.wrap) << c.value;
    }
}

TEST(TextFormatTest, WordWrappedKeepsThePlacement)
{
    // 273 wraps already and must come through unchanged. The IND_ constants must keep their side
    // as well when wrapping is added.
    for (int value : {10, 17, 18, 273, 529, 0, int(IND_LEFT), int(IND_CENTER), int(IND_RIGHT)}) {
        const TextFormat plain = DecodeTextFormat(value);
        const TextFormat wrapped = DecodeTextFormat(WordWrapped(value));
        EXPECT_EQ(wrapped.horizontal, plain.horizontal) << value;
        EXPECT_EQ(wrapped.vertical, plain.vertical) << value;
        EXPECT_TRUE(wrapped.wrap) << value;
    }
}

// Layout over a fixed-pitch stand-in: every character is 10 pixels wide.
int TenPixels(wchar_t)
{
    return 10;
}

TEST(TextLayoutTest, LinesArePlacedAndBrokenAsTheFormatSays)
{
    const struct {
        const wchar_t* text;
        int format;
        int boxWidth;
        // Expected lines as "begin:end@x,y".
        std::vector<std::string> lines;
    } cases[] = {
        {L"abc", 8 + 1, 100, {"0:3@0,0"}},
        {L"abc", 16 + 2, 100, {"0:3@35,40"}},     // box 100 x 100, line height 20
        {L"abc", 32 + 4, 100, {"0:3@70,80"}},
        {L"ab cd ef", 256 + 1 + 8, 55, {"0:6@0,0", "6:8@0,24"}},  // "ab cd " is 50 wide: its trailing space is not counted
        {L"ab cd ef", 256 + 4 + 8, 55, {"0:6@5,0", "6:8@35,24"}},
        {L"abcdefgh", 256 + 1 + 8, 35, {"0:3@0,0", "3:6@0,24", "6:8@0,48"}},  // a word wider than the box
        {L"abcdefghijkl", 2 + 8, 100, {"0:12@-10,0"}},  // wider than its box, not wrapped: cut on both sides
        {L"ab\ncd\r\nef", 1 + 8, 100, {"0:2@0,0", "3:5@0,24", "7:9@0,48"}},
        {L"ab\ncd", 1 + 32, 100, {"0:2@0,56", "3:5@0,80"}},
    };
    for (const auto& c : cases) {
        TextBox box;
        box.width = c.boxWidth;
        box.height = 100;
        box.lineHeight = 20;
        box.lineSpacing = 4;
        const std::vector<TextLine> lines = LayOutText(c.text, TenPixels, box, DecodeTextFormat(c.format));
        std::vector<std::string> got;
        for (const TextLine& line : lines) {
            char buffer[64];
            // Turning each line into a string lets a whole layout be compared at once and makes a
            // mismatch readable.
            std::snprintf(buffer, sizeof buffer, "%zu:%zu@%d,%d", line.begin, line.end, line.x, line.y);
            got.push_back(buffer);
        }
        EXPECT_EQ(got, c.lines) << "format " << c.format;
    }
}

// Starts the shared font manager without a screen and registers "Sans" at size 20 for each test.
// Text pictures can be made and read without a render object.
class TrueTypeTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fonts = IND_TTF_FontManager::Instance();
        ASSERT_TRUE(fonts->Init(nullptr, nullptr, nullptr));
        ASSERT_TRUE(fonts->AddFont("Sans", kDejaVu + "DejaVuSans.ttf", 20, false, false));
    }
    // The manager is one shared instance, so fonts left registered would reach the next test. End
    // may find it already ended, as after the registration test.
    void TearDown() override { fonts->End(); }

    // Alpha of the picture's pixel.
    static int AlphaAt(const IND_Surface* surface, int x, int y)
    {
        // Pixels are packed words stored row by row, with alpha in the top eight bits. The
        // coordinates are not checked.
        return int(surface->GetPixels()[size_t(y) * surface->GetWidth() + x] >> 24);
    }

    // Bounding box of the pixels with any alpha: left, top, right, bottom (exclusive); all 0 when empty.
    static std::vector<int> InkBox(const IND_Surface* surface)
    {
        // The edges start inside out, so the first inked pixel sets all four. Such a pixel makes
        // right at least 1, which is why 0 at the end means an empty picture.
        int left = surface->GetWidth(), top = surface->GetHeight(), right = 0, bottom = 0;
        for (int y = 0; y < surface->GetHeight(); ++y)
            for (int x = 0; x < surface->GetWidth(); ++x)
                if (AlphaAt(surface, x, y) > 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (right == 0)
            return {0, 0, 0, 0};
        return {left, top, right, bottom};
    }

    // Leaves open just what the tests vary. With a background, the picture takes the size of that
    // image instead of width and height, and the text goes into the box given last.
    IND_TextPicture Draw(const std::wstring& text, int width, int height, int format,
                         const IND_Image* background = nullptr, float boxLeft = 0, float boxTop = 0,
                         float boxWidth = 0, float boxHeight = 0)
    {
        return fonts->XDrawTextEx("Sans", text, width, height, format, 0, 0, 255, 255, false, false, 0.0f, 255,
                                  false, false, background, 0, true, boxLeft, boxTop, boxWidth, boxHeight);
    }

    IND_TTF_FontManager* fonts = nullptr;
};

TEST_F(TrueTypeTextTest, RegistrationRefusesBadFontsAndKeepsTheFirstOfAName)
{
    const std::string damaged = ScratchFolder() + "damaged.ttf";
    std::FILE* file = std::fopen(damaged.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fputs("\0\1\0\0 not a font", file);
    std::fclose(file);

    EXPECT_FALSE(fonts->AddFont("Missing", ScratchFolder() + "nothing.ttf", 20, false, false));
    EXPECT_FALSE(fonts->AddFont("Damaged", damaged, 20, false, false));
    EXPECT_FALSE(fonts->AddFont("Sizeless", kDejaVu + "DejaVuSans.ttf", 0, false, false));
    // A name already taken is refused even for another file and size, and the first font stays as
    // it was: its size is still 20, not 30.
    EXPECT_FALSE(fonts->AddFont("Sans", kDejaVu + "DejaVuSerif.ttf", 30, false, false));
    EXPECT_EQ(fonts->GetFontSize("Sans"), 20);
    // An unknown name gives a size of 0 and, when drawn, a null surface, so callers have to check
    // the picture.
    EXPECT_EQ(fonts->GetFontSize("Missing"), 0);
    EXPECT_FALSE(fonts->IsFontLoaded("Damaged"));
    EXPECT_EQ(fonts->XDrawTextEx("Missing", L"text", 50, 20, 18, 0, 0, 255, 255, false, false, 0.0f, 255, false,
                                 false, nullptr, 0, false, 0, 0, 0, 0)
                  .surface,
              nullptr);

    fonts->End();
    // After End the manager takes no fonts until Init is called again.
    EXPECT_FALSE(fonts->AddFont("Late", kDejaVu + "DejaVuSans.ttf", 20, false, false));
}

// The game registers several fonts per face file; each file is read once.
TEST_F(TrueTypeTextTest, FontsOfOneFileShareItsBytes)
{
    // SetUp has already registered a font from the same file. Ending first and starting again
    // below, with the counting reader in place, lets the count begin from nothing.
    fonts->End();
    std::map<std::string, int> reads;
    // Stands in for the usual file reading and counts by name, failures included. The iterators
    // work on the stream's buffer and leave its state alone, so the result tells whether the file
    // could be opened.
    SetResourceFileReader([&reads](const std::string& name, std::string& bytes) {
        ++reads[name];
        std::ifstream in(name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bool(in);
    });
    ASSERT_TRUE(fonts->Init(nullptr, nullptr, nullptr));
    const std::string sans = kDejaVu + "DejaVuSans.ttf", serif = kDejaVu + "DejaVuSerif.ttf";
    ASSERT_TRUE(fonts->AddFont("Small", sans, 12, false, false));
    ASSERT_TRUE(fonts->AddFont("Large", sans, 30, true, false));
    ASSERT_TRUE(fonts->AddFont("Serif", serif, 20, false, false));
    ASSERT_TRUE(fonts->AddFont("SerifSlanted", serif, 20, false, true));
    EXPECT_FALSE(fonts->AddFont("Missing", kDejaVu + "none.ttf", 20, false, false));
    // Four fonts from two files make two reads, whatever their size or style. The missing file is
    // tried once.
    EXPECT_EQ(reads, (std::map<std::string, int>{{sans, 1}, {serif, 1}, {kDejaVu + "none.ttf", 1}}));
    // Every face draws from the shared bytes.
    for (const char* name : {"Small", "Large", "Serif", "SerifSlanted"})
        EXPECT_GT(fonts->GetTextWidth(name, L"Hamlet"), 0) << name;
    // The reader holds a reference to the local map, so it must be removed before this test
    // returns.
    SetResourceFileReader(nullptr);
}

// Expected values come from a second face opened here on the same file at the same size, so no
// pixel numbers of a particular font are written into the test.
TEST_F(TrueTypeTextTest, WidthsAndPlacementFollowTheFaceMetrics)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // Declared before the face and so destroyed after it. FT_Done_FreeType also frees the faces of
    // its library, so a face must not outlive it.
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryOwner(library, FT_Done_FreeType);
    auto bytes = std::make_shared<std::string>();
    ASSERT_TRUE(ReadResourceFile(kDejaVu + "DejaVuSans.ttf", *bytes));
    TrueTypeFace face;
    ASSERT_TRUE(face.Open(library, bytes, 20, false, false));
    const std::wstring word = L"Hamlet";
    int width = 0;
    for (wchar_t c : word)
        width += face.Advance(c);
    EXPECT_EQ(fonts->GetTextWidth("Sans", word), width);
    // Text of several lines is as wide as "Hamlet", its widest line, not as wide as the lines
    // together.
    EXPECT_EQ(fonts->GetTextWidth("Sans", L"Hamlet\nab"), width);
    EXPECT_EQ(fonts->GetLineHeight("Sans"), face.GetLineHeight());

    // "H" starts at the left bearing of its glyph; the ink lies within the advances.
    const int boxWidth = 200, boxHeight = 60;
    // Pairs of format and the x where the pen starts: 0 for left, half the free width for centre,
    // the whole of it for right.
    const std::vector<std::pair<int, int>> leftEdges = {
        {1 + 8, 0}, {2 + 8, (boxWidth - width) / 2}, {4 + 8, boxWidth - width}};
    for (const auto& [format, pen] : leftEdges) {
        IND_TextPicture picture = Draw(word, boxWidth, boxHeight, format);
        ASSERT_NE(picture.surface, nullptr);
        EXPECT_EQ(picture.image, nullptr);
        // The first inked column is not the pen position itself: the glyph begins its left bearing
        // further on.
        EXPECT_EQ(InkBox(picture.surface)[0], pen + face.Glyph(U'H').left) << format;
        EXPECT_TRUE(fonts->DeleteSurface(picture.surface));
    }
    // Vertically, the line box sits at the top, the middle or the bottom.
    const int capTop = face.GetAscent() - face.Glyph(U'H').top;
    const std::vector<std::pair<int, int>> tops = {{1 + 8, 0},
                                                   {1 + 16, (boxHeight - face.GetLineHeight()) / 2},
                                                   {1 + 32, boxHeight - face.GetLineHeight()}};
    for (const auto& [format, lineTop] : tops) {
        IND_TextPicture picture = Draw(L"H", boxWidth, boxHeight, format);
        ASSERT_NE(picture.surface, nullptr);
        EXPECT_EQ(InkBox(picture.surface)[1], lineTop + capTop) << format;
        fonts->DeleteSurface(picture.surface);
    }
}

TEST_F(TrueTypeTextTest, WrappedTextStaysInsideItsBoxAndLongTextIsCut)
{
    IND_TextPicture wrapped = Draw(L"one two three four five six seven", 90, 200, 256 + 1 + 8);
    ASSERT_NE(wrapped.surface, nullptr);
    const std::vector<int> ink = InkBox(wrapped.surface);
    EXPECT_LE(ink[2], 90);
    // Ink below three line heights shows that the text went on to further lines instead of being
    // cut at the right edge.
    EXPECT_GT(ink[3], 3 * fonts->GetLineHeight("Sans"));  // several lines

    // Centred and wider than its box: ink reaches both edges and no further.
    IND_TextPicture cut = Draw(L"a line far wider than the little box", 60, 30, 18);
    ASSERT_NE(cut.surface, nullptr);
    EXPECT_EQ(cut.surface->GetWidth(), 60);
    const std::vector<int> cutInk = InkBox(cut.surface);
    // One column of slack at either side allows for a gap between letters just at the cut.
    EXPECT_LE(cutInk[0], 1);
    EXPECT_GE(cutInk[2], 59);
    // A null surface is refused with false, while surfaces the manager made are deleted with true,
    // as in the test above.
    EXPECT_FALSE(fonts->DeleteSurface(nullptr));
}

TEST_F(TrueTypeTextTest, TextOnAnImageIsClippedToItsBoxAndKeepsTheBackground)
{
    // A 40 x 30 opaque grey background; the text box is (10, 5, 20, 20).
    RgbaImage grey{40, 30, std::vector<uint8_t>(40 * 30 * 4, 0)};
    for (size_t i = 0; i < grey.pixels.size(); i += 4) {
        grey.pixels[i] = grey.pixels[i + 1] = grey.pixels[i + 2] = 100;
        grey.pixels[i + 3] = 255;
    }
    const std::string path = ScratchFolder() + "grey.png";
    ASSERT_TRUE(WritePng(path, grey));
    IND_ImageManager images;
    IND_Image background;
    ASSERT_TRUE(images.Add(&background, path));

    // Eight letters are far wider than the 20 pixel box and centred in it, so without clipping
    // they would spill out on both sides.
    IND_TextPicture picture = Draw(L"WWWWWWWW", 10, 50, 16 + 2, &background, 10, 5, 20, 20);
    ASSERT_NE(picture.surface, nullptr);
    ASSERT_NE(picture.image, nullptr);
    // The picture has the size of the background, 40 x 30, and not the 10 x 50 passed to Draw.
    ASSERT_EQ(picture.surface->GetWidth(), 40);
    ASSERT_EQ(picture.surface->GetHeight(), 30);
    bool textInside = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint8_t r, g, b, a;
            ASSERT_TRUE(picture.image->GetPixel(x, y, r, g, b, a));
            EXPECT_EQ(a, 255);
            // The box is half open: columns 10 to 29 and rows 5 to 24 belong to it.
            const bool inBox = x >= 10 && x < 30 && y >= 5 && y < 25;
            if (!inBox) {
                EXPECT_EQ(r, 100) << x << "," << y;
            }
            // The background's red is 100 throughout, so a red above 200 has to come from the
            // text. One such pixel is enough; without it, a picture with no text at all would
            // pass.
            textInside = textInside || (inBox && r > 200);
        }
    }
    EXPECT_TRUE(textInside);
    EXPECT_TRUE(picture.surface->IsOpaque());
}

TEST_F(TrueTypeTextTest, SyntheticStylesWidenAndSlantTheGlyphs)
{
    // Both fonts use the same upright, regular file as "Sans", so a difference in the results
    // comes from the style flags and not from another face.
    ASSERT_TRUE(fonts->AddFont("SansBold", kDejaVu + "DejaVuSans.ttf", 20, true, false));
    ASSERT_TRUE(fonts->AddFont("SansSlanted", kDejaVu + "DejaVuSans.ttf", 20, false, true));
    EXPECT_GT(fonts->GetTextWidth("SansBold", L"HHHH"), fonts->GetTextWidth("Sans", L"HHHH"));

    // A slanted "l" leans right: its ink starts further right at the top than at the bottom.
    auto leftmost = [&](const std::string& font, bool top) {
        IND_TextPicture picture = fonts->XDrawTextEx(font, L"l", 30, 30, 1 + 8, 0, 0, 255, 255, false, false, 0.0f,
                                                     255, false, false, nullptr, 0, false, 0, 0, 0, 0);
        const std::vector<int> ink = InkBox(picture.surface);
        // Rows one step inside the ink are used, since the outermost ones may be barely covered.
        // The bottom edge is exclusive, so ink[3] - 1 is the last inked row and ink[3] - 2 the one
        // above it.
        const int row = top ? ink[1] + 1 : ink[3] - 2;
        int x = 0;
        // Looks for the first pixel at least half covered, so faint smoothing at the edge does not
        // count. A row without one gives 30, the picture's width.
        while (x < 30 && AlphaAt(picture.surface, x, row) < 128)
            ++x;
        return x;
    };
    EXPECT_EQ(leftmost("Sans", true), leftmost("Sans", false));
    // The shift must be at least two pixels, more than rounding of one column could explain.
    EXPECT_GT(leftmost("SansSlanted", true), leftmost("SansSlanted", false) + 1);
}

}  // namespace
