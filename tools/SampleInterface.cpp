// The in-game interface's pictures. Flat shapes with a vertical shading, like
// the rooms', in the warm wood and brass of the lighthouse keeper's workshop.
#include "SampleInterface.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    double r, g, b, a;
};

Rgba Mix(Rgba top, Rgba bottom, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
            top.a + (bottom.a - top.a) * t};
}

// Signed distance to a rounded box (negative inside).
double BoxDistance(double x, double y, double x0, double y0, double x1, double y1, double radius)
{
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double qx = std::fabs(x - cx) - ((x1 - x0) / 2 - radius);
    const double qy = std::fabs(y - cy) - ((y1 - y0) / 2 - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Lays a shape given by its distance function over the picture, shaded from
// `top` to `bottom` over the rows y0..y1.
void Layer(Picture& picture, const std::function<double(double, double)>& distance, Rgba top, Rgba bottom, double y0,
           double y1)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const double coverage = 0.5 - distance(x + 0.5, y + 0.5);
            if (coverage > 0)
                Blend(picture.At(x, y), Mix(top, bottom, (y + 0.5 - y0) / std::max(1.0, y1 - y0)), coverage);
        }
}

void RoundBox(Picture& p, double x0, double y0, double x1, double y1, double radius, Rgba top, Rgba bottom)
{
    Layer(p, [=](double x, double y) { return BoxDistance(x, y, x0, y0, x1, y1, radius); }, top, bottom, y0, y1);
}

void Disc(Picture& p, double cx, double cy, double radius, Rgba top, Rgba bottom)
{
    Layer(p, [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; }, top, bottom, cy - radius,
          cy + radius);
}

void Stroke(Picture& p, double x0, double y0, double x1, double y1, double width, Rgba colour)
{
    Layer(
        p,
        [=](double x, double y) {
            const double dx = x1 - x0, dy = y1 - y0;
            const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width / 2;
        },
        colour, colour, 0, 1);
}

