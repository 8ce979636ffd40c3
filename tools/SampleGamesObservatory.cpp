// The pictures of the observatory above the belfry and of the five mini-games
// its instruments open. Shapes are coverage functions (1 inside, 0 outside,
// a one-pixel soft edge) filled with a vertical shading and laid over one
// another; every picture is made from the shapes alone, so the files come out
// the same on every run.
#include "SampleGamesObservatory.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

double Soft(double signedDistance)
{
    return std::clamp(0.5 - signedDistance, 0.0, 1.0);
}

// One filled shape: its coverage, the box it lies in (to skip the rest of
// the picture) and its shading from the box's top to its bottom.
struct Shape {
    std::function<double(double, double)> cover;
    double left, top, right, bottom;
    Colour upper, lower;
};

Shape Disc(double cx, double cy, double r, Colour upper, Colour lower)
{
    return {[=](double x, double y) { return Soft(std::hypot(x - cx, y - cy) - r); }, cx - r, cy - r, cx + r, cy + r,
            upper, lower};
}

Shape Oval(double cx, double cy, double rx, double ry, Colour upper, Colour lower)
{
    return {[=](double x, double y) { return Soft((std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * std::min(rx, ry)); },
            cx - rx, cy - ry, cx + rx, cy + ry, upper, lower};
}

Shape Ring(double cx, double cy, double inner, double outer, Colour upper, Colour lower)
{
    return {[=](double x, double y) {
                const double h = std::hypot(x - cx, y - cy);
                return Soft(std::max(h - outer, inner - h));
            },
            cx - outer, cy - outer, cx + outer, cy + outer, upper, lower};
}

Shape Block(double x0, double y0, double x1, double y1, double radius, Colour upper, Colour lower)
{
    return {[=](double x, double y) {
                const double qx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - radius);
                const double qy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - radius);
                return Soft(std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius);
            },
            x0, y0, x1, y1, upper, lower};
}

Shape Stroke(double x0, double y0, double x1, double y1, double width, Colour colour)
{
    return {[=](double x, double y) {
                const double dx = x1 - x0, dy = y1 - y0;
                const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / std::max(1e-9, dx * dx + dy * dy), 0.0, 1.0);
                return Soft(std::hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2);
            },
            std::min(x0, x1) - width, std::min(y0, y1) - width, std::max(x0, x1) + width, std::max(y0, y1) + width,
            colour, colour};
}

// A star of `points` tips whose outline runs straight between the tips and
// the notches.
Shape StarOf(double cx, double cy, double outer, double inner, int points, Colour upper, Colour lower)
{
    return {[=](double x, double y) {
                const double sector = 2 * kPi / points;
                double a = std::fmod(std::atan2(x - cx, cy - y) + 2 * kPi, sector) / sector;  // 0 at a tip
                a = std::fabs(a - 0.5) * 2;                                                   // 1 at a tip, 0 at a notch
                return Soft(std::hypot(x - cx, y - cy) - (inner + (outer - inner) * a * a));
            },
            cx - outer, cy - outer, cx + outer, cy + outer, upper, lower};
}

// A disc with a disc bitten out of it, offset by (dx, dy).
Shape Crescent(double cx, double cy, double r, double dx, double dy, Colour upper, Colour lower)
{
    return {[=](double x, double y) {
                const double body = Soft(std::hypot(x - cx, y - cy) - r);
                const double bite = Soft(std::hypot(x - cx - dx, y - cy - dy) - r);
                return std::min(body, 1.0 - bite);
            },
            cx - r, cy - r, cx + r, cy + r, upper, lower};
}

// A triangle by its corners (any winding).
Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy, Colour upper, Colour lower)
{
    return {[=](double x, double y) {
                // Distances to the three sides, positive inside whichever way the corners run.
                const double winding = ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) > 0 ? 1.0 : -1.0;
                auto side = [&](double px, double py, double qx, double qy) {
                    return winding * ((qx - px) * (y - py) - (qy - py) * (x - px)) / std::hypot(qx - px, qy - py);
                };
                const double s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
                return Soft(-std::min({s1, s2, s3}));
            },
            std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy}), upper, lower};
}

