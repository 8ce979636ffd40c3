// The pictures of the sample game's interface windows. Frames are rounded
// panels with a vertical shading and a bright rim; buttons have no face of
// their own (their label is drawn over the frame), only a hover and a pressed
// picture; the layout pictures of buttons, labels and fields are fully
// transparent, since only their size matters to the window.
#include "SampleWindows.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Signed distance to a rounded box filling the picture less `inset`.
double BoxDistance(const Picture& picture, double x, double y, double inset, double radius)
{
    return RoundedBoxDistance(x, y, picture.width, picture.height, inset, radius);
}

// A rounded panel shaded from top to bottom, with a rim of `rim` pixels.
Picture Panel(int width, int height, Colour top, Colour bottom, Colour rim, double radius)
{
    Picture picture(width, height);
    picture.Paint([&](double x, double y, uint8_t* out) {
        const double d = BoxDistance(picture, x, y, 1.0, radius);
        if (d > 0.5)
            return false;
        Colour c = Mix(top, bottom, y / height);
        if (d > -3.0)
            c = Mix(c, rim, std::clamp(1.0 - std::fabs(d + 1.5) / 1.5, 0.0, 1.0));
        Put(out, c, uint8_t(c.a * Edge(0.5 - d) / 255));
        return true;
    });
    return picture;
}

// A soft glow that fades toward the picture's edges: the hover and pressed
// states of buttons.
Picture Glow(int width, int height, Colour colour)
{
    Picture picture(width, height);
    picture.Paint([&](double x, double y, uint8_t* out) {
        const double d = BoxDistance(picture, x, y, 2.0, height / 2.0 - 2.0);
        if (d > 0.0)
            return false;
        Put(out, colour, uint8_t(colour.a * std::clamp(-d / 8.0, 0.0, 1.0)));
        return true;
    });
    return picture;
}

// The menu's backdrop: a dusk sky over a dark sea with the lighthouse's
// silhouette and its beam.
Picture MenuBackdrop()
{
    Picture picture(kScreenWidth, kScreenHeight);
    const double horizon = kScreenHeight * 0.62;
    picture.Paint([&](double x, double y, uint8_t* out) {
        Colour c;
        if (y < horizon)
            c = Mix({38, 30, 64, 255}, {196, 120, 72, 255}, y / horizon);
        else
            c = Mix({40, 44, 70, 255}, {10, 14, 26, 255}, (y - horizon) / (kScreenHeight - horizon));
        // The lighthouse: a tapering tower on a rock, the lamp on top.
        const double towerTop = horizon - 300, towerX = 800;
        const double halfWidth = 18 + (y - towerTop) * 0.06;
        if (y > towerTop && y < horizon + 20 && std::fabs(x - towerX) < halfWidth)
            c = {20, 16, 24, 255};
        if (std::hypot((x - towerX) / 160.0, (y - horizon - 40) / 40.0) < 1.0)
            c = {14, 12, 18, 255};
        const double lamp = std::hypot(x - towerX, y - towerTop + 12);
        if (lamp < 40)
            c = Mix({255, 230, 150, 255}, c, lamp / 40);
        Put(out, c, 255);
        return true;
    });
    return picture;
}

// The full-screen choice: an empty 32-pixel square, and the tick drawn into
// it as the pressed picture of the 280-pixel button whose left end the square
// marks (the rest of the tick picture is empty).
Picture CheckBox(bool ticked)
{
    Picture picture(ticked ? 280 : 32, 32);
    picture.Paint([&](double x, double y, uint8_t* out) {
        Colour c{0, 0, 0, 0};
        if (x > 32)
            return false;
        Picture square(32, 32);
        const double d = BoxDistance(square, x, y, 3.0, 4.0);
        if (d < 0.5)
            c = d > -2.5 ? Colour{230, 190, 120, 255} : Colour{30, 22, 18, 200};
        if (ticked) {
            // Two strokes of the tick.
            const auto stroke = [&](double x0, double y0, double x1, double y1) {
                const double dx = x1 - x0, dy = y1 - y0;
                const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
            };
            if (std::min(stroke(9, 16, 14, 22), stroke(14, 22, 24, 9)) < 2.2)
                c = {255, 220, 140, 255};
        }
        Put(out, c, c.a);
        return c.a > 0;
    });
    return picture;
}

