// The Shrine's pictures: the room behind the Clockwork, its passage, and the
// three games played there. Shapes are circles, ellipses, strokes and boxes
// given by signed distances, so every picture is a few lines and small as a
// PNG. The game maps place these pictures; the places the maps use are noted
// where a picture's size depends on them.
#include "SampleGamesShrine.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// One shape, local to a picture: circle (a, b, r), ellipse (a, b, rx, ry),
// stroke from (a, b) to (c, d) of width w, box (a, b)-(c, d).
struct Mark {
    enum Kind { Circle, Oval, Stroke, Rect } kind;
    double a, b, c, d, w;
    Colour colour;

    double Distance(double x, double y) const
    {
        switch (kind) {
        case Circle:
            return std::hypot(x - a, y - b) - c;
        case Oval:
            return (std::hypot((x - a) / c, (y - b) / d) - 1.0) * std::min(c, d);
        case Stroke: {
            const double dx = c - a, dy = d - b;
            const double t = std::clamp(((x - a) * dx + (y - b) * dy) / std::max(1e-9, dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(x - (a + t * dx), y - (b + t * dy)) - w / 2;
        }
        case Rect:
            return std::max(std::max(a - x, x - c), std::max(b - y, y - d));
        }
        return 1.0;
    }
};

Mark Dot(double x, double y, double r, Colour c) { return {Mark::Circle, x, y, r, 0, 0, c}; }
Mark Egg(double x, double y, double rx, double ry, Colour c) { return {Mark::Oval, x, y, rx, ry, 0, c}; }
Mark Bar(double x0, double y0, double x1, double y1, double w, Colour c) { return {Mark::Stroke, x0, y0, x1, y1, w, c}; }
Mark Block(double x0, double y0, double x1, double y1, Colour c) { return {Mark::Rect, x0, y0, x1, y1, 0, c}; }

// A gold circlet across a forehead: a band curving down towards the temples
// from (cx, y) over halfWidth to either side, a red stone set in its middle.
std::vector<Mark> Circlet(double cx, double y, double halfWidth, double sag, double width, Colour gold)
{
    std::vector<Mark> marks;
    constexpr int kSegments = 8;
    auto at = [&](int i) {
        const double u = 2.0 * i / kSegments - 1.0;
        return std::pair<double, double>{cx + u * halfWidth, y + sag * u * u};
    };
    for (int i = 0; i < kSegments; ++i) {
        const auto [x0, y0] = at(i);
        const auto [x1, y1] = at(i + 1);
        marks.push_back(Bar(x0, y0, x1, y1, width, gold));
    }
    marks.push_back(Dot(cx, y, width * 0.95, gold));
    marks.push_back(Dot(cx, y, width * 0.65, {170, 40, 36, 255}));
    return marks;
}

// Draws the marks in order, offset by (dx, dy) and scaled by `scale`.
void Stamp(Picture& picture, const std::vector<Mark>& marks, double dx = 0, double dy = 0, double scale = 1)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const double px = (x + 0.5 - dx) / scale, py = (y + 0.5 - dy) / scale;
            for (const Mark& mark : marks)
                Blend(picture.At(x, y), mark.colour, 0.5 - mark.Distance(px, py) * scale);
        }
}

// The same picture a little brighter, with a warm rim where it is opaque:
// the hover picture of a room object.
Picture Brighter(const Picture& plain)
{
    Picture lit = plain;
    for (int y = 0; y < lit.height; ++y)
        for (int x = 0; x < lit.width; ++x) {
            uint8_t* p = lit.At(x, y);
            p[0] = uint8_t(std::min(255, p[0] + 46));
            p[1] = uint8_t(std::min(255, p[1] + 38));
            p[2] = uint8_t(std::min(255, p[2] + 20));
        }
    return lit;
}

// A round glow fading from the middle out, in `colour`.
Picture Glow(int side, Colour colour, double power)
{
    Picture glow(side, side);
    glow.Paint([&](double x, double y, uint8_t* out) {
        const double r = std::hypot(x - side / 2.0, y - side / 2.0) / (side / 2.0);
        if (r >= 1.0)
            return false;
        Put(out, colour, uint8_t(255.0 * std::pow(1.0 - r, power) + 0.5));
        return true;
    });
    return glow;
}

Picture Make(int width, int height, const std::vector<Mark>& marks)
{
    Picture picture(width, height);
    Stamp(picture, marks);
    return picture;
}

bool SaveWithHover(const Picture& plain, const std::string& path)
{
    return plain.Save(path + ".png") && Brighter(plain).Save(path + "_over.png");
}