void Draw(Picture& picture, const std::vector<Shape>& shapes)
{
    for (const Shape& s : shapes) {
        const int x0 = std::max(0, int(std::floor(s.left)) - 1), x1 = std::min(picture.width, int(std::ceil(s.right)) + 1);
        const int y0 = std::max(0, int(std::floor(s.top)) - 1), y1 = std::min(picture.height, int(std::ceil(s.bottom)) + 1);
        const double span = std::max(1.0, s.bottom - s.top);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double coverage = s.cover(x + 0.5, y + 0.5);
                if (coverage > 0.0)
                    Blend(picture.At(x, y), Mix(s.upper, s.lower, (y + 0.5 - s.top) / span), coverage);
            }
    }
}

Picture Make(int width, int height, const std::vector<Shape>& shapes)
{
    Picture picture(width, height);
    Draw(picture, shapes);
    return picture;
}

// A full-screen picture shaded from `upper` to `lower`, with shapes on it.
Picture Scene(Colour upper, Colour lower, const std::vector<Shape>& shapes)
{
    return Make(kScreenWidth, kScreenHeight,
                [&] {
                    std::vector<Shape> all = {Block(0, 0, kScreenWidth, kScreenHeight, 0, upper, lower)};
                    all.insert(all.end(), shapes.begin(), shapes.end());
                    return all;
                }());
}

Colour Lighter(Colour c, int by)
{
    return {uint8_t(std::min(255, c.r + by)), uint8_t(std::min(255, c.g + by)), uint8_t(std::min(255, c.b + by)), c.a};
}

Colour Darker(Colour c, int by)
{
    return {uint8_t(std::max(0, c.r - by)), uint8_t(std::max(0, c.g - by)), uint8_t(std::max(0, c.b - by)), c.a};
}

// The hover picture of a room object: lighter, with a pale rim where its
// outline is near (the object's picture leaves room for it).
Picture Highlighted(const Picture& plain)
{
    return Highlight(plain, {3, false, {255, 236, 170, 255}, 0.8, {40, 40, 40}});
}

// A thin object's whole picture is its hit area (see FillHitArea).
bool SaveObject(const std::string& folder, const std::string& name, const Picture& picture, bool thin = false)
{
    Picture shown = picture;
    if (thin)
        FillHitArea(shown);
    return shown.Save(folder + name + ".png") && Highlighted(picture).Save(folder + name + "_over.png");
}

const Colour kInk{28, 24, 30, 255};
const Colour kBrass{214, 170, 72, 255}, kBrassDark{140, 100, 34, 255};
const Colour kStone{120, 112, 100, 255}, kStoneDark{78, 70, 62, 255};
const Colour kWood{140, 92, 52, 255}, kWoodDark{88, 54, 28, 255};
const Colour kNight{16, 22, 54, 255}, kNightDeep{6, 8, 26, 255};
const Colour kStarLight{255, 244, 200, 255}, kStarGold{250, 196, 80, 255};
const Colour kHemp{196, 164, 108, 255}, kHempDark{140, 110, 64, 255};
const Colour kWarn{210, 70, 56, 255}, kWarnDark{140, 34, 30, 255};
const Colour kIron{110, 114, 120, 255}, kGlass{180, 220, 240, 255};

// ---- circle of destiny ----

// The four faces in the order of their colours; each has two halves, the
// sun (half 1) and the moon (half 2), drawn in the face's colour.
struct Face {
    const char* file;
    Colour colour;
};
const Face kFaces[4] = {{"angry", {206, 66, 52, 255}}, {"shaman", {70, 166, 96, 255}},
                        {"sleep", {78, 118, 210, 255}}, {"loud", {228, 176, 52, 255}}};

// The sign of a half: glyph g is face g / 2, half g % 2 + 1.
std::vector<Shape> Glyph(int glyph, double cx, double cy, double size)
{
    const Colour c = kFaces[glyph / 2].colour;
    if (glyph % 2 == 0) {
        std::vector<Shape> sun = {Disc(cx, cy, size * 0.42, Lighter(c, 40), c)};
        for (int ray = 0; ray < 8; ++ray) {
            const double a = ray * kPi / 4;
            sun.push_back(Stroke(cx + std::sin(a) * size * 0.55, cy - std::cos(a) * size * 0.55, cx + std::sin(a) * size * 0.8,
                                 cy - std::cos(a) * size * 0.8, size * 0.12, c));
        }
        return sun;
    }
    return {Crescent(cx, cy, size * 0.7, size * 0.36, -size * 0.2, Lighter(c, 40), c)};
}