// Brighter by `amount` (0..1 towards white), alpha kept.
Picture Lighter(const Picture& plain, double amount)
{
    Picture light = plain;
    for (size_t i = 0; i < light.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            light.rgba[i + c] = uint8_t(light.rgba[i + c] + (255 - light.rgba[i + c]) * amount + 0.5);
    return light;
}

// Grey of the same lightness, alpha kept.
Picture Grey(const Picture& plain)
{
    Picture grey = plain;
    for (size_t i = 0; i < grey.rgba.size(); i += 4) {
        const uint8_t value = uint8_t(0.3 * grey.rgba[i] + 0.59 * grey.rgba[i + 1] + 0.11 * grey.rgba[i + 2] + 0.5);
        grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = value;
    }
    return grey;
}

const Rgba kWood{112, 76, 44, 235};
const Rgba kWoodDark{64, 40, 22, 245};
const Rgba kBrass{214, 170, 86, 255};
const Rgba kBrassDark{150, 108, 44, 255};
const Rgba kInk{30, 20, 12, 255};
const Rgba kPaper{236, 226, 196, 255};
const Rgba kPaperDark{206, 190, 150, 255};
const Rgba kAmber{250, 176, 40, 255};
const Rgba kAmberDark{190, 96, 14, 255};

// The bar: a plank with a brass rim along the edge that faces the room.
Picture Bar(int height, bool rimOnTop)
{
    Picture bar(1024, height);
    RoundBox(bar, 0, 0, 1024, height, 0, kWood, kWoodDark);
    const double rim = rimOnTop ? 1.5 : height - 1.5;
    Stroke(bar, 0, rim, 1024, rim, 3, kBrass);
    // Grooves between the slot row and the buttons at the ends.
    for (double x : {100.0, 920.0})
        Stroke(bar, x, 8, x, height - 8, 2, {40, 26, 14, 160});
    return bar;
}

Picture Plate(int width, int height, Rgba top, Rgba bottom, double radius)
{
    Picture plate(width, height);
    RoundBox(plate, 1, 1, width - 1, height - 1, radius, kBrassDark, kBrassDark);
    RoundBox(plate, 3, 3, width - 3, height - 3, radius - 2, top, bottom);
    return plate;
}

Picture Lock()
{
    Picture lock(120, 76);
    const Rgba shadow{20, 14, 8, 110};
    RoundBox(lock, 44, 32, 76, 58, 3, shadow, shadow);
    Layer(
        lock, [](double x, double y) { return std::fabs(std::hypot(x - 60, y - 32) - 10) - 2.5; }, shadow, shadow, 0,
        1);
    return lock;
}

Picture Note()
{
    Picture note(56, 64);
    RoundBox(note, 6, 4, 50, 60, 3, kPaper, kPaperDark);
    for (double y = 16; y < 54; y += 8)
        Stroke(note, 13, y, 43, y, 1.5, {120, 100, 70, 200});
    Stroke(note, 6, 4, 6, 60, 3, kBrassDark);
    return note;
}

Picture AmberDisc()
{
    Picture disc(84, 84);
    Disc(disc, 42, 42, 40, kBrassDark, kInk);
    Disc(disc, 42, 42, 34, kAmber, kAmberDark);
    Disc(disc, 34, 32, 9, {255, 240, 200, 150}, {255, 220, 150, 0});
    return disc;
}

// One frame of the quill writing: its tip at (tipX, tipY).
Picture Pen(double tipX, double tipY)
{
    Picture pen(40, 60);
    Layer(
        pen,
        [=](double x, double y) {
            // A feather: an ellipse leaning right from the tip.
            const double ax = x - (tipX + 14), ay = y - (tipY - 26);
            const double u = ax * std::cos(0.5) + ay * std::sin(0.5), v = -ax * std::sin(0.5) + ay * std::cos(0.5);
            return (std::hypot(u / 8, v / 24) - 1.0) * 8;
        },
        {250, 250, 244, 255}, {200, 196, 186, 255}, 0, 60);
    Stroke(pen, tipX, tipY, tipX + 12, tipY - 26, 2, kInk);
    return pen;
}

// The interface centres the bubble on x 512 and wraps its text within x 100
// to 924, the portrait standing at x 964: 880 wide, the bubble leaves the
// text a margin of 28 on either side and its right end runs under the
// portrait.
Picture Bubble()
{
    constexpr int kWidth = 880;
    Picture bubble(kWidth, 96);
    RoundBox(bubble, 2, 2, kWidth - 2, 94, 18, {24, 20, 30, 220}, {12, 10, 16, 230});
    Layer(
        bubble, [](double x, double y) { return std::fabs(BoxDistance(x, y, 2, 2, kWidth - 2, 94, 18)) - 1.2; }, kBrass,
        kBrass, 0, 1);
    return bubble;
}

Picture Hero()
{
    Picture hero(80, 96);
    Disc(hero, 40, 48, 36, kBrass, kBrassDark);
    Disc(hero, 40, 48, 32, {90, 120, 150, 255}, {50, 70, 96, 255});
    Disc(hero, 40, 40, 14, {238, 200, 170, 255}, {214, 170, 140, 255});   // face
    RoundBox(hero, 18, 56, 62, 80, 10, {150, 60, 40, 255}, {110, 40, 28, 255});  // coat
    Layer(hero, [](double x, double y) { return std::hypot(x - 40, y - 31) - 15 + (y > 31 ? 40 : 0); },
          {120, 60, 30, 255}, {90, 44, 20, 255}, 16, 31);  // hair
    return hero;
}

Picture TooltipLeft()
{
    // Long enough for the widest tooltip; the interface cuts it to the text.
    Picture left(900, 32);
    RoundBox(left, 0, 2, 920, 30, 12, {40, 30, 20, 230}, {24, 16, 10, 235});
    return left;
}

Picture TooltipRight()
{
    Picture right(16, 32);
    RoundBox(right, -20, 2, 16, 30, 12, {40, 30, 20, 230}, {24, 16, 10, 235});
    return right;
}

Picture TooltipCentre()
{
    // A brass stud on the frame's upper edge.
    Picture centre(16, 32);
    Disc(centre, 8, 3.5, 3, kBrass, kBrassDark);
    return centre;
}

Picture MainCursor()
{
    Picture cursor(32, 32);
    Layer(
        cursor,
        [](double x, double y) {
            // An arrow with its point at the top-left corner.
            const double a = -(x - 2) * 0.8 + (y - 2) * 0.6;
            const double b = (x - 2) * 0.95 - (y - 2) * 0.3;
            const double c = (x + y) / std::sqrt(2.0) - 20;
            return std::max({-a, -b, c}) - 0.5;
        },
        {250, 240, 220, 255}, {200, 180, 150, 255}, 0, 28);
    return cursor;
}

}  // namespace

