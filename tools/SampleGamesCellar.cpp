// The Cellar under the attic stair and its three games. Every picture is
// painted from distance functions (strokes along polylines, rounded boxes,
// discs), so the files stay small and are made again byte for byte. The
// places below are those of the games' map files: a change here needs the
// same change there.
#include "SampleGamesCellar.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct Point {
    double x, y;
};
using Path = std::vector<Point>;

double SegmentDistance(double x, double y, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

double PathDistance(double x, double y, const Path& path)
{
    double nearest = 1e9;
    for (size_t k = 1; k < path.size(); ++k)
        nearest = std::min(nearest, SegmentDistance(x, y, path[k - 1], path[k]));
    return nearest;
}

// Signed distance to a box centred on (cx, cy) with half sizes and corner radius.
double BoxDistance(double x, double y, double cx, double cy, double hx, double hy, double radius)
{
    const double qx = std::fabs(x - cx) - (hx - radius), qy = std::fabs(y - cy) - (hy - radius);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// A layer of paint over the whole picture: `shade` gives, per pixel centre,
// the signed distance to the shape (negative inside) and its colour.
void Layer(Picture& picture, const std::function<double(double x, double y, Colour& colour)>& shade)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Colour colour{0, 0, 0, 0};
            const double distance = shade(x + 0.5, y + 0.5, colour);
            if (distance < 0.5)
                Blend(picture.At(x, y), colour, 0.5 - distance);
        }
}

// The hovered look of a room object: lighter, with a warm rim two pixels out.
Picture Lit(const Picture& plain)
{
    return Highlight(plain, {2, false, {255, 200, 96, 220}, 1.0, {48, 40, 28}});
}

// ---- colours
const Colour kStone{92, 88, 84, 255}, kStoneDark{52, 50, 50, 255};
const Colour kMortar{36, 34, 34, 255};
const Colour kWood{128, 84, 48, 255}, kWoodDark{78, 50, 28, 255};
const Colour kSlate{44, 48, 56, 255};
const Colour kFire{255, 168, 48, 255}, kFireCore{255, 236, 160, 255};
const Colour kScreenGreen{24, 64, 44, 255}, kPhosphor{120, 240, 150, 255};
const Colour kMetal{150, 154, 160, 255}, kMetalDark{84, 88, 96, 255};
const Colour kCorridor{200, 40, 40, 255};

// A wall of stone blocks, shaded from top to bottom, above a floor from `floorY`.
Picture StoneWall(int floorY, Colour top, Colour bottom)
{
    Picture wall(kScreenWidth, kScreenHeight);
    wall.Paint([&](double x, double y, uint8_t* out) {
        Colour c = y < floorY ? Mix(top, bottom, y / floorY) : Mix(kWoodDark, kMortar, (y - floorY) / (kScreenHeight - floorY));
        const int row = int(y) / 48;
        const double shift = (row % 2) * 48.0;
        const bool joint = y < floorY && (int(y) % 48 < 3 || int(x + shift) % 96 < 3);
        if (joint)
            c = Mix(c, kMortar, 0.7);
        Put(out, c, 255);
        return true;
    });
    return wall;
}

// ---- the room

struct RoomThing {
    const char* file;
    int width, height;
    std::function<void(Picture&)> paint;
};