// The order of the glyphs around each circle. Word i of a circle's code is
// the glyph i here; the settings list the halves in these orders.
constexpr int kCircle1Glyphs[8] = {0, 5, 2, 7, 4, 1, 6, 3};
constexpr int kCircle2Glyphs[8] = {3, 0, 6, 1, 5, 7, 2, 4};

// A circle turned clockwise by i steps shows word i under the marker at the
// top, so word i is drawn i steps counter-clockwise from the top.
Picture Circle(int size, double inner, double outer, double glyphRadius, const int (&glyphs)[8], Colour face)
{
    const double c = size / 2.0;
    std::vector<Shape> shapes = {inner > 0 ? Ring(c, c, inner, outer, Lighter(face, 30), face)
                                           : Disc(c, c, outer, Lighter(face, 30), face),
                                 Ring(c, c, outer - 6, outer, kBrass, kBrassDark)};
    if (inner > 0)
        shapes.push_back(Ring(c, c, inner, inner + 5, kBrass, kBrassDark));
    for (int i = 0; i < 8; ++i) {
        const double a = -i * kPi / 4;
        const double gx = c + std::sin(a) * glyphRadius, gy = c - std::cos(a) * glyphRadius;
        shapes.push_back(Disc(gx, gy, 30, Darker(face, 30), Darker(face, 50)));
        for (const Shape& s : Glyph(glyphs[i], gx, gy, 40))
            shapes.push_back(s);
        const double sa = a + kPi / 8;
        shapes.push_back(Stroke(c + std::sin(sa) * (glyphRadius - 34), c - std::cos(sa) * (glyphRadius - 34),
                                c + std::sin(sa) * (glyphRadius + 34), c - std::cos(sa) * (glyphRadius + 34), 3, kBrassDark));
    }
    return Make(size, size, shapes);
}

// A face: a disc in its colour with features of its mood; pressed, it wears
// a golden rim and is lighter.
Picture FacePicture(int face, bool pressed)
{
    const Colour c = pressed ? Lighter(kFaces[face].colour, 50) : kFaces[face].colour;
    std::vector<Shape> s = {Disc(60, 60, 56, pressed ? kStarLight : kStone, pressed ? kStarGold : kStoneDark),
                            Disc(60, 60, 48, Lighter(c, 20), Darker(c, 30))};
    switch (face) {
    case 0:  // angry: slanted brows and a frown
        s.push_back(Stroke(30, 36, 52, 46, 6, kInk));
        s.push_back(Stroke(90, 36, 68, 46, 6, kInk));
        s.push_back(Disc(42, 54, 5, kInk, kInk));
        s.push_back(Disc(78, 54, 5, kInk, kInk));
        s.push_back(Stroke(38, 86, 60, 76, 6, kInk));
        s.push_back(Stroke(60, 76, 82, 86, 6, kInk));
        break;
    case 1:  // shaman: painted stripes and calm eyes
        s.push_back(Stroke(28, 66, 48, 66, 4, kStarLight));
        s.push_back(Stroke(72, 66, 92, 66, 4, kStarLight));
        s.push_back(Oval(42, 50, 8, 5, kInk, kInk));
        s.push_back(Oval(78, 50, 8, 5, kInk, kInk));
        s.push_back(Stroke(46, 84, 74, 84, 5, kInk));
        break;
    case 2:  // sleep: closed eyes and a small round mouth
        s.push_back(Stroke(32, 52, 50, 56, 5, kInk));
        s.push_back(Stroke(70, 56, 88, 52, 5, kInk));
        s.push_back(Ring(60, 82, 4, 8, kInk, kInk));
        break;
    default:  // loud: wide eyes and a wide open mouth
        s.push_back(Ring(42, 48, 4, 9, kInk, kInk));
        s.push_back(Ring(78, 48, 4, 9, kInk, kInk));
        s.push_back(Oval(60, 82, 20, 13, kInk, kInk));
        break;
    }
    return Make(120, 120, s);
}

// A half: a stone button carrying its sign; pressed, the stone glows.
Picture HalfPicture(int glyph, bool pressed)
{
    std::vector<Shape> s = {Disc(32, 32, 30, pressed ? kStarLight : kStone, pressed ? kStarGold : kStoneDark),
                            Disc(32, 32, 24, Darker(kNight, 0), kNightDeep)};
    for (const Shape& g : Glyph(glyph, 32, 32, 30))
        s.push_back(g);
    return Make(64, 64, s);
}