bool MakeSampleInterface(const std::string& resources)
{
    const std::string bar = resources + "/images/gui/search-bar/";
    const std::string pen = bar + "Pen/";
    const std::string texts = resources + "/images/gui/texts/";
    const std::string cursor = resources + "/images/gui/cursor/";
    for (const std::string& folder : {bar, pen, texts, cursor})
        std::filesystem::create_directories(folder);

    const Picture menu = Plate(124, 32, {132, 96, 58, 255}, {92, 62, 34, 255}, 8);
    const Picture slot = Plate(120, 76, {70, 48, 28, 200}, {48, 32, 18, 220}, 8);
    const Picture note = Note();
    const Picture disc = AmberDisc();
    bool ok = Bar(110, true).Save(bar + "search-bar_0006_Search bar bot.png") &&
              Bar(100, false).Save(bar + "search-bar_0007_Search bar top.png") &&
              menu.Save(bar + "search-bar_0000_Menu.png") &&
              Lighter(menu, 0.25).Save(bar + "search-bar_0000_Menu-hover.png") &&
              slot.Save(bar + "search-bar-inv-1.png") && Lighter(slot, 0.2).Save(bar + "search-bar-inv-1-hover.png") &&
              Lock().Save(bar + "search-bar_0003_Lock.png") && note.Save(bar + "search-bar_0002_Note.png") &&
              Lighter(note, 0.3).Save(bar + "search-bar_0002_Note-hover.png") &&
              disc.Save(bar + "search-bar_0005_Amberdisc.png") &&
              Lighter(disc, 0.3).Save(bar + "search-bar_0005_Amberdisc-hover.png") &&
              Grey(disc).Save(bar + "search-bar_0005_Amberdisc_gray.png") &&
              Bubble().Save(texts + "In-game-comments_0003_Comments_back.png") &&
              Hero().Save(texts + "In-game-comments_0002_Orvik.png") && TooltipLeft().Save(texts + "tooltip_left.png") &&
              TooltipRight().Save(texts + "tooltip_right.png") && TooltipCentre().Save(texts + "tooltip_center.png") &&
              MainCursor().Save(cursor + "cursor_main.png");

    // The pen writes a short line and lifts.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!-- The diary button's pen, played once when a page is added. Made by tools/artgen. -->\n"
                      "<animation>\n";
    const int frames = 6;
    for (int i = 0; i < frames && ok; ++i) {
        const double t = double(i) / (frames - 1);
        const std::string file = "pen" + std::to_string(i) + ".png";
        ok = Pen(6 + 14 * t, 52 - 4 * std::sin(t * kPi)).Save(pen + file);
        xml += "\t<frame name=\"pen" + std::to_string(i) + "\" file=\"" + file + "\"/>\n";
    }
    xml += "\t<sequence name=\"write\">\n";
    for (int i = 0; i < frames; ++i)
        xml += "\t\t<step frame=\"pen" + std::to_string(i) + "\" time=\"120\"/>\n";
    xml += "\t</sequence>\n</animation>\n";
    return ok && WriteText(pen + "Pen.xml", xml);
}