std::vector<RoomThing> CellarThings()
{
    return {
        // The slate on its easel, a fire rune on it.
        {"slate.png", 160, 190,
         [](Picture& p) {
             Layer(p, [](double x, double y, Colour& c) {
                 c = kWoodDark;
                 return std::min(SegmentDistance(x, y, {40, 180}, {70, 20}), SegmentDistance(x, y, {120, 180}, {90, 20})) - 5;
             });
             Layer(p, [](double x, double y, Colour& c) {
                 c = Mix(kSlate, kMortar, y / 190);
                 return BoxDistance(x, y, 80, 80, 66, 58, 6);
             });
             Layer(p, [](double x, double y, Colour& c) {
                 c = kFire;
                 return PathDistance(x, y, {{40, 50}, {80, 110}, {120, 50}}) - 4;
             });
         }},
        // The old laptop on a crate.
        {"laptop.png", 190, 150,
         [](Picture& p) {
             Layer(p, [](double x, double y, Colour& c) {
                 c = Mix(kWood, kWoodDark, (y - 80) / 70);
                 return BoxDistance(x, y, 95, 118, 90, 32, 3);
             });
             Layer(p, [](double x, double y, Colour& c) {
                 c = kMetalDark;
                 return BoxDistance(x, y, 95, 46, 62, 42, 5);
             });
             Layer(p, [](double x, double y, Colour& c) {
                 c = Mix(kScreenGreen, kPhosphor, 0.15 + 0.1 * std::sin(y / 3));
                 return BoxDistance(x, y, 95, 44, 52, 32, 2);
             });
             Layer(p, [](double x, double y, Colour& c) {
                 c = kMetal;
                 return BoxDistance(x, y, 95, 86, 76, 8, 3);
             });
         }},
        // The carved panel of the wall with its maze.
        {"panel.png", 170, 190,
         [](Picture& p) {
             Layer(p, [](double x, double y, Colour& c) {
                 c = Mix(kStone, kStoneDark, y / 190);
                 return BoxDistance(x, y, 85, 95, 84, 94, 8);
             });
             Layer(p, [](double x, double y, Colour& c) {
                 c = Mix(kCorridor, kMortar, 0.45);
                 return PathDistance(x, y, {{30, 40}, {140, 40}, {140, 95}, {30, 95}, {30, 150}, {140, 150}}) - 6;
             });
         }},
        // The stair back up to the attic.
        {"stair.png", 150, 330,
         [](Picture& p) {
             Layer(p, [](double x, double y, Colour& c) {
                 c = Mix(kMortar, {16, 14, 14, 255}, y / 330);
                 return BoxDistance(x, y, 75, 165, 74, 164, 10);
             });
             for (int step = 0; step < 6; ++step)
                 Layer(p, [step](double x, double y, Colour& c) {
                     c = Mix(kWood, kWoodDark, 0.2 * step);
                     const double top = 30 + step * 50;
                     return BoxDistance(x, y, 75, top + 12, 62 - step * 4, 12, 3);
                 });
         }},
    };
}

// The attic's low door to the cellar stair.
RoomThing AtticDoor()
{
    return {"cellar_door.png", 70, 150, [](Picture& p) {
                Layer(p, [](double x, double y, Colour& c) {
                    c = Mix(kWood, kWoodDark, y / 150);
                    return BoxDistance(x, y, 35, 75, 34, 74, 14);
                });
                Layer(p, [](double x, double y, Colour& c) {
                    c = kMetalDark;
                    return std::hypot(x - 54, y - 80) - 5;
                });
            }};
}

bool SaveRoomThing(const std::string& folder, const RoomThing& thing)
{
    Picture plain(thing.width, thing.height);
    thing.paint(plain);
    return plain.Save(folder + thing.file) && Lit(plain).Save(folder + WithSuffix(thing.file, "_over")) &&
           InventoryPicture(plain).Save(folder + WithSuffix(thing.file, "_mini"));
}

bool MakeCellar(const std::string& folder, const std::string& attic)
{
    Picture room = StoneWall(600, {70, 66, 64, 255}, {40, 38, 38, 255});
    // A barrel and a shelf, for company.
    Layer(room, [](double x, double y, Colour& c) {
        c = Mix(kWood, kWoodDark, std::fabs(x - 960) / 50);
        return BoxDistance(x, y, 960, 560, 48, 70, 18);
    });
    Layer(room, [](double x, double y, Colour& c) {
        c = kWoodDark;
        return BoxDistance(x, y, 520, 170, 160, 8, 2);
    });
    if (!room.Save(folder + "background.png"))
        return false;
    for (const RoomThing& thing : CellarThings())
        if (!SaveRoomThing(folder, thing))
            return false;
    return SaveRoomThing(attic, AtticDoor());
}

// ---- the fire drawing

// The two symbols: their centres on the screen and their strokes in the
// symbol's own 320 x 320 picture. The checkpoints are the strokes' corners
// and the middles of their straight runs (the map lists them in order).
constexpr int kSymbolSide = 320;
// The brush may stray this far from the stroke before the forbidden area begins.
constexpr double kCorridorHalf = 26.0;
struct Symbol {
    Point centre;
    Path stroke;
};
const Symbol kSymbols[] = {
    {{300, 380}, {{50, 60}, {160, 260}, {270, 60}}},
    {{724, 380}, {{50, 70}, {270, 70}, {50, 250}, {270, 250}}},
};

Picture SymbolPicture(const Path& stroke)
{
    Picture symbol(kSymbolSide, kSymbolSide);
    Layer(symbol, [&](double x, double y, Colour& c) {
        c = {255, 110, 20, 110};
        return PathDistance(x, y, stroke) - 11;
    });
    Layer(symbol, [&](double x, double y, Colour& c) {
        const double d = PathDistance(x, y, stroke);
        c = Mix(kFireCore, kFire, d / 6);
        return d - 6;
    });
    return symbol;
}

