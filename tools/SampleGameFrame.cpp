// The mini-game frame's pictures: dark wood bands with a brass edge above and
// below the game, and the two notes, a green seal with a tick for a solved
// game and a red one with a cross for a wrong move. Then the chess box's: the
// box's front with four windows, the board row with its column pips, the four
// reels (ten rows: a brass star, then 8 down to 1 pips, then the star again,
// so a reel wraps without a visible step) and the four pieces. Last, the
// Study, the room where the chess box stands, and the Workshop's door to it.
#include "SampleGameFrame.h"

#include "ArtPicture.h"
#include "RoomArt.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Point2 {
    double x, y;
};

const Colour kWoodLight{86, 56, 30, 255};
const Colour kWoodDark{38, 24, 12, 255};
const Colour kBrass{212, 170, 84, 255};

// A band of wood shaded from top to bottom, with a brass edge of `edge`
// pixels along the side that faces the game (the bottom when `edgeBelow`).
Picture Band(int width, int height, int edge, bool edgeBelow)
{
    Picture band(width, height);
    band.Paint([&](double x, double y, uint8_t* out) {
        const bool onEdge = edgeBelow ? y > height - edge : y < edge;
        // The grain: a faint wave along the band.
        const double grain = 0.08 * std::sin(x / 37.0 + 3.0 * std::sin(y / 11.0));
        Put(out, onEdge ? kBrass : Mix(kWoodLight, kWoodDark, y / height + grain), 255);
        return true;
    });
    return band;
}

// A rounded seal of one colour with a darker rim and a mark drawn by the
// distance function `mark` (negative inside) in cream.
Picture Seal(int width, int height, Colour fill, const std::function<double(double, double)>& mark)
{
    const Colour rim{uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), 255};
    const Colour cream{250, 240, 210, 255};
    Picture seal(width, height);
    seal.Paint([&](double x, double y, uint8_t* out) {
        const double outside = RoundedBoxDistance(x, y, width, height, 2.0, 24.0);
        if (outside > 0.5)
            return false;
        const double inRim = RoundedBoxDistance(x, y, width, height, 8.0, 18.0);
        Colour colour = inRim > 0.0 ? rim : Mix(fill, rim, y / height * 0.5);
        if (mark(x - width / 2.0, y - height / 2.0) < 0.0)
            colour = cream;
        Put(out, colour, Edge(0.5 - outside));
        return true;
    });
    return seal;
}

// Distance to the segment (ax, ay)-(bx, by), less half a stroke width.
double Stroke(double x, double y, double ax, double ay, double bx, double by, double width)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - width / 2.0;
}

// Coverage of a shape given by an inside test, from 4 x 4 samples a pixel.
double Coverage(double x, double y, const std::function<bool(double, double)>& inside)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += inside(x - 0.5 + (sx + 0.5) / 4.0, y - 0.5 + (sy + 0.5) / 4.0);
    return hits / 16.0;
}