bool SaveCircleOfDestiny(const std::string& folder)
{
    const Colour violet{54, 40, 76, 255}, violetDeep{24, 18, 40, 255};
    const std::vector<Shape> carving = {
        Ring(512, 330, 244, 252, kBrassDark, kBrassDark),
        Triangle(496, 64, 528, 64, 512, 88, kBrass, kBrassDark),  // the marker over both circles
        Block(372, 598, 652, 632, 16, kInk, kNightDeep),          // the slider's groove
        Stroke(150, 300, 150, 380, 4, kBrassDark), Stroke(874, 300, 874, 380, 4, kBrassDark),
    };
    Picture slider = Make(260, 36, {Block(0, 0, 260, 36, 16, kBrass, kBrassDark), Block(8, 6, 252, 30, 12, violet, violetDeep),
                                    Oval(130, 18, 22, 11, kStarLight, kStarGold), Disc(130, 18, 6, kInk, kInk)});
    if (!Scene(violet, violetDeep, carving).Save(folder + "background.png") ||
        !Circle(480, 150, 236, 193, kCircle1Glyphs, {96, 70, 110, 255}).Save(folder + "circle_1.png") ||
        !Circle(290, 0, 140, 95, kCircle2Glyphs, {76, 58, 96, 255}).Save(folder + "circle_2.png") ||
        !slider.Save(folder + "slider.png"))
        return false;
    for (int face = 0; face < 4; ++face) {
        const std::string name = kFaces[face].file;
        if (!FacePicture(face, false).Save(folder + name + ".png") || !FacePicture(face, true).Save(folder + name + "_press.png"))
            return false;
        for (int half = 1; half <= 2; ++half) {
            const int glyph = face * 2 + half - 1;
            const std::string file = folder + name + "_half_" + std::to_string(half);
            if (!HalfPicture(glyph, false).Save(file + ".png") || !HalfPicture(glyph, true).Save(file + "_press.png"))
                return false;
        }
    }
    return true;
}

// ---- above the marsh ----

// The six symbols of the cards, on parchment.
Picture Card(int symbol)
{
    const Colour parchment{236, 222, 186, 255}, parchmentDark{206, 186, 140, 255};
    const Colour green{72, 140, 64, 255}, pink{226, 120, 160, 255}, reed{120, 100, 50, 255}, teal{60, 150, 160, 255};
    std::vector<Shape> s = {Block(0, 0, 120, 160, 10, kWoodDark, kWoodDark), Block(5, 5, 115, 155, 7, parchment, parchmentDark)};
    switch (symbol) {
    case 1:  // a frog
        s.push_back(Oval(60, 90, 34, 26, Lighter(green, 30), green));
        s.push_back(Disc(44, 64, 10, Lighter(green, 30), green));
        s.push_back(Disc(76, 64, 10, Lighter(green, 30), green));
        s.push_back(Disc(44, 64, 4, kInk, kInk));
        s.push_back(Disc(76, 64, 4, kInk, kInk));
        break;
    case 2:  // a water lily
        s.push_back(Oval(60, 110, 40, 12, green, Darker(green, 30)));
        s.push_back(StarOf(60, 80, 34, 12, 6, Lighter(pink, 30), pink));
        s.push_back(Disc(60, 80, 8, kStarGold, kStarGold));
        break;
    case 3:  // reeds
        for (int i = 0; i < 3; ++i) {
            s.push_back(Stroke(40 + i * 20, 130, 44 + i * 18, 40, 5, reed));
            s.push_back(Oval(44 + i * 18, 50, 6, 16, kWood, kWoodDark));
        }
        break;
    case 4:  // a dragonfly
        s.push_back(Oval(40, 68, 22, 9, Lighter(teal, 60), teal));
        s.push_back(Oval(80, 68, 22, 9, Lighter(teal, 60), teal));
        s.push_back(Oval(42, 88, 18, 8, Lighter(teal, 60), teal));
        s.push_back(Oval(78, 88, 18, 8, Lighter(teal, 60), teal));
        s.push_back(Stroke(60, 50, 60, 130, 8, kInk));
        break;
    case 5:  // the moon
        s.push_back(Crescent(60, 80, 36, 18, -10, kStarLight, kStarGold));
        break;
    default:  // a fish
        s.push_back(Oval(56, 80, 32, 16, Lighter(teal, 30), Darker(teal, 20)));
        s.push_back(Triangle(84, 80, 106, 62, 106, 98, teal, Darker(teal, 20)));
        s.push_back(Disc(40, 76, 4, kInk, kInk));
        break;
    }
    return Make(120, 160, s);
}