// The forbidden area: a faint veil (alpha above 0 is what counts) over the
// symbol's square, open along the stroke.
Picture MaskPicture(const Path& stroke)
{
    Picture mask(kSymbolSide, kSymbolSide);
    mask.Paint([&](double x, double y, uint8_t* out) {
        if (PathDistance(x, y, stroke) <= kCorridorHalf)
            return false;
        Put(out, {20, 12, 8, 255}, 40);
        return true;
    });
    return mask;
}

Picture Checkpoint()
{
    Picture point(30, 30);
    Layer(point, [](double x, double y, Colour& c) {
        c = {255, 200, 120, 120};
        return std::hypot(x - 15, y - 15) - 14;
    });
    return point;
}

std::string Number(double value)
{
    return std::to_string(int(std::lround(value)));
}

// The example of a symbol: one emitter on every point of its stroke, 24
// pixels apart, around the screen's centre where the game puts it.
std::string ExampleParticles(const Symbol& symbol)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!-- A fire symbol traced by flames, for the drawing game's example. Made by tools/artgen. -->\n"
                      "<particles>\n";
    const double left = symbol.centre.x - kSymbolSide / 2.0 - 512, top = symbol.centre.y - kSymbolSide / 2.0 - 384;
    for (size_t k = 1; k < symbol.stroke.size(); ++k) {
        const Point a = symbol.stroke[k - 1], b = symbol.stroke[k];
        const int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) / 24));
        for (int i = 0; i < steps; ++i) {
            const double t = double(i) / steps;
            // Each emits for the example's two seconds (the setting "MGDrawingExampleTime").
            xml += "\t<emitter texture=\"sparkle.png\" duration=\"2000\" rate=\"14\" max=\"20\" life=\"500\" lifeSpread=\"150\" speed=\"18\""
                   " speedSpread=\"8\" angle=\"270\" angleSpread=\"50\" gravityY=\"-30\" radius=\"4\" offsetX=\"" +
                   Number(left + a.x + t * (b.x - a.x)) + "\" offsetY=\"" + Number(top + a.y + t * (b.y - a.y)) +
                   "\" sizeStart=\"12\" sizeEnd=\"3\" colorStart=\"FFE080\" colorEnd=\"E04010\" alphaStart=\"255\""
                   " alphaEnd=\"0\" additive=\"1\"/>\n";
        }
    }
    return xml + "</particles>\n";
}

bool MakeDrawing(const std::string& folder, const std::string& particles)
{
    Picture slab = StoneWall(kScreenHeight, {46, 44, 48, 255}, {24, 22, 26, 255});
    Layer(slab, [](double x, double y, Colour& c) {
        c = Mix(kSlate, kMortar, y / kScreenHeight);
        return BoxDistance(x, y, 512, 380, 420, 230, 16);
    });
    if (!slab.Save(folder + "background.png") || !Checkpoint().Save(folder + "checkpoint.png"))
        return false;
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k + 1);
        if (!SymbolPicture(kSymbols[k].stroke).Save(folder + "symbol" + n + ".png") ||
            !MaskPicture(kSymbols[k].stroke).Save(folder + "mask" + n + ".png") ||
            !WriteText(particles + "drawing_example" + n + ".xml", ExampleParticles(kSymbols[k])))
            return false;
    }
    const std::string brush = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!-- The drawing game's brush of fire, following the mouse. Made by tools/artgen. -->\n"
                              "<particles>\n"
                              "\t<emitter texture=\"sparkle.png\" rate=\"90\" max=\"120\" life=\"450\" lifeSpread=\"150\""
                              " speed=\"30\" speedSpread=\"15\" angle=\"270\" angleSpread=\"80\" gravityY=\"-50\" radius=\"3\""
                              " sizeStart=\"14\" sizeEnd=\"3\" colorStart=\"FFF0A0\" colorEnd=\"D03000\" alphaStart=\"255\""
                              " alphaEnd=\"0\" additive=\"1\"/>\n</particles>\n";
    const std::string source = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!-- Where a stroke of the drawing game starts: a slow glow. Made by tools/artgen. -->\n"
                               "<particles>\n"
                               "\t<emitter texture=\"sparkle.png\" rate=\"20\" max=\"40\" life=\"900\" lifeSpread=\"200\""
                               " speed=\"10\" speedSpread=\"6\" angle=\"270\" angleSpread=\"360\" radius=\"8\""
                               " sizeStart=\"16\" sizeEnd=\"4\" colorStart=\"FFFFFF\" colorEnd=\"FFA040\" alphaStart=\"220\""
                               " alphaEnd=\"0\" additive=\"1\"/>\n</particles>\n";
    return WriteText(particles + "drawing_brush.xml", brush) && WriteText(particles + "drawing_source.xml", source);
}