const Colour kStone{150, 140, 120, 255}, kStoneDark{92, 84, 72, 255}, kStoneLight{196, 186, 160, 255};
const Colour kNight{24, 30, 52, 255}, kWater{40, 78, 112, 255};
const Colour kGold{255, 214, 110, 255}, kInk{34, 28, 26, 255}, kBeam{255, 244, 200, 255};

// ---- the room and its passage ----

bool MakeRoom(const std::string& resources)
{
    const std::string folder = resources + "/images/rooms/shrine/";
    std::filesystem::create_directories(folder);
    Picture room(1024, 768);
    room.Paint([](double x, double y, uint8_t* out) {
        // Stone blocks above the floor line, flags below; a warm light from the middle.
        const bool wall = y < 520;
        const int row = int(y) / (wall ? 64 : 48);
        const double shift = (row % 2) * (wall ? 64 : 80);
        const bool joint = wall ? (int(y) % 64 < 3 || int(x + shift) % 128 < 3) : (int(y) % 48 < 2 || int(x + shift) % 160 < 2);
        const double warmth = std::max(0.0, 1.0 - std::hypot(x - 512, y - 330) / 700.0);
        Colour c = Mix(wall ? Colour{70, 62, 56, 255} : Colour{84, 72, 60, 255}, {170, 130, 80, 255}, warmth * 0.6);
        if (joint)
            c = Mix(c, {0, 0, 0, 255}, 0.35);
        Put(out, c, 255);
        return true;
    });
    // Two pillars framing the three games.
    Stamp(room, {Block(132, 60, 178, 520, kStoneDark), Block(846, 60, 892, 520, kStoneDark),
                 Block(120, 40, 190, 70, kStone), Block(834, 40, 904, 70, kStone)});
    if (!room.Save(folder + "background.png"))
        return false;

    // Back to the clockwork: a low arch of dark wood.
    const Picture door = Make(120, 220, {Block(6, 60, 114, 216, kStoneDark), Egg(60, 62, 54, 56, kStoneDark),
                                         Block(16, 70, 104, 216, {60, 40, 28, 255}), Egg(60, 70, 44, 46, {60, 40, 28, 255}),
                                         Dot(88, 150, 6, kGold)});
    // The stone head of the gods, its eyes closed.
    Picture head = Make(180, 210, {Block(40, 170, 140, 206, kStoneDark), Egg(90, 100, 70, 88, kStone),
                                   Bar(50, 84, 76, 84, 5, kInk), Bar(104, 84, 130, 84, 5, kInk),
                                   Bar(90, 96, 90, 128, 8, kStoneDark), Bar(68, 150, 112, 150, 6, kInk)});
    Stamp(head, Circlet(90, 34, 46, 6, 8, kGold));
    // Four jars in a niche.
    std::vector<Mark> niche = {Block(0, 0, 200, 150, kStoneDark), Block(8, 8, 192, 142, {48, 40, 36, 255})};
    const Colour jarColours[] = {{186, 96, 60, 255}, {200, 160, 70, 255}, {90, 110, 150, 255}, {90, 140, 100, 255}};
    for (int i = 0; i < 4; ++i) {
        const double x = 34 + i * 44;
        niche.push_back(Egg(x, 104, 19, 30, jarColours[i]));
        niche.push_back(Block(x - 9, 62, x + 9, 80, jarColours[i]));
    }
    // The lake in a stone basin, a small golden figure in its middle.
    const Picture lake = Make(220, 130, {Egg(110, 70, 106, 56, kStone), Egg(110, 68, 92, 44, kWater),
                                         Egg(110, 60, 8, 20, kGold), Dot(110, 38, 7, kGold)});
    // The passage in the Clockwork: a narrow stone arch with a warm glow behind.
    const Picture passage = Make(90, 160, {Block(4, 40, 86, 158, kStone), Egg(45, 42, 41, 40, kStone),
                                           Block(14, 48, 76, 158, {40, 30, 24, 255}), Egg(45, 50, 31, 32, {40, 30, 24, 255}),
                                           Egg(45, 120, 20, 30, {180, 120, 50, 160})});
    // A small flame in a stone cup: one lights for every round the player solves.
    const Picture flame = Make(24, 40, {Egg(12, 16, 7, 13, {255, 170, 50, 230}), Egg(12, 20, 4, 8, {255, 240, 170, 255}),
                                        Block(4, 30, 20, 39, kStoneLight)});
    return flame.Save(folder + "flame.png") && SaveWithHover(door, folder + "door") && SaveWithHover(head, folder + "head") &&
           SaveWithHover(Make(200, 150, niche), folder + "jars") && SaveWithHover(lake, folder + "lake") &&
           SaveWithHover(passage, folder + "passage");
}