bool SaveAboveTheMarsh(const std::string& folder)
{
    const Colour sky{54, 74, 86, 255}, water{20, 44, 40, 255};
    std::vector<Shape> marsh = {Block(0, 430, kScreenWidth, kScreenHeight, 0, {34, 64, 58, 255}, water)};
    for (int i = 0; i < 22; ++i) {
        const double x = 20 + i * 47.0;
        marsh.push_back(Stroke(x, kScreenHeight, x + (i % 3 - 1) * 14, 380 + (i * 37) % 90, 4, {60, 84, 46, 255}));
    }
    std::vector<Shape> back = {Block(0, 0, 120, 160, 10, kWoodDark, kWoodDark), Block(5, 5, 115, 155, 7, {60, 96, 70, 255}, {34, 60, 44, 255})};
    for (int i = 0; i < 4; ++i)
        back.push_back(Ring(60, 80, 10 + i * 14, 14 + i * 14, {120, 160, 110, 255}, {90, 130, 84, 255}));
    if (!Scene(sky, {26, 40, 46, 255}, marsh).Save(folder + "background.png") || !Make(120, 160, back).Save(folder + "back.png"))
        return false;
    for (int symbol = 1; symbol <= 6; ++symbol)
        if (!Card(symbol).Save(folder + "card_0" + std::to_string(symbol) + ".png"))
            return false;
    return true;
}

// ---- Inca math ----

constexpr int kDigitSide = 72;

// A value 1..13 in dots (ones) and bars (fives), gold on a stone; 0 is the
// bare stone.
std::vector<Shape> DigitShapes(int value, double top)
{
    const Colour gold = kStarGold, goldDark = kBrassDark;
    std::vector<Shape> s = {Block(2, top + 2, kDigitSide - 2, top + kDigitSide - 2, 8, kStone, kStoneDark)};
    const int bars = value / 5, dots = value % 5;
    double y = top + kDigitSide - 16;
    for (int b = 0; b < bars; ++b, y -= 14)
        s.push_back(Block(12, y - 4, kDigitSide - 12, y + 4, 3, gold, goldDark));
    for (int d = 0; d < dots; ++d) {
        const double x = kDigitSide / 2.0 + (d - (dots - 1) / 2.0) * 13;
        s.push_back(Disc(x, y, 5, gold, goldDark));
    }
    return s;
}

Picture Arrow(bool right, bool pressed)
{
    const Colour face = pressed ? kStarGold : kBrass, faceDark = pressed ? kBrass : kBrassDark;
    const double tip = right ? 76 : 4, base = right ? 30 : 50;
    return Make(80, 60, {Block(right ? 4 : 36, 20, right ? 44 : 76, 40, 4, face, faceDark),
                         Triangle(tip, 30, base, 4, base, 56, face, faceDark)});
}

// The stone of an addition (stage 0) or subtraction stage: a gem in its
// colour with the stage's sign.
Picture StageStone(Colour gem, int stage)
{
    std::vector<Shape> s = {Disc(30, 30, 28, kStone, kStoneDark), Disc(30, 30, 22, Lighter(gem, 40), gem)};
    if (stage == 0) {
        s.push_back(Stroke(18, 30, 42, 30, 6, kInk));
        s.push_back(Stroke(30, 18, 30, 42, 6, kInk));
    } else {
        s.push_back(Stroke(18, 30, 42, 30, 6, kInk));
    }
    return Make(60, 60, s);
}

// The stone of the multiplication stage is a plain multiplication sign cut
// in stone, its gem set where the strokes cross: a cross on a round gem
// reads as a close button, a red cross as a mistake.
Picture MultiplicationStone(Colour gem)
{
    const auto bar = [](double fromX, double toX, double width, Colour upper, Colour lower) {
        Shape bar = Stroke(fromX, 13, toX, 47, width, upper);
        bar.lower = lower;
        return bar;
    };
    return Make(60, 60, {bar(13, 47, 14, kStoneDark, kInk), bar(47, 13, 14, kStoneDark, kInk),
                         bar(13, 47, 10, kStone, kStoneDark), bar(47, 13, 10, kStone, kStoneDark),
                         Disc(30, 30, 7, Lighter(gem, 40), gem)});
}