// ---- the goldminer laptop

// The field's screen lies 720 x 400 around (512, 392); the templates are
// 44 pixels square.
constexpr int kSymbolCell = 44;

// Eight symbols told apart by shape and colour.
Picture ReelSymbol(int which)
{
    const Colour colours[] = {{250, 90, 80, 255},  {250, 200, 70, 255}, {110, 220, 120, 255}, {90, 190, 250, 255},
                              {200, 120, 250, 255}, {250, 150, 60, 255}, {240, 240, 240, 255}, {90, 240, 220, 255}};
    Picture cell(kSymbolCell, kSymbolCell);
    Layer(cell, [](double x, double y, Colour& c) {
        c = {10, 30, 20, 255};
        return BoxDistance(x, y, 22, 22, 21, 21, 6);
    });
    Layer(cell, [which, &colours](double x, double y, Colour& c) {
        c = colours[which];
        const double cx = x - 22, cy = y - 22;
        switch (which) {
        case 0: return std::hypot(cx, cy) - 13;
        case 1: return BoxDistance(x, y, 22, 22, 12, 12, 0);
        case 2: return (std::fabs(cx) + std::fabs(cy) - 15) / 1.4;
        case 3: return std::min(BoxDistance(x, y, 22, 22, 14, 4, 1), BoxDistance(x, y, 22, 22, 4, 14, 1));
        case 4: return std::fabs(std::hypot(cx, cy) - 11) - 4;
        case 5: return std::max(cy - 12, std::fabs(cx) * 1.7 + cy * 0.85 - 12);
        case 6: return std::min(SegmentDistance(x, y, {10, 10}, {34, 34}), SegmentDistance(x, y, {34, 10}, {10, 34})) - 4;
        default: return std::min(std::hypot(cx - 7, cy), std::hypot(cx + 7, cy)) - 8;
        }
    });
    return cell;
}

bool MakeLaptop(const std::string& folder)
{
    Picture body(kScreenWidth, kScreenHeight);
    body.Paint([](double x, double y, uint8_t* out) {
        Put(out, Mix({70, 74, 82, 255}, {34, 36, 42, 255}, y / kScreenHeight), 255);
        return true;
    });
    Layer(body, [](double x, double y, Colour& c) {
        c = {16, 18, 22, 255};
        return BoxDistance(x, y, 512, 420, 400, 300, 18);
    });
    Picture field(720, 400);
    field.Paint([](double x, double y, uint8_t* out) {
        // Faint scan lines on the phosphor screen.
        Put(out, Mix(kScreenGreen, {8, 24, 16, 255}, y / 400 + (int(y) % 4 == 0 ? 0.2 : 0.0)), 255);
        return true;
    });
    Picture rail(720, 8);
    Layer(rail, [](double x, double y, Colour& c) {
        c = kMetalDark;
        return BoxDistance(x, y, 360, 4, 360, 3, 2);
    });
    Picture slider(96, 18);
    Layer(slider, [](double x, double y, Colour& c) {
        c = Mix(kMetal, kMetalDark, y / 18);
        return BoxDistance(x, y, 48, 9, 47, 8, 5);
    });
    Picture hook(28, 24);
    Layer(hook, [](double x, double y, Colour& c) {
        c = kMetal;
        return std::min(std::fabs(std::hypot(x - 14, y - 8) - 9) - 2.5, SegmentDistance(x, y, {14, 0}, {14, 8}) - 2);
    });
    Picture line(4, 480);
    line.Paint([](double, double y, uint8_t* out) {
        Put(out, int(y) % 6 < 4 ? kPhosphor : kScreenGreen, 255);
        return true;
    });
    Picture lamp(20, 20);
    Layer(lamp, [](double x, double y, Colour& c) {
        c = Mix(kPhosphor, kScreenGreen, std::hypot(x - 10, y - 10) / 9);
        return std::hypot(x - 10, y - 10) - 9;
    });
    Picture plate(380, 60);
    Layer(plate, [](double x, double y, Colour& c) {
        c = Mix({30, 34, 40, 255}, {12, 14, 18, 255}, y / 60);
        return BoxDistance(x, y, 190, 30, 189, 29, 8);
    });
    if (!body.Save(folder + "background.png") || !field.Save(folder + "field.png") || !rail.Save(folder + "rail.png") ||
        !slider.Save(folder + "slider.png") || !hook.Save(folder + "hook.png") || !line.Save(folder + "line.png") ||
        !lamp.Save(folder + "reel.png") || !plate.Save(folder + "password.png"))
        return false;
    for (int k = 0; k < 8; ++k)
        if (!ReelSymbol(k).Save(folder + "symbol" + std::to_string(k + 1) + ".png"))
            return false;
    return true;
}