// A horizontal bar of rounded ends: the sliders' track and value.
Picture Bar(int width, int height, Colour left, Colour right)
{
    Picture picture(width, height);
    picture.Paint([&](double x, double y, uint8_t* out) {
        const double d = BoxDistance(picture, x, y, 4.0, height / 2.0 - 4.0);
        if (d > 0.5)
            return false;
        const Colour c = Mix(left, right, x / width);
        Put(out, c, uint8_t(c.a * Edge(0.5 - d) / 255));
        return true;
    });
    return picture;
}

Picture Marker()
{
    Picture picture(16, 28);
    picture.Paint([&](double x, double y, uint8_t* out) {
        const double d = BoxDistance(picture, x, y, 1.0, 5.0);
        if (d > 0.5)
            return false;
        const Colour c = Mix({255, 236, 190, 255}, {190, 130, 70, 255}, y / 28.0);
        Put(out, c, Edge(0.5 - d));
        return true;
    });
    return picture;
}

}  // namespace

bool MakeSampleWindows(const std::string& resources)
{
    const std::string folder = resources + "/images/gui/windows/";
    std::filesystem::create_directories(folder);
    const Colour frameTop{72, 52, 40, 240}, frameBottom{34, 24, 22, 240}, rim{214, 170, 104, 255};
    const Colour hover{255, 210, 130, 110}, pressed{255, 170, 80, 170};
    bool ok = true;
    const auto save = [&](const Picture& picture, const std::string& name) { ok = picture.Save(folder + name) && ok; };

    // Message box, 480 x 260.
    save(Panel(480, 260, frameTop, frameBottom, rim, 18), "dialog_frame.png");
    save(Picture(420, 40), "dialog_header.png");
    save(Picture(420, 100), "dialog_message.png");
    save(Panel(340, 40, {16, 14, 18, 230}, {30, 26, 30, 230}, {140, 110, 80, 255}, 8), "dialog_field.png");
    // Buttons of the windows, 160 x 40.
    save(Picture(160, 40), "button.png");
    save(Glow(160, 40, hover), "button_hover.png");
    save(Glow(160, 40, pressed), "button_pressed.png");

    // Main menu: the backdrop, a panel for the buttons, buttons of 280 x 48.
    save(MenuBackdrop(), "menu_backdrop.png");
    save(Panel(340, 420, {40, 30, 40, 200}, {20, 16, 24, 200}, rim, 24), "menu_panel.png");
    save(Picture(280, 48), "menu_button.png");
    save(Glow(280, 48, hover), "menu_button_hover.png");
    save(Glow(280, 48, pressed), "menu_button_pressed.png");
    // The greeting's box reaches across the screen below the panel, and is
    // tall enough for a name too long for one line to wrap onto a second.
    save(Picture(984, 96), "menu_greeting.png");
    save(Picture(240, 32), "menu_players.png");

    // Options, 560 x 360: the check box and the sliders.
    save(Panel(560, 360, frameTop, frameBottom, rim, 18), "options_frame.png");
    save(CheckBox(false), "check_empty.png");
    save(CheckBox(true), "check_ticked.png");
    save(Picture(280, 32), "check_label.png");
    save(Bar(280, 24, {28, 22, 20, 230}, {28, 22, 20, 230}), "slider_track.png");
    save(Bar(280, 24, {120, 70, 40, 255}, {250, 200, 120, 255}), "slider_value.png");
    save(Marker(), "slider_marker.png");
    return ok;
}
