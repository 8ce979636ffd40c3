// Elements drawn through the renderer and the TrueType font manager,
// compared with a golden frame; a differing frame is kept as a PNG file.
#include "ToolkitScreen.h"

#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIEdit.h"
#include "toolkit/GUIListBox.h"
#include "toolkit/GUISlideBar.h"
#include "toolkit/GUIText.h"

#include <memory>

namespace {

// Fills a surface-sized image with one colour, four bytes per pixel in the order red, green, blue,
// alpha. The width is widened to size_t first, so the whole byte count is computed in that type.
RgbaImage Plain(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
        image.pixels[i + 3] = a;
    }
    return image;
}

// ASSERT_TRUE returns only from this helper. When the manager refuses the element, the failure is
// recorded but the calling test goes on.
void Place(GUIElement* element, const std::string& name, int layer)
{
    ASSERT_TRUE(GUIManager::Instance()->AddElement(element, name, layer));
}

TEST(GoldenFrameTest, ButtonStatesAndElementsDrawTheGoldenFrame)
{
    // Declared before the screen, so it is destroyed after it: the toolkit's manager ends first
    // and the font manager it was given ends later.
    LabelFonts fonts;
    ASSERT_TRUE(fonts.ok);
    ToolkitScreen screen(200, 104, fonts.fonts);
    GUIManager* manager = GUIManager::Instance();
    auto face = MakeSurface(Plain(56, 24, 40, 60, 110, 255), "face");
    auto hover = MakeSurface(Plain(56, 24, 60, 100, 170, 255), "hover");
    auto pressed = MakeSurface(Plain(56, 24, 20, 30, 60, 255), "pressed");
    auto track = MakeSurface(Plain(80, 8, 90, 90, 90, 255), "track");
    auto fill = MakeSurface(Plain(80, 8, 230, 160, 40, 255), "fill");
    auto marker = MakeSurface(Plain(6, 14, 250, 250, 250, 200), "marker");
    ASSERT_TRUE(face && hover && pressed && track && fill && marker);

    // The same button three times: resting, under the mouse, held down.
    const int states = 3;
    for (int state = 0; state < states; ++state) {
        // Each button is 56 by 24, the size of its textures, and starts 64 pixels after the one
        // before: x runs 8 to 64, 72 to 128 and 136 to 192.
        GUIButtonEx* button = GUIButtonEx::Create(true, true, "Label", L"OK", {8 + state * 64, 6, 64 + state * 64, 30},
                                                  18, true, 0);
        button->SetFontColor(0xC8C8C8);
        button->SetHoverColor(0xFFFFFF);
        button->SetBorderColor(0x6464FF);
        button->SetNormalTexture(face.get());
        button->SetHoverTexture(hover.get());
        button->SetPressedTexture(pressed.get());
        // Each button gets a layer of its own, because UpdateAll takes one mouse position per
        // layer. That lets three buttons show three different states in the same frame.
        Place(button, "Button", 1 + state);
    }
    // The point (0, 0) misses the first button, while (100, 20) lies inside the second, with no
    // mouse button pressed yet.
    manager->UpdateAll(1, &screen.input, 0, 0);
    manager->UpdateAll(2, &screen.input, 100, 20);
    // The press is fed only after layers 1 and 2 have had their update, and those layers are not
    // updated again, so it reaches the third button alone, at (160, 20). Feed and Update must both
    // come before that update, or it would still see the old input.
    screen.script.At(0).ButtonDown(IND_MBUTTON_LEFT);
    screen.script.Feed(screen.input, 0);
    screen.input.Update();
    manager->UpdateAll(3, &screen.input, 160, 20);

    GUIText* text = GUIText::Create(true, true, "Label", L"Half", {8, 36, 64, 56}, 17);
    text->SetFontColor(0xFFE080);
    text->SetTransparency(128);
    Place(text, "Text", 4);
    GUIEdit* edit = GUIEdit::Create(true, true, "Label", L"Ann", {72, 36, 128, 56}, 18);
    edit->SetFontColor(0x5EC7FF);
    edit->SetCursorColor(0xFF4040);
    edit->SetCaretPosition(0);
    Place(edit, "Edit", 4);
    manager->SetFocus(edit);
    GUISlideBar* slider = GUISlideBar::Create(true, true, "Label", L" ", {112, 64, 192, 72}, 18);
    slider->SetTrackTexture(track.get());
    slider->SetValueTexture(fill.get());
    slider->SetMarkerTexture(marker.get());
    // A quarter of the 80-pixel width is 20, so the value lies at x = 112 + 20 = 132.
    slider->SetValue(0.25f);
    Place(slider, "Slider", 4);
    // Four lines of 13 pixels need 52, but the box is only 40 high, so the list holds more than it
    // can show in full.
    GUIListBox* list = GUIListBox::Create(true, true, "Label", L"", {8, 60, 100, 100}, 13);
    list->SetColors(0xDCDCDC, 0x5EC7FF, 0x53A9D7);
    for (const wchar_t* line : {L"Ann", L"Bob", L"Cid", L"Dee"})
        list->AddLine(line);
    list->SetSelected(1);
    Place(list, "List", 4);
    GUIButtonEx* disabled = GUIButtonEx::Create(true, false, "Label", L"No", {136, 36, 192, 58}, 18, true, 0);
    disabled->SetNormalTexture(face.get());
    Place(disabled, "Disabled", 4);
    GUIButtonEx* transparent = GUIButtonEx::Create(true, true, "Label", L"Gone", {112, 76, 192, 100}, 18, true, 0);
    transparent->SetNormalTexture(face.get());
    transparent->SetTransparency(0);
    Place(transparent, "Transparent", 4);

    IND_Render& render = screen.screen.render;
    // The frame is cleared once and the four layers are then drawn into the same scene.
    // ToolkitScreen::Draw would not do here, since it clears before drawing its single layer.
    render.BeginScene();
    render.SetViewPort2d(0, 0, 200, 104);
    render.ClearViewPort(16, 16, 24);
    for (int layer = 1; layer <= 4; ++layer)
        manager->RenderAll(layer);
    render.EndScene();

    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(render), "toolkit/elements.png", 2));
}

