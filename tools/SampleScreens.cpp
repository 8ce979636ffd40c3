#include "SampleScreens.h"

#include "ArtPicture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Distance from a point inside a rounded rectangle to its edge (positive
// inside), so panels get soft, antialiased corners.
double InsideRoundedRect(double x, double y, int width, int height, double radius)
{
    return -RoundedBoxDistance(x, y, width, height, 0.0, radius);
}

// A window frame: a dark panel with a warm rim, a lighter band under the
// header, slightly lit towards the top so flat windows do not look dead.
Picture Frame(int width, int height, Colour fill, Colour rim)
{
    Picture frame(width, height);
    frame.Paint([&](double x, double y, uint8_t* out) {
        const double inside = InsideRoundedRect(x, y, width, height, 18.0);
        if (inside <= -0.5)
            return false;
        const bool onRim = inside < 5.0;
        const double light = 1.0 + 0.18 * (1.0 - y / height) + (y > 24 && y < 74 ? 0.08 : 0.0);
        const Colour& c = onRim ? rim : fill;
        out[0] = uint8_t(std::min(255.0, c.r * light));
        out[1] = uint8_t(std::min(255.0, c.g * light));
        out[2] = uint8_t(std::min(255.0, c.b * light));
        out[3] = uint8_t(c.a * Edge(inside + 0.5) / 255);
        return true;
    });
    return frame;
}

// A rounded plate of one colour.
Picture Plate(int width, int height, Colour colour, double radius)
{
    Picture plate(width, height);
    plate.Paint([&](double x, double y, uint8_t* out) {
        const double inside = InsideRoundedRect(x, y, width, height, radius);
        if (inside <= -0.5)
            return false;
        Put(out, colour, uint8_t(colour.a * Edge(inside + 0.5) / 255));
        return true;
    });
    return plate;
}

// A button place, a hover glow or a pressed plate: a pill of one colour.
Picture Pill(int width, int height, Colour colour) { return Plate(width, height, colour, height / 2.0); }

// A sunken panel behind a list, with softly rounded corners.
Picture Panel(int width, int height, Colour colour) { return Plate(width, height, colour, 10.0); }

// The tutorial's pointer: an amber arrow pointing down, its tip on the
// bottom edge's centre (the window gives it that hot spot).
Picture Arrow()
{
    Picture arrow(40, 56);
    arrow.Paint([](double x, double y, uint8_t* out) {
        const double cx = std::fabs(x - 20.0);
        const double shaft = std::min(7.0 - cx, std::min(y - 2.0, 30.0 - y));
        const double head = std::min(56.0 - y - cx * 26.0 / 19.0, y - 28.0);
        const double coverage = std::max(shaft, head) + 0.5;
        if (coverage <= 0.0)
            return false;
        out[0] = 255;
        out[1] = uint8_t(190 + y);
        out[2] = 60;
        out[3] = Edge(coverage);
        return true;
    });
    return arrow;
}

// The ring a tutorial page lays over a room object: bright at its rim and
// faintly filled, so the hole is seen and the page can pick it.
Picture Ring(int size)
{
    Picture ring(size, size);
    const double radius = size / 2.0 - 3.0;
    ring.Paint([&](double x, double y, uint8_t* out) {
        const double d = std::hypot(x - size / 2.0, y - size / 2.0);
        if (d > radius + 1.0)
            return false;
        const double rim = std::max(0.0, 1.0 - std::fabs(d - radius + 2.0) / 3.0);
        out[0] = 255;
        out[1] = 230;
        out[2] = 150;
        out[3] = uint8_t(std::max(28.0, 220.0 * rim) * Edge(radius + 0.5 - d) / 255);
        return true;
    });
    return ring;
}

// The help pages lay their text from 40 pixels down the sheet in
// "WindowTextFont", DejaVu Sans at 18 pixels: lines 21 apart, each letter's
// foot 17 below its line's top.
constexpr int kHelpFirstRule = 40 + 17;
constexpr int kHelpLinePitch = 21;

// A sheet for the help pages: dark, so the white page text reads, with
// faint ruled lines, one under each line of the text.
Picture Paper(int width, int height)
{
    Picture paper(width, height);
    paper.Paint([&](double x, double y, uint8_t* out) {
        const double inside = InsideRoundedRect(x, y, width, height, 6.0);
        if (inside <= -0.5)
            return false;
        const int row = int(y);
        const bool ruled = row >= kHelpFirstRule && (row - kHelpFirstRule) % kHelpLinePitch == 0 && row < height - 20;
        out[0] = ruled ? 96 : 64;
        out[1] = ruled ? 80 : 52;
        out[2] = ruled ? 62 : 42;
        out[3] = Edge(inside + 0.5);
        return true;
    });
    return paper;
}

bool SaveAll(const std::string& folder, const std::vector<std::pair<std::string, Picture>>& pictures)
{
    std::filesystem::create_directories(folder);
    return std::all_of(pictures.begin(), pictures.end(),
                       [&](const auto& entry) { return entry.second.Save(folder + entry.first + ".png"); });
}

}  // namespace

bool MakeSampleScreens(const std::string& resources)
{
    const Colour panel{46, 36, 30, 240};
    const Colour rim{196, 150, 82, 255};
    // Button places are hidden nodes whose rectangles only place the buttons;
    // a faint plate still shows where they are when a map is edited.
    const Colour place{0, 0, 0, 40};
    const Colour hover{255, 196, 96, 90};
    const Colour pressed{150, 96, 40, 160};
    const std::string gui = resources + "/images/gui/screens/";
    return SaveAll(gui, {
                            {"players_frame", Frame(480, 530, panel, rim)},
                            {"players_list", Panel(380, 314, Colour{20, 16, 14, 200})},
                            // The list box lies inside the panel, clear of its
                            // rim, and holds nine lines of the list's font (31
                            // pixels each): every player "PlayersMax" allows.
                            {"players_list_area", Panel(352, 290, Colour{0, 0, 0, 0})},
                            {"help_frame", Frame(720, 560, panel, rim)},
                            {"credits_frame", Frame(560, 480, panel, rim)},
                            {"notepad_frame", Frame(960, 720, Colour{70, 50, 34, 245}, rim)},
                            {"tutorial_frame", Frame(640, 210, Colour{30, 28, 36, 225}, rim)},
                            {"header", Pill(400, 44, place)},
                            {"button", Pill(150, 40, place)},
                            {"button_hover", Pill(150, 40, hover)},
                            {"button_pressed", Pill(150, 40, pressed)},
                            {"text_line", Pill(480, 36, Colour{0, 0, 0, 0})},
                            {"arrow", Arrow()},
                            {"ring", Ring(120)},
                            {"void", Pill(8, 8, Colour{0, 0, 0, 0})},
                        }) &&
           SaveAll(resources + "/images/help/", {{"page", Paper(640, 400)}});
}