bool InPolygon(double x, double y, const std::vector<Point2>& points)
{
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point2& a = points[i];
        const Point2& b = points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool InCircle(double x, double y, double cx, double cy, double r)
{
    return std::hypot(x - cx, y - cy) <= r;
}

bool InBox(double x, double y, double x0, double y0, double x1, double y1)
{
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The four pieces on a 56 x 56 square, drawn from the piece's outline.
bool InPiece(int piece, double x, double y)
{
    const bool base = InBox(x, y, 12, 44, 44, 50);
    switch (piece) {
    case 0:  // pawn
        return base || InCircle(x, y, 28, 16, 8) || InPolygon(x, y, {{22, 44}, {34, 44}, {31, 24}, {25, 24}});
    case 1:  // knight
        return base || InPolygon(x, y, {{16, 44}, {40, 44}, {38, 30}, {34, 8}, {28, 10}, {16, 22}, {14, 28}, {22, 28},
                                        {26, 24}, {20, 36}});
    case 2:  // queen
        return base || InPolygon(x, y, {{16, 44}, {40, 44}, {44, 14}, {36, 26}, {28, 10}, {20, 26}, {12, 14}}) ||
               InCircle(x, y, 12, 12, 3) || InCircle(x, y, 28, 8, 3) || InCircle(x, y, 44, 12, 3);
    default:  // rook
        return base || InBox(x, y, 18, 18, 38, 44) || InBox(x, y, 14, 8, 20, 20) || InBox(x, y, 25, 8, 31, 20) ||
               InBox(x, y, 36, 8, 42, 20) || InBox(x, y, 14, 16, 42, 20);
    }
}

Picture PiecePicture(int piece)
{
    const Colour ink{34, 26, 22, 255};
    const Colour rim{236, 214, 160, 255};
    Picture picture(56, 56);
    picture.Paint([&](double x, double y, uint8_t* out) {
        const double body = Coverage(x, y, [&](double px, double py) { return InPiece(piece, px, py); });
        // A light rim: the shape grown by two pixels, under the dark body.
        double grown = 0.0;
        for (const auto& [dx, dy] : {std::pair{2.0, 0.0}, {-2.0, 0.0}, {0.0, 2.0}, {0.0, -2.0}})
            grown = std::max(grown, Coverage(x + dx, y + dy, [&](double px, double py) { return InPiece(piece, px, py); }));
        if (grown <= 0.0)
            return false;
        Put(out, Mix(rim, ink, body), Edge(std::max(body, grown)));
        return true;
    });
    return picture;
}

// `count` pips on a row of 64 x 64 pixels, up to four a line, centred.
bool InPips(double x, double y, int count)
{
    const int lines = (count + 3) / 4;
    for (int pip = 0; pip < count; ++pip) {
        const int line = pip / 4;
        const int inLine = std::min(4, count - line * 4);
        const double cx = 32.0 + (pip % 4 - (inLine - 1) / 2.0) * 13.0;
        const double cy = 32.0 + (line - (lines - 1) / 2.0) * 16.0;
        if (InCircle(x, y, cx, cy, 5.0))
            return true;
    }
    return false;
}

bool InStar(double x, double y, double cx, double cy, double r)
{
    std::vector<Point2> points;
    for (int k = 0; k < 10; ++k) {
        const double angle = -3.14159265358979 / 2 + k * 3.14159265358979 / 5;
        const double radius = k % 2 ? r * 0.45 : r;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return InPolygon(x, y, points);
}

// A reel of ten 64-pixel rows: row 0 and 9 a brass star, row r (1..8) 9 - r
// pips, in the piece's tint.
Picture ReelPicture(Colour tint)
{
    const Colour ivory{244, 234, 210, 255};
    const Colour brass{196, 152, 70, 255};
    const Colour line{120, 90, 50, 255};
    Picture reel(64, 640);
    reel.Paint([&](double x, double y, uint8_t* out) {
        const int row = int(y / 64.0);
        const double cellY = y - row * 64.0;
        const bool blank = row == 0 || row == 9;
        Colour colour = blank ? brass : ivory;
        if (cellY < 2.0 || cellY > 62.0)
            colour = line;
        else if (blank ? Coverage(x, cellY, [](double px, double py) { return InStar(px, py, 32, 32, 20); }) > 0.5
                       : Coverage(x, cellY, [&](double px, double py) { return InPips(px, py, 9 - row); }) > 0.5)
            colour = blank ? ivory : tint;
        Put(out, colour, 255);
        return true;
    });
    return reel;
}

// The board row: eight squares of 56 pixels and below each its column's pips
// (1 to 8, small) on a strip of 28.
Picture BoardPicture()
{
    const Colour light{226, 204, 160, 255};
    const Colour dark{120, 78, 44, 255};
    const Colour strip{58, 36, 20, 255};
    const Colour pip{236, 214, 160, 255};
    Picture board(448, 84);
    board.Paint([&](double x, double y, uint8_t* out) {
        const int column = int(x / 56.0);
        if (y < 56.0) {
            Put(out, column % 2 ? dark : light, 255);
            return true;
        }
        const int count = column + 1;
        const double cx = column * 56.0 + 28.0;
        bool inPip = false;
        for (int p = 0; p < count; ++p)
            inPip = inPip || InCircle(x, y, cx + (p - (count - 1) / 2.0) * 6.0, 70.0, 2.2);
        Put(out, inPip ? pip : strip, 255);
        return true;
    });
    return board;
}

// The box's front over the whole game area (1024 x 632): dark wood with a
// brass-rimmed window 62 pixels square for each reel, open to the reel.
Picture BoxPicture(const std::vector<double>& windowXs, double windowY)
{
    Picture box(1024, 632);
    box.Paint([&](double x, double y, uint8_t* out) {
        for (double wx : windowXs) {
            const double dx = std::fabs(x - wx), dy = std::fabs(y - windowY);
            // A little narrower than a reel's row, so only the row shows.
            if (dx < 31.0 && dy < 31.0)
                return false;
            if (dx < 38.0 && dy < 38.0) {
                Put(out, kBrass, 255);
                return true;
            }
        }
        const double grain = 0.1 * std::sin(y / 9.0 + 2.0 * std::sin(x / 53.0));
        const double panel = RoundedBoxDistance(x, y, 1024, 632, 150.0, 20.0) < 0.0 ? 0.15 : 0.0;
        Put(out, Mix(kWoodLight, kWoodDark, 0.4 + grain + panel), 255);
        return true;
    });
    return box;
}

// The box opened: a soft golden glow across the windows.
Picture OpenGlow()
{
    Picture glow(480, 120);
    glow.Paint([](double x, double y, uint8_t* out) {
        const double d = std::hypot((x - 240.0) / 240.0, (y - 60.0) / 60.0);
        if (d >= 1.0)
            return false;
        Put(out, Colour{255, 214, 110, 255}, uint8_t((1.0 - d) * 170.0));
        return true;
    });
    return glow;
}

bool MakeSampleChessBox(const std::string& resources)
{
    const std::string folder = resources + "/images/games/chessbox/";
    std::filesystem::create_directories(folder);
    const char* const pieces[] = {"pawn", "knight", "queen", "rook"};
    const Colour tints[] = {{40, 90, 150, 255}, {40, 120, 60, 255}, {150, 40, 110, 255}, {160, 70, 30, 255}};
    bool ok = BoxPicture({332, 452, 572, 692}, 420).Save(folder + "box.png") &&
              BoardPicture().Save(folder + "board.png") && OpenGlow().Save(folder + "open.png");
    for (int piece = 0; piece < 4; ++piece) {
        ok = ok && PiecePicture(piece).Save(folder + pieces[piece] + ".png");
        ok = ok && ReelPicture(tints[piece]).Save(folder + "reel_" + pieces[piece] + ".png");
    }
    return ok;
}

// A panelled door, `width` x `height`, with a brass knob on the right.
std::vector<Shape> Door(int width, int height, Colour wood, Colour woodDark)
{
    const Colour brass{214, 170, 72, 255}, brassDark{150, 108, 36, 255};
    const double w = width, h = height;
    return {Box(0, 0, w, h, woodDark, wood, 4), Box(10, 10, w - 10, h * 0.45, wood, woodDark, 3),
            Box(10, h * 0.5, w - 10, h - 10, wood, woodDark, 3), Ellipse(w - 20, h * 0.52, 7, 7, brass, brassDark)};
}

// The Study: a green wall with a bookshelf, a table in the middle under the
// chess box, the door back to the Workshop on the left; and its things.
bool MakeSampleStudy(const std::string& resources)
{
    const std::string study = resources + "/images/rooms/study/";
    const std::string workshop = resources + "/images/rooms/workshop/";
    std::filesystem::create_directories(study);
    const Colour wall{52, 84, 66, 255}, wallDark{30, 52, 40, 255};
    const Colour wood{150, 96, 54, 255}, woodDark{96, 58, 30, 255};
    const Colour brass{214, 170, 72, 255}, brassDark{150, 108, 36, 255};
    std::vector<Shape> room = {Box(0, 0, 1024, 560, wall, wallDark), Box(0, 470, 1024, 560, woodDark, wood),
                               Box(0, 560, 1024, 768, wood, woodDark)};
    for (int stripe = 0; stripe < 16; ++stripe)
        room.push_back(Box(32 + stripe * 64, 0, 40 + stripe * 64, 470, wallDark, wall));
    // The bookshelf: three boards of book spines.
    room.push_back(Box(760, 110, 980, 560, woodDark, wood, 4));
    const Colour spines[] = {{150, 40, 36, 255}, {40, 70, 130, 255}, {60, 110, 60, 255}, {170, 140, 60, 255}};
    for (int board = 0; board < 3; ++board)
        for (int book = 0; book < 11; ++book) {
            const double x = 774 + book * 18.5, y = 130 + board * 140;
            const Colour spine = spines[(book * 3 + board) % 4];
            room.push_back(Box(x, y + (book % 3) * 6, x + 15, y + 110, spine, Mix(spine, woodDark, 0.4), 2));
        }
    // The table under the chess box.
    room.push_back(Box(320, 500, 704, 524, wood, woodDark, 4));
    room.push_back(Box(340, 524, 360, 690, woodDark, wood));
    room.push_back(Box(664, 524, 684, 690, woodDark, wood));
    Picture background(1024, 768);
    Draw(background, room);

    const Colour lid{110, 70, 40, 255}, lidDark{70, 42, 22, 255};
    const Colour light{226, 204, 160, 255};
    std::vector<Shape> box = {Box(0, 30, 200, 80, lid, lidDark, 4), Box(0, 18, 200, 34, lidDark, lid, 4),
                              Box(92, 40, 108, 58, brass, brassDark, 3)};
    for (int square = 0; square < 8; ++square)
        if (square % 2 == 0)
            box.push_back(Box(10 + square * 22.5, 20, 32 + square * 22.5, 32, light, light));
    std::vector<Shape> open = {Box(0, 0, 200, 16, lidDark, lid, 4), Box(0, 30, 200, 80, lid, lidDark, 4),
                               Box(14, 34, 186, 50, Colour{40, 90, 60, 255}, Colour{20, 50, 30, 255}, 3),
                               Box(92, 54, 108, 70, brass, brassDark, 3)};
    const std::vector<Shape> medal = {Line(28, 0, 20, 26, 8, Colour{160, 40, 40, 255}),
                                      Line(28, 0, 36, 26, 8, Colour{40, 60, 140, 255}),
                                      Ellipse(28, 36, 18, 18, brass, brassDark), Ellipse(28, 36, 10, 10, brassDark, brass)};
    return background.Save(study + "background.png") &&
           SaveThing(study, Thing{"door.png", 130, 330, Door(130, 330, wood, woodDark)}, true) &&
           SaveThing(study, Thing{"chessbox.png", 200, 80, box}, true) &&
           SaveThing(study, Thing{"chessbox_open.png", 200, 80, open}, false) &&
           SaveThing(study, Thing{"medal.png", 56, 56, medal}, true) &&
           SaveThing(workshop, Thing{"study_door.png", 100, 230, Door(100, 230, Colour{120, 80, 50, 255}, woodDark)}, true);
}

}  // namespace

bool MakeSampleGameFrame(const std::string& resources)
{
    const std::string folder = resources + "/images/games/frame/";
    std::filesystem::create_directories(folder);
    const Picture complete = Seal(360, 120, Colour{48, 128, 64, 255}, [](double x, double y) {
        return std::min(Stroke(x, y, -40, 0, -10, 30, 16), Stroke(x, y, -10, 30, 45, -32, 16));
    });
    const Picture error = Seal(360, 120, Colour{160, 40, 36, 255}, [](double x, double y) {
        return std::min(Stroke(x, y, -32, -32, 32, 32, 16), Stroke(x, y, -32, 32, 32, -32, 16));
    });
    return Band(1024, 40, 4, true).Save(folder + "frame_top.png") &&
           Band(1024, 96, 4, false).Save(folder + "frame_bottom.png") && complete.Save(folder + "complete.png") &&
           error.Save(folder + "error.png") && MakeSampleChessBox(resources) && MakeSampleStudy(resources);
}