// ---- the wall labyrinth

// The corridors, 56 pixels wide, as polylines over the screen: three rows
// joined in a snake, a passage up the left side (the way to cross the trail)
// and two dead ends. The walls between are far thicker than the stone's
// longest step.
constexpr double kCorridorHalfWidth = 28.0;
// A band along the walls where the stone creeps (red 255, alpha 255).
constexpr double kCreepBand = 3.0;
const std::vector<Path> kCorridors = {
    {{200, 200}, {824, 200}, {824, 360}, {200, 360}, {200, 520}, {824, 520}},
    {{200, 200}, {200, 360}},
    {{460, 200}, {460, 120}},
    {{660, 520}, {660, 610}},
};

double CorridorDistance(double x, double y)
{
    double nearest = 1e9;
    for (const Path& path : kCorridors)
        nearest = std::min(nearest, PathDistance(x, y, path));
    return nearest;
}

bool MakeLabyrinth(const std::string& folder)
{
    Picture wall = StoneWall(kScreenHeight, {120, 112, 100, 255}, {80, 74, 66, 255});
    // The grooves the player sees where the mask's corridors are.
    Layer(wall, [](double x, double y, Colour& c) {
        c = Mix({44, 38, 34, 255}, {66, 58, 50, 255}, y / kScreenHeight);
        return CorridorDistance(x, y) - kCorridorHalfWidth;
    });
    Picture mask(kScreenWidth, kScreenHeight);
    mask.Paint([](double x, double y, uint8_t* out) {
        const double d = CorridorDistance(x, y);
        if (d > kCorridorHalfWidth)
            return false;
        Put(out, d > kCorridorHalfWidth - kCreepBand ? Colour{255, 70, 70, 255} : kCorridor, 255);
        return true;
    });
    Picture stone(40, 40);
    Layer(stone, [](double x, double y, Colour& c) {
        c = Mix({200, 196, 186, 255}, {120, 114, 104, 255}, (x + y) / 80);
        return std::hypot(x - 20, y - 20) - 18;
    });
    Picture flag(10, 800);
    flag.Paint([](double x, double y, uint8_t* out) {
        // A cord of amber knots.
        Put(out, int(y) % 12 < 8 ? Colour{240, 180, 60, 255} : Colour{170, 100, 30, 255}, std::fabs(x - 5) < 4 ? 230 : 120);
        return true;
    });
    Picture button(36, 36), pressed(36, 36);
    Layer(button, [](double x, double y, Colour& c) {
        c = Mix({220, 190, 120, 255}, {150, 120, 60, 255}, y / 36);
        return BoxDistance(x, y, 18, 18, 17, 17, 6);
    });
    Layer(pressed, [](double x, double y, Colour& c) {
        c = Mix({90, 72, 40, 255}, {140, 112, 60, 255}, y / 36);
        return BoxDistance(x, y, 18, 18, 15, 15, 6);
    });
    return wall.Save(folder + "background.png") && mask.Save(folder + "mask.png") && stone.Save(folder + "stone.png") &&
           flag.Save(folder + "flag.png") && button.Save(folder + "button.png") && pressed.Save(folder + "button_pressed.png");
}

}  // namespace

bool MakeSampleGamesCellar(const std::string& resources)
{
    const std::string cellar = resources + "/images/rooms/cellar/";
    const std::string attic = resources + "/images/rooms/attic/";
    const std::string drawing = resources + "/images/games/drawing/";
    const std::string laptop = resources + "/images/games/laptop/";
    const std::string labyrinth = resources + "/images/games/labyrinth/";
    const std::string particles = resources + "/particles/";
    for (const std::string& folder : {cellar, attic, drawing, laptop, labyrinth, particles})
        std::filesystem::create_directories(folder);
    return MakeCellar(cellar, attic) && MakeDrawing(drawing, particles) && MakeLaptop(laptop) && MakeLabyrinth(labyrinth);
}