bool SaveIncaMath(const std::string& folder)
{
    // The wall lies over the number lines; only their windows are open.
    Picture wall = Scene({150, 118, 80, 255}, {96, 72, 46, 255},
                         {Block(80, 140, 460, 260, 12, kStoneDark, kStoneDark), Block(560, 140, 940, 260, 12, kStoneDark, kStoneDark),
                          Block(240, 370, 800, 490, 12, kStoneDark, kStoneDark), Stroke(300, 190, 330, 190, 5, kInk),
                          Stroke(300, 210, 330, 210, 5, kInk), Stroke(800, 190, 830, 190, 5, kInk),
                          Stroke(800, 210, 830, 210, 5, kInk), Stroke(450, 420, 480, 420, 5, kInk),
                          Stroke(450, 440, 480, 440, 5, kInk)});
    for (int line = 0; line < 3; ++line) {
        const int cx = 560 + line * 90, cy = 430;
        for (int y = cy - kDigitSide / 2 + 2; y < cy + kDigitSide / 2 - 2; ++y)
            for (int x = cx - kDigitSide / 2 + 2; x < cx + kDigitSide / 2 - 2; ++x)
                wall.At(x, y)[3] = 0;
    }
    // The strip of a number line: row 0 bare, then the values 13 down to 1.
    std::vector<Shape> strip;
    for (int row = 0; row < 14; ++row)
        for (const Shape& s : DigitShapes(row == 0 ? 0 : 14 - row, row * kDigitSide))
            strip.push_back(s);
    if (!wall.Save(folder + "wall.png") || !Make(kDigitSide, 14 * kDigitSide, strip).Save(folder + "line.png") ||
        !Make(kDigitSide, kDigitSide, DigitShapes(0, 0)).Save(folder + "slot.png") ||
        !Arrow(false, false).Save(folder + "left.png") || !Arrow(false, true).Save(folder + "left_pressed.png") ||
        !Arrow(true, false).Save(folder + "right.png") || !Arrow(true, true).Save(folder + "right_pressed.png") ||
        !StageStone({70, 170, 90, 255}, 0).Save(folder + "stone_green.png") ||
        !StageStone({230, 180, 50, 255}, 1).Save(folder + "stone_gold.png") ||
        !MultiplicationStone({200, 60, 50, 255}).Save(folder + "stone_red.png"))
        return false;
    for (int value = 1; value <= 13; ++value)
        if (!Make(kDigitSide, kDigitSide, DigitShapes(value, 0)).Save(folder + "digit_" + std::to_string(value) + ".png"))
            return false;
    return true;
}

// ---- knots ----

bool SaveKnots(const std::string& folder)
{
    std::vector<Shape> board;
    for (int i = 0; i < 12; ++i)
        board.push_back(Stroke(0, 40 + i * 64.0, kScreenWidth, 40 + i * 64.0, 2, {70, 46, 26, 255}));
    auto knot = [](Colour c, Colour dark) {
        return Make(40, 40, {Disc(20, 20, 18, c, dark), Ring(20, 20, 7, 11, dark, dark), Disc(20, 20, 4, Lighter(c, 30), c)});
    };
    // A rope hangs from its top: a twisted strip, drawn down to its length.
    auto rope = [](Colour c, Colour dark) {
        Picture strip(12, 900);
        strip.Paint([&](double x, double y, uint8_t* out) {
            const double twist = std::fmod(y + x * 1.5, 12.0) < 6.0 ? 0.0 : 1.0;
            Put(out, Mix(c, dark, twist * 0.6 + std::fabs(x - 6) / 10), Edge(6.0 - std::fabs(x - 6)));
            return true;
        });
        return strip;
    };
    return Scene(kWood, kWoodDark, board).Save(folder + "background.png") &&
           knot(kBrass, kBrassDark).Save(folder + "knot.png") && knot(kWarn, kWarnDark).Save(folder + "knot_cross.png") &&
           rope(kHemp, kHempDark).Save(folder + "rope.png") && rope(kWarn, kWarnDark).Save(folder + "rope_cross.png");
}