// A slider that cannot be moved (no sound device behind it) must not look
// as if it could: it is drawn dimmed and without its marker.
TEST(GoldenFrameTest, ADisabledSliderIsDrawnWithoutItsMarker)
{
    // The slider's text is a single space and the screen gets no font manager, so this test does
    // not depend on an installed font.
    ToolkitScreen screen(100, 24);
    auto track = MakeSurface(Plain(80, 8, 90, 90, 90, 255), "track");
    auto marker = MakeSurface(Plain(6, 14, 250, 250, 250, 255), "marker");
    ASSERT_TRUE(track && marker);
    GUISlideBar* slider = GUISlideBar::Create(true, true, "Label", L" ", {10, 8, 90, 16}, 18);
    slider->SetTrackTexture(track.get());
    slider->SetMarkerTexture(marker.get());
    // Half of the 80-pixel width puts the value at x = 10 + 40 = 50, the column that markerRed
    // samples. Row 12 is the middle of the slider's height, 8 to 16.
    slider->SetValue(0.5f);
    Place(slider, "Volume", 1);
    // Draws a new frame on each call, so the second reading shows the slider after it has been
    // disabled.
    const auto markerRed = [&screen] {
        const RgbaImage frame = screen.Draw();
        return frame.pixels[(size_t(12) * size_t(frame.width) + 50) * 4];
    };
    EXPECT_EQ(markerRed(), 250);
    slider->SetEnabled(false);
    // The bare track has a red of 90, so a value below that needs both changes: the marker gone
    // and the track dimmed.
    EXPECT_LT(markerRed(), 90);
}

}  // namespace