// ---- the gods' head ----

// An animal's figure in a medallion 84 pixels wide; coordinates from its
// centre, about 30 pixels out.
struct Animal {
    const char* file;
    Colour colour;
    std::vector<Mark> (*figure)(Colour);
};

std::vector<Mark> Legs(double x, double y, double spread, int pairs, double length, Colour c)
{
    std::vector<Mark> legs;
    for (int i = 0; i < pairs; ++i) {
        const double ly = y + (i - (pairs - 1) / 2.0) * spread;
        legs.push_back(Bar(x, ly, x - length, ly + 4, 2.5, c));
        legs.push_back(Bar(x, ly, x + length, ly + 4, 2.5, c));
    }
    return legs;
}

std::vector<Mark> Join(std::vector<Mark> a, const std::vector<Mark>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Animal kAnimals[] = {
    {"laddybug", {210, 50, 40, 255}, [](Colour c) {
         return Join(Legs(0, 4, 9, 3, 20, kInk), {Egg(0, 4, 18, 20, c), Dot(0, -18, 8, kInk), Bar(0, -14, 0, 24, 2, kInk),
                                                  Dot(-8, 0, 4, kInk), Dot(8, 10, 4, kInk)});
     }},
    {"mosquito", {150, 150, 160, 255}, [](Colour c) {
         return Join(Legs(0, 6, 6, 3, 26, kInk), {Egg(-12, -10, 14, 6, {220, 230, 240, 200}), Egg(12, -10, 14, 6, {220, 230, 240, 200}),
                                                  Bar(0, -20, 0, 24, 5, c), Bar(0, -20, 0, -30, 1.5, kInk)});
     }},
    {"spider", {60, 50, 70, 255}, [](Colour c) {
         return Join(Legs(0, 2, 6, 4, 28, c), {Dot(0, 8, 13, c), Dot(0, -10, 8, c), Dot(-3, -12, 2, {255, 60, 60, 255}),
                                               Dot(3, -12, 2, {255, 60, 60, 255})});
     }},
    {"butterfly", {230, 140, 40, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(-15, -10, 15, 13, c), Egg(15, -10, 15, 13, c), Egg(-11, 12, 10, 10, c),
                                  Egg(11, 12, 10, 10, c), Bar(0, -18, 0, 22, 5, kInk)};
     }},
    {"beetle", {50, 120, 90, 255}, [](Colour c) {
         return Join(Legs(0, 4, 10, 3, 22, kInk), {Egg(0, 6, 16, 22, c), Dot(0, -20, 7, kInk), Bar(0, -14, 0, 28, 2, kInk)});
     }},
    {"caterpillar", {120, 180, 60, 255}, [](Colour c) {
         std::vector<Mark> body;
         for (int i = 0; i < 5; ++i)
             body.push_back(Dot(-24 + i * 12, 4 * std::sin(i * 1.4), 8, c));
         body.push_back(Dot(27, -2, 3, kInk));
         return body;
     }},
    {"ant", {140, 60, 40, 255}, [](Colour c) {
         return Join(Legs(0, 0, 7, 3, 20, kInk), {Dot(0, -18, 7, c), Dot(0, -2, 6, c), Egg(0, 17, 9, 12, c)});
     }},
    {"mantis", {110, 190, 90, 255}, [](Colour c) {
         return std::vector<Mark>{Bar(0, -10, 0, 26, 6, c),   Bar(-3, -22, 3, -22, 9, c), Bar(0, -8, -14, -20, 3, c),
                                  Bar(0, -8, 14, -20, 3, c),  Bar(0, 10, -18, 26, 2.5, c), Bar(0, 10, 18, 26, 2.5, c)};
     }},
    {"bat", {70, 60, 80, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(-18, 0, 18, 9, c), Egg(18, 0, 18, 9, c), Egg(0, 4, 9, 13, c), Dot(-5, -12, 4, c),
                                  Dot(5, -12, 4, c)};
     }},
    {"ape", {120, 80, 50, 255}, [](Colour c) {
         return std::vector<Mark>{Dot(-22, -2, 7, c), Dot(22, -2, 7, c), Dot(0, 0, 22, c), Egg(0, 8, 14, 11, {210, 170, 130, 255}),
                                  Dot(-7, -6, 3, kInk), Dot(7, -6, 3, kInk)};
     }},
    {"snake", {90, 150, 60, 255}, [](Colour c) {
         std::vector<Mark> body;
         for (int i = 0; i <= 12; ++i)
             body.push_back(Dot(-26 + i * 4.3, 12 * std::sin(i * 0.55), 5.5 - i * 0.15, c));
         body.push_back(Dot(-27, 0, 7, c));
         body.push_back(Dot(-29, -2, 1.6, kInk));
         return body;
     }},
    {"lizzard", {60, 160, 150, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(0, 0, 8, 18, c),        Dot(0, -21, 6, c),         Bar(0, 16, 10, 32, 4, c),
                                  Bar(0, -6, -14, -14, 3, c), Bar(0, -6, 14, -14, 3, c), Bar(0, 10, -14, 18, 3, c),
                                  Bar(0, 10, 14, 18, 3, c)};
     }},
    {"jerboa", {200, 160, 110, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(-2, 6, 12, 14, c), Dot(2, -12, 8, c), Egg(-2, -26, 3, 10, c), Egg(8, -26, 3, 10, c),
                                  Bar(-10, 16, -28, 28, 2, c), Dot(-29, 28, 3, kInk), Dot(5, -13, 1.8, kInk)};
     }},
    {"owl", {150, 110, 70, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(0, 4, 20, 26, c),          Bar(-14, -20, -18, -30, 5, c), Bar(14, -20, 18, -30, 5, c),
                                  Dot(-8, -6, 7, kStoneLight),   Dot(8, -6, 7, kStoneLight),    Dot(-8, -6, 3, kInk),
                                  Dot(8, -6, 3, kInk),           Bar(0, 0, 0, 6, 4, kGold)};
     }},
    {"scorpion", {170, 110, 40, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(0, 10, 9, 14, c),     Bar(0, -2, 0, -16, 5, c),  Bar(0, -16, 8, -26, 4, c),
                                  Bar(8, -26, 14, -20, 3, c), Bar(-6, 18, -20, 26, 4, c), Dot(-22, 27, 5, c),
                                  Bar(6, 18, 20, 26, 4, c),   Dot(22, 27, 5, c)};
     }},
    {"frog", {80, 170, 70, 255}, [](Colour c) {
         return std::vector<Mark>{Egg(0, 6, 22, 15, c),       Dot(-11, -9, 7, c),           Dot(11, -9, 7, c),
                                  Dot(-11, -9, 3, kInk),      Dot(11, -9, 3, kInk),         Bar(-18, 14, -28, 24, 4, c),
                                  Bar(18, 14, 28, 24, 4, c),  Bar(-8, 6, 8, 6, 1.5, kInk)};
     }},
};

