// Bitmap fonts: the glyph table, text placement with line and character
// spacing and alignment, damaged tables, and the sample font.
#include "support/HeadlessScreen.h"

#include "engine/IND_Entity2d.h"
#include "engine/IND_Font.h"
#include "engine/IND_FontManager.h"
#include "engine/IND_ImageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Works on a blank sheet and a small glyph table. Placement depends on the numbers in the table
// and not on the pixels, so the tests can compare exact corners.
class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = ScratchFolder() + "bitmapfont/";
        std::filesystem::create_directories(folder_);
        // 30 x 10 white pixels of four bytes each. The sheet's size matters, since a glyph's
        // rectangle has to lie inside it.
        ASSERT_TRUE(WritePng(folder_ + "glyphs.png", RgbaImage{30, 10, std::vector<uint8_t>(30 * 10 * 4, 255)}));
        // "a" 5 wide, "b" 7 wide with advance 8, "c" 4 wide lowered by 2.
        Write("glyphs.xml", R"(<font height="10">
            <glyph code="97" x="0" y="0" width="5" height="10"/>
            <glyph code="98" x="5" y="0" width="7" height="10" advance="8"/>
            <glyph code="99" x="12" y="0" width="4" height="8" offsetY="2"/>
        </font>)");
        ASSERT_TRUE(manager_.Init(&images_, &surfaces_));
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ + name) << text; }

    // The font manager is given pointers to the two managers above it, so it is declared last and
    // destroyed first.
    std::string folder_;
    IND_ImageManager images_;
    IND_SurfaceManager surfaces_;
    IND_FontManager manager_;
};

TEST_F(BitmapFontTest, GlyphsArePlacedWithSpacingAndAlignment)
{
    IND_Font font;
    // The table was written as "glyphs.xml"; its name must be found whatever the case of the
    // letters.
    ASSERT_TRUE(manager_.Add(&font, folder_ + "glyphs.png", folder_ + "GLYPHS.xml", IND_ALPHA, IND_32));
    EXPECT_EQ(font.GetHeight(), 10);

    // A glyph moves the pen by its advance, or by its width when the table gives none. "ab" is 5 +
    // 2 + 8 = 15 wide, counting the advance of "b" and no spacing after the last glyph. Against
    // the widest line, 21, that leaves 6: right alignment shifts "ab" by 6, centring by 3. The "c"
    // sits at y 12 + 2 = 14 because of its own offset. With spacing -3, "b" starts at 5 - 3 = 2
    // and the line is 2 + 8 = 10 wide.
    const struct {
        const char* text;
        int lineSpacing;
        int charSpacing;
        IND_Align align;
        std::vector<std::pair<int, int>> corners;
        int width, height;
    } cases[] = {
        // "ab": b after a's 5 and 2 spacing; "abc" line 2 is 5+2+8+2+4 = 21 wide.
        {"ab\nabc", 12, 2, IND_LEFT, {{0, 0}, {7, 0}, {0, 12}, {7, 12}, {17, 14}}, 21, 24},
        {"ab\nabc", 12, 2, IND_RIGHT, {{6, 0}, {13, 0}, {0, 12}, {7, 12}, {17, 14}}, 21, 24},
        {"ab\nabc", 12, 2, IND_CENTER, {{3, 0}, {10, 0}, {0, 12}, {7, 12}, {17, 14}}, 21, 24},
        // Line spacing 0 takes the font's height; negative spacing pulls glyphs together.
        {"ab\nc", 0, -3, IND_LEFT, {{0, 0}, {2, 0}, {0, 12}}, 10, 20},
        // Characters the font lacks are skipped.
        {"a?b", 0, 0, IND_LEFT, {{0, 0}, {5, 0}}, 13, 10},
    };
    for (const auto& c : cases) {
        std::vector<IND_Font::PlacedGlyph> placed;
        int width = 0, height = 0;
        // Fills the list of glyphs and the size of the whole text block; the height is the number
        // of lines times the line spacing.
        font.LayOut(c.text, c.lineSpacing, c.charSpacing, c.align, placed, width, height);
        std::vector<std::pair<int, int>> corners;
        for (const IND_Font::PlacedGlyph& glyph : placed)
            corners.emplace_back(glyph.x, glyph.y);
        EXPECT_EQ(corners, c.corners) << c.text << " align " << c.align;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }

    IND_Entity2d sprite;
    sprite.SetFont(&font);
    sprite.SetText("ab\nabc");
    sprite.SetLineSpacing(12);
    sprite.SetCharSpacing(2);
    // The sprite must report the size that the layout gave for the same text and spacing in the
    // first case.
    EXPECT_EQ(sprite.GetDrawnWidth(), 21);
    EXPECT_EQ(sprite.GetDrawnHeight(), 24);
    EXPECT_TRUE(manager_.Delete(&font));
    // The sprite still points to the font object, which is alive but empty after Delete, so the
    // text has no width instead of a stale one.
    EXPECT_EQ(sprite.GetDrawnWidth(), 0);
}

TEST_F(BitmapFontTest, DamagedTablesFailAndLeaveTheFontEmpty)
{
    // "outside" reaches x 25 + 6 = 31 on a sheet 30 wide. Code 300 does not fit the one byte that
    // Find takes. The huge advance is the largest 32-bit int, so adding any positive width or
    // spacing to it would overflow.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not_xml.xml", "<font><glyph"},
        {"no_root.xml", "<glyphs/>"},
        {"no_glyph.xml", "<font height=\"10\"/>"},
        {"outside.xml", R"(<font><glyph code="97" x="25" y="0" width="6" height="10"/></font>)"},
        {"negative.xml", R"(<font><glyph code="97" x="0" y="0" width="-1" height="10"/></font>)"},
        {"code.xml", R"(<font><glyph code="300" x="0" y="0" width="5" height="10"/></font>)"},
        {"huge_advance.xml", R"(<font><glyph code="97" x="0" y="0" width="5" height="10" advance="2147483647"/></font>)"},
    };
    for (const auto& c : cases) {
        Write(c.name, c.text);
        IND_Font font;
        EXPECT_FALSE(manager_.Add(&font, folder_ + "glyphs.png", folder_ + c.name, IND_ALPHA, IND_32)) << c.name;
        // A refused table must not leave a font that is half loaded, for example with a picture
        // but no glyphs.
        EXPECT_FALSE(font.IsLoaded()) << c.name;
    }
    IND_Font font;
    // One of the two files is missing in each call, and either is enough to fail.
    EXPECT_FALSE(manager_.Add(&font, folder_ + "absent.png", folder_ + "glyphs.xml", IND_ALPHA, IND_32));
    EXPECT_FALSE(manager_.Add(&font, folder_ + "glyphs.png", folder_ + "absent.xml", IND_ALPHA, IND_32));
}

TEST(BitmapFontSampleTest, TheSmallFontLoads)
{
    IND_ImageManager images;
    IND_SurfaceManager surfaces;
    IND_FontManager manager;
    ASSERT_TRUE(manager.Init(&images, &surfaces));
    IND_Font font;
    const std::string fonts = std::string(OSTREL_SOURCE_DIR) + "/resources/fonts/";
    ASSERT_TRUE(manager.Add(&font, fonts + "font_small.png", fonts + "font_small.xml", IND_ALPHA, IND_32));
    // The printable ASCII characters, from the space to "~"; 127 is a control character and is
    // left out. Find returns null for a code without a glyph.
    for (int code = 32; code < 127; ++code)
        EXPECT_NE(font.Find(uint8_t(code)), nullptr) << code;
}

}  // namespace