// ---- night canyon ----

// The places of the constellation, big stars then small ones; the map gives
// the stars these positions.
struct Place {
    double x, y;
    bool big;
};
const Place kPlaces[] = {{800, 110, true},  {940, 150, true},  {850, 300, true},  {960, 390, true},  {880, 70, false},
                         {770, 220, false}, {905, 235, false}, {990, 280, false}, {800, 400, false}};
// The constellation's lines, by place index.
const int kLines[][2] = {{4, 0}, {0, 5}, {5, 2}, {2, 6}, {6, 1}, {1, 4}, {6, 7}, {7, 3}, {2, 8}};

bool SaveNightCanyon(const std::string& folder)
{
    const Colour cliff{40, 30, 36, 255}, cliffDark{16, 12, 16, 255};
    std::vector<Shape> sky;
    for (int i = 0; i < 60; ++i)
        sky.push_back(Disc((i * 211) % kScreenWidth, (i * 97) % 420, 1.2, {200, 210, 255, 160}, {200, 210, 255, 160}));
    for (const Place& p : kPlaces)
        sky.push_back(Ring(p.x, p.y, p.big ? 20 : 12, p.big ? 23 : 15, {150, 170, 230, 150}, {150, 170, 230, 150}));
    sky.push_back(Triangle(0, 420, 300, 440, 0, kScreenHeight, cliff, cliffDark));
    sky.push_back(Block(0, 430, 300, kScreenHeight, 0, cliff, cliffDark));
    sky.push_back(Triangle(kScreenWidth, 410, 724, 440, kScreenWidth, kScreenHeight, cliff, cliffDark));
    sky.push_back(Block(724, 430, kScreenWidth, kScreenHeight, 0, cliff, cliffDark));

    std::vector<Shape> bridge = {Block(0, 14, 460, 26, 4, kWood, kWoodDark), Stroke(4, 4, 456, 4, 3, kHempDark)};
    for (int x = 10; x < 460; x += 24)
        bridge.push_back(Block(x, 20, x + 16, 46, 2, kWood, kWoodDark));
    std::vector<Shape> lines;
    for (const auto& l : kLines)
        lines.push_back(Stroke(kPlaces[l[0]].x - 740, kPlaces[l[0]].y - 40, kPlaces[l[1]].x - 740, kPlaces[l[1]].y - 40, 3,
                               {190, 210, 255, 200}));
    return Scene(kNight, kNightDeep, sky).Save(folder + "background.png") &&
           Make(150, 150, {Disc(75, 75, 70, {250, 246, 220, 255}, {220, 214, 180, 255}), Disc(50, 60, 12, {214, 208, 176, 255}, {200, 194, 160, 255}),
                           Disc(95, 100, 16, {214, 208, 176, 255}, {200, 194, 160, 255})})
               .Save(folder + "moon.png") &&
           Make(48, 48, {StarOf(24, 24, 22, 9, 5, kStarLight, kStarGold)}).Save(folder + "big_star.png") &&
           Make(30, 30, {StarOf(15, 15, 13, 5, 5, kStarLight, kStarGold)}).Save(folder + "small_star.png") &&
           Make(460, 50, bridge).Save(folder + "bridge.png") && Make(280, 400, lines).Save(folder + "complete.png");
}

// ---- the observatory and the way up ----

