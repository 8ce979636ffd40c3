// One TrueType text and one bitmap-font line drawn through sprites, compared
// with a golden frame; a differing frame is kept as a PNG file.
#include "support/HeadlessScreen.h"

#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Font.h"
#include "engine/IND_FontManager.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_TTF_FontManager.h"

#include <gtest/gtest.h>

namespace {

// Both texts end up as sprites in layer 0 and are drawn in one pass, so the golden frame covers
// the TrueType picture, the bitmap font and their placing together.
TEST(TextGoldenTest, DrawsTheGoldenFrame)
{
    HeadlessScreen screen(200, 64);
    ASSERT_TRUE(screen.ok);
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    ASSERT_TRUE(fonts->Init(&screen.render, nullptr, nullptr));
    ASSERT_TRUE(fonts->AddFont("Serif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 18, false, true));
    // The format 256 + 2 + 16 asks for wrapped text, centred across and in the middle down the 180
    // x 28 picture.
    IND_TextPicture title = fonts->XDrawTextEx("Serif", L"Amber disc", 180, 28, 256 + 2 + 16, 0, 0, 255, 255, true,
                                               false, 0.0f, 255, false, false, nullptr, 0, false, 0, 0, 0, 0,
                                               0xFFE0A0);
    ASSERT_NE(title.surface, nullptr);

    IND_ImageManager images;
    IND_SurfaceManager surfaces;
    IND_FontManager bitmapFonts;
    // The font manager gets pointers to the two managers declared above it, which are therefore
    // destroyed after it.
    ASSERT_TRUE(bitmapFonts.Init(&images, &surfaces));
    IND_Font small;
    const std::string folder = std::string(OSTREL_SOURCE_DIR) + "/resources/fonts/";
    ASSERT_TRUE(bitmapFonts.Add(&small, folder + "font_small.png", folder + "font_small.xml", IND_ALPHA, IND_32));

    IND_Entity2dManager sprites;
    ASSERT_TRUE(sprites.Init(&screen.render));
    IND_Entity2d text, line;
    text.SetSurface(title.surface);
    text.SetPosition(10, 4, 0);
    line.SetFont(&small);
    line.SetText("FPS: 60  Hint ready");
    line.SetLineSpacing(18);
    // A negative spacing moves the characters closer together than their cells.
    line.SetCharSpacing(-8);
    line.SetAlign(IND_LEFT);
    line.SetTint(160, 255, 160);
    line.SetPosition(12, 40, 1);
    sprites.Add(0, &text);
    sprites.Add(0, &line);

    screen.render.BeginScene();
    screen.render.ClearViewPort(20, 24, 48);
    sprites.RenderEntities2d(0);
    screen.render.EndScene();
    // The font manager is a single shared instance that outlives the test, so it is shut down
    // here, once the scene has been drawn.
    fonts->End();

    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(screen.render), "engine/text_line.png", 1));
}

}  // namespace