// A medallion with the animal; lit, its rim and ground glow gold.
Picture Medallion(const Animal& animal, bool lit)
{
    Picture picture(84, 84);
    const Colour rim = lit ? kGold : kStoneDark;
    const Colour ground = lit ? Colour{250, 226, 160, 255} : kStone;
    Stamp(picture, {Dot(42, 42, 40, rim), Dot(42, 42, 34, ground)});
    Colour figure = animal.colour;
    if (lit)
        figure = Mix(figure, {255, 255, 255, 255}, 0.25);
    Stamp(picture, animal.figure(figure), 42, 42);
    return picture;
}

bool MakeGodsHead(const std::string& resources)
{
    const std::string folder = resources + "/images/games/godshead/";
    std::filesystem::create_directories(folder);
    Picture background(1024, 768);
    background.Paint([](double x, double y, uint8_t* out) {
        const double r = std::hypot(x - 512, y - 330) / 640.0;
        Put(out, Mix({120, 100, 78, 255}, {36, 30, 26, 255}, r), 255);
        return true;
    });
    // The head in the middle of the ring of animals (its map place 512, 330).
    Stamp(background, {Egg(512, 330, 110, 140, kStoneDark), Egg(512, 322, 96, 126, kStone),
                       Egg(470, 290, 22, 9, kInk), Egg(554, 290, 22, 9, kInk), Bar(512, 300, 512, 360, 14, kStoneDark),
                       Egg(512, 400, 40, 12, kInk)});
    Stamp(background, Circlet(512, 228, 64, 8, 11, kGold));
    if (!background.Save(folder + "background.png"))
        return false;
    for (const Animal& animal : kAnimals)
        if (!Medallion(animal, false).Save(folder + animal.file + ".png") ||
            !Medallion(animal, true).Save(folder + animal.file + "_press.png"))
            return false;
    return true;
}

// ---- the jar place ----