bool SaveObservatory(const std::string& belfry, const std::string& folder)
{
    const Colour dome{36, 42, 78, 255}, domeDeep{18, 20, 44, 255};
    std::vector<Shape> room = {Block(0, 560, kScreenWidth, kScreenHeight, 0, kWood, kWoodDark),
                               Block(440, 0, 584, 560, 0, kNightDeep, kNight)};  // the dome's open slit
    for (int i = 0; i < 14; ++i)
        room.push_back(Disc(452 + (i * 53) % 120, 20 + (i * 71) % 500, 1.5, kStarLight, kStarLight));
    for (int lamp = 0; lamp < 5; ++lamp)
        room.push_back(Disc(200 + lamp * 156.0, 140, 14, kStoneDark, kInk));  // the five unlit lamps

    const Picture lit = Make(36, 36, {Disc(18, 18, 16, {255, 240, 190, 255}, kStarGold), Disc(18, 18, 8, {255, 255, 240, 255}, kStarLight)});
    const Picture dial = Make(126, 126, {Disc(63, 63, 58, kBrass, kBrassDark), Ring(63, 63, 30, 50, {96, 70, 110, 255}, {60, 44, 76, 255}),
                                         Disc(63, 63, 26, {76, 58, 96, 255}, {50, 38, 66, 255}), Triangle(56, 2, 70, 2, 63, 14, kInk, kInk)});
    std::vector<Shape> box = {Block(3, 20, 113, 73, 4, kWood, kWoodDark)};
    for (int i = 0; i < 4; ++i)
        box.push_back(Block(14 + i * 22, 4 + (i % 2) * 6, 44 + i * 22, 44, 4, {236, 222, 186, 255}, {206, 186, 140, 255}));
    const Picture cards = Make(116, 76, box);
    std::vector<Shape> slab = {Block(3, 3, 113, 143, 10, kStone, kStoneDark)};
    for (int i = 0; i < 3; ++i)
        slab.push_back(Disc(30 + i * 28, 40, 6, kStarGold, kBrassDark));
    slab.push_back(Block(24, 70, 92, 78, 3, kStarGold, kBrassDark));
    slab.push_back(Block(24, 96, 92, 104, 3, kStarGold, kBrassDark));
    const Picture tablet = Make(116, 146, slab);
    // The ropes' ring is open in its middle, where a player clicks: hit
    // over the whole picture like the other thin objects.
    const Picture ropes = Make(126, 126, {Stroke(63, 6, 63, 30, 6, kIron), Ring(63, 70, 26, 40, kHemp, kHempDark),
                                          Stroke(30, 50, 96, 100, 8, kHempDark), Stroke(30, 100, 96, 50, 8, kHemp),
                                          Disc(40, 60, 8, kBrass, kBrassDark), Disc(86, 60, 8, kBrass, kBrassDark)});
    const Picture telescope = Make(166, 206, {Stroke(30, 170, 140, 40, 26, kBrass), Stroke(120, 60, 150, 26, 34, kBrassDark),
                                              Stroke(80, 110, 40, 200, 6, kWoodDark), Stroke(80, 110, 120, 200, 6, kWoodDark),
                                              Stroke(80, 110, 80, 200, 6, kWoodDark), Disc(152, 24, 12, kGlass, kGlass)});
    const Picture stairs = Make(146, 56, {Block(3, 3, 143, 53, 4, kWood, kWoodDark), Stroke(10, 20, 136, 20, 2, kWoodDark),
                                          Stroke(10, 36, 136, 36, 2, kWoodDark), Disc(73, 28, 8, kBrass, kBrassDark)});
    std::vector<Shape> ladder = {Stroke(8, 0, 8, 280, 8, kBrassDark), Stroke(56, 0, 56, 280, 8, kBrassDark)};
    for (int y = 20; y < 280; y += 40)
        ladder.push_back(Stroke(8, y, 56, y, 6, kBrass));
    return Scene(dome, domeDeep, room).Save(folder + "background.png") && lit.Save(folder + "lamp_lit.png") &&
           SaveObject(folder, "dial", dial) && SaveObject(folder, "cards", cards) && SaveObject(folder, "tablet", tablet) &&
           SaveObject(folder, "ropes", ropes, true) && SaveObject(folder, "telescope", telescope) &&
           SaveObject(folder, "stairs", stairs) && SaveObject(belfry, "skyladder", Make(64, 280, ladder), true);
}

}  // namespace

bool MakeSampleGamesObservatory(const std::string& resources)
{
    const std::string games = resources + "/images/games/";
    const std::string destiny = games + "circle_of_destiny/", marsh = games + "above_the_marsh/",
                      inca = games + "inca_math/", knots = games + "knots/", canyon = games + "night_canyon/";
    const std::string observatory = resources + "/images/rooms/observatory/", belfry = resources + "/images/rooms/belfry/";
    for (const std::string& folder : {destiny, marsh, inca, knots, canyon, observatory, belfry})
        std::filesystem::create_directories(folder);
    return SaveCircleOfDestiny(destiny) && SaveAboveTheMarsh(marsh) && SaveIncaMath(inca) && SaveKnots(knots) &&
           SaveNightCanyon(canyon) && SaveObservatory(belfry, observatory);
}