bool MakeJarPlace(const std::string& resources)
{
    const std::string folder = resources + "/images/games/jarplace/";
    std::filesystem::create_directories(folder);
    Picture background(1024, 768);
    background.Paint([](double x, double y, uint8_t* out) {
        const bool shelf = (y > 300 && y < 316) || (y > 556 && y < 572);
        Colour c = Mix({64, 52, 44, 255}, {30, 24, 20, 255}, std::hypot(x - 512, y - 384) / 640.0);
        if (shelf)
            c = {110, 80, 52, 255};
        Put(out, c, 255);
        return true;
    });
    if (!background.Save(folder + "background.png"))
        return false;
    // Each jar its own clay and its own light, in map order BR, TR, BL, TL.
    const struct {
        const char* name;
        Colour clay;
    } jars[] = {{"jar_br", {186, 96, 60, 255}}, {"jar_tr", {200, 160, 70, 255}}, {"jar_bl", {90, 110, 150, 255}},
                {"jar_tl", {90, 140, 100, 255}}};
    for (const auto& jar : jars) {
        const Colour dark = Mix(jar.clay, {0, 0, 0, 255}, 0.4);
        const Picture body = Make(130, 170, {Egg(65, 108, 58, 58, dark), Egg(63, 104, 54, 54, jar.clay),
                                             Block(40, 24, 90, 60, jar.clay), Egg(65, 24, 32, 8, dark),
                                             Bar(20, 110, 110, 110, 4, dark)});
        const Picture light = Glow(200, Mix(jar.clay, {255, 255, 230, 255}, 0.6), 1.6);
        if (!body.Save(folder + jar.name + ".png") || !light.Save(folder + jar.name + "_light.png"))
            return false;
    }
    return true;
}

// ---- the goddess lake ----

bool MakeGoddessLake(const std::string& resources)
{
    const std::string folder = resources + "/images/games/goddesslake/";
    std::filesystem::create_directories(folder);
    // The lake round the goddess at (512, 384); the warriors' light points
    // stand on its shore at the corners of 400 x 300 (see the game's map).
    Picture background(1024, 768);
    background.Paint([](double x, double y, uint8_t* out) {
        const double lake = std::hypot((x - 512) / 250.0, (y - 384) / 190.0);
        Colour c = Mix({40, 50, 44, 255}, {18, 22, 26, 255}, y / 768.0);
        if (lake < 1.0)
            c = Mix(kWater, kNight, lake * lake);
        else if (lake < 1.06)
            c = {80, 76, 66, 255};
        Put(out, c, 255);
        return true;
    });
    if (!background.Save(folder + "background.png"))
        return false;
    // A warrior with a raised shield, facing the lake from either side.
    const Colour armour{170, 150, 110, 255}, cloak{120, 40, 40, 255};
    for (const bool facesLeft : {false, true}) {
        const double s = facesLeft ? -1.0 : 1.0;
        const auto x = [s](double dx) { return 24 + s * dx; };
        const Picture warrior = Make(48, 90, {Block(14, 30, 34, 74, cloak),
                                              Dot(24, 18, 10, armour), Bar(x(-8), 10, x(8), 10, 4, kGold),
                                              Bar(x(-6), 74, x(-6), 88, 6, kStoneDark), Bar(x(6), 74, x(6), 88, 6, kStoneDark),
                                              Egg(x(12), 46, 8, 14, kGold)});
        if (!warrior.Save(folder + (facesLeft ? "warrior_left.png" : "warrior_right.png")))
            return false;
    }
    // The light point in a warrior's keeping, the goddess and the beam: the
    // beam runs from its left middle, longer than any reach it needs.
    Picture beam(1100, 10);
    beam.Paint([](double x, double y, uint8_t* out) {
        const double across = 1.0 - std::fabs(y - 5.0) / 5.0;
        Put(out, kBeam, uint8_t(255.0 * across * across * (1.0 - 0.3 * x / 1100.0) + 0.5));
        return true;
    });
    const Picture goddess = Make(40, 56, {Egg(20, 36, 12, 18, kGold), Dot(20, 12, 8, kGold), Egg(20, 54, 16, 3, kStoneLight)});
    return Glow(28, {255, 236, 170, 255}, 0.8).Save(folder + "lightpoint.png") && beam.Save(folder + "lightbeam.png") &&
           goddess.Save(folder + "goddess.png");
}

}  // namespace

bool MakeSampleGamesShrine(const std::string& resources)
{
    return MakeRoom(resources) && MakeGodsHead(resources) && MakeJarPlace(resources) && MakeGoddessLake(resources);
}
