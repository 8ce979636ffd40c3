// The four piece games met in the Study: their pictures and their map files,
// made together so that every piece's place in the map is where its part of
// the picture belongs. Each game's picture is painted whole and then cut into
// its pieces; the pieces' home is the unrotated place, the angle the games
// turn resting pieces back to. Everything is smooth shapes without noise, so
// the PNG files stay small.
#include "SampleGamesStudy.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A colour with straight alpha, every part 0..1.
struct Ink {
    double r, g, b, a;
};

Ink Hex(unsigned rgb, double alpha = 1.0)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Ink Lerp(Ink from, Ink to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Ink Shade(Ink ink, double light)
{
    return {std::clamp(ink.r * light, 0.0, 1.0), std::clamp(ink.g * light, 0.0, 1.0),
            std::clamp(ink.b * light, 0.0, 1.0), ink.a};
}

// `above` laid over `below`, covering `coverage` of the pixel.
Ink Over(Ink below, Ink above, double coverage = 1.0)
{
    const double a = above.a * std::clamp(coverage, 0.0, 1.0);
    const double out = a + below.a * (1 - a);
    if (out <= 0)
        return {0, 0, 0, 0};
    auto part = [&](double top, double bottom) { return (top * a + bottom * below.a * (1 - a)) / out; };
    return {part(above.r, below.r), part(above.g, below.g), part(above.b, below.b), out};
}

// How much of a pixel a shape covers, from the signed distance of its centre
// to the shape's edge (negative inside).
double Cover(double distance)
{
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

double BoxDistance(double x, double y, double left, double top, double right, double bottom)
{
    const double qx = std::max(left - x, x - right), qy = std::max(top - y, y - bottom);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0);
}

using Painter = std::function<Ink(double x, double y)>;

Picture PaintPicture(int width, int height, const Painter& painter)
{
    Picture picture(width, height);
    picture.Paint([&](double x, double y, uint8_t* out) {
        const Ink ink = painter(x, y);
        if (ink.a <= 0)
            return false;
        out[0] = Edge(ink.r);
        out[1] = Edge(ink.g);
        out[2] = Edge(ink.b);
        out[3] = Edge(ink.a);
        return true;
    });
    return picture;
}

// The part of `whole` from (left, top), `width` x `height`, with a thin dark
// edge so that neighbouring pieces part visibly.
Picture CutPiece(const Picture& whole, int left, int top, int width, int height)
{
    Picture piece(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* in = whole.At(left + x, top + y);
            uint8_t* out = piece.At(x, y);
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            for (int c = 0; c < 3; ++c)
                out[c] = edge ? uint8_t(in[c] * 0.55) : in[c];
            out[3] = in[3];
        }
    return piece;
}

// A soft golden band around a box: the chain's completion note.
Picture GoldFrame(int width, int height, int band)
{
    return PaintPicture(width + 2 * band, height + 2 * band, [&](double x, double y) {
        const double outside = BoxDistance(x, y, band, band, width + band, height + band);
        if (outside <= -2)
            return Ink{0, 0, 0, 0};
        const double glow = std::exp(-std::pow(outside / (band * 0.45), 2));
        return Ink{1.0, 0.85, 0.35, glow};
    });
}

// ---- map files ----

struct MapNode {
    std::string name;
    std::string file;
    int x, y;
};

std::string GameMap(const std::string& comment, const std::string& folder, const std::vector<MapNode>& nodes)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + comment +
                      " Made by tools/artgen. -->\n<map>\n\t<nodes>\n";
    int z = 0;
    for (const MapNode& node : nodes)
        xml += "\t\t<node item_id=\"" + node.name + "\" file_surface=\"resources\\images\\games\\" + folder + "\\" +
               node.file + "\" x=\"" + std::to_string(node.x) + "\" y=\"" + std::to_string(node.y) + "\" z=\"" +
               std::to_string(z++) + "\" layer=\"0\"/>\n";
    return xml + "\t</nodes>\n</map>\n";
}

// One game's folder of pictures and its map: pictures are saved as they are
// added, the map lists them in that order.
class GameFiles {
public:
    GameFiles(const std::string& resources, std::string folder)
        : folder_(std::move(folder)), path_(resources + "/images/games/" + folder_ + "/"),
          maps_(resources + "/maps/games/")
    {
        std::filesystem::create_directories(path_);
        std::filesystem::create_directories(maps_);
    }

    void Add(const std::string& name, const std::string& file, int x, int y, const Picture& picture)
    {
        ok_ = ok_ && picture.Save(path_ + file);
        nodes_.push_back({name, file, x, y});
    }

    // A picture over the whole screen, first in the map.
    void AddBackground(const std::string& name, const Painter& painter)
    {
        Add(name, "background.png", kScreenWidth / 2, kScreenHeight / 2,
            PaintPicture(kScreenWidth, kScreenHeight, painter));
    }

    // The whole picture cut into `columns` x `rows` square pieces of `side`
    // pixels, numbered from 1 row by row, centred on (centreX, centreY).
    void AddGrid(const std::string& name, const std::string& file, const Picture& whole, int columns, int rows,
                 int side, int centreX, int centreY)
    {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const std::string number = std::to_string(row * columns + column + 1);
                Add(name + number, file + number + ".png", centreX + (2 * column + 1 - columns) * side / 2,
                    centreY + (2 * row + 1 - rows) * side / 2, CutPiece(whole, column * side, row * side, side, side));
            }
    }

    bool WriteMap(const std::string& mapFile, const std::string& comment)
    {
        return ok_ && WriteText(maps_ + mapFile, GameMap(comment, folder_, nodes_));
    }

private:
    std::string folder_, path_, maps_;
    std::vector<MapNode> nodes_;
    bool ok_ = true;
};

// ---- the fifteen puzzle on the papyrus ----

constexpr int kPapyrusTile = 140;
constexpr int kPapyrusSide = 3 * kPapyrusTile;
constexpr int kPapyrusX = 512, kPapyrusY = 330;

// A papyrus sheet on a reed mat.
Ink PapyrusBackground(double x, double y)
{
    const Ink mat = Lerp(Hex(0x4A3520), Hex(0x2C1E12), y / kScreenHeight);
    const double weave = 0.9 + 0.1 * std::sin(y * 0.35);
    Ink ink = Shade(mat, weave);
    const double sheet = BoxDistance(x, y, kPapyrusX - 270, kPapyrusY - 250, kPapyrusX + 270, kPapyrusY + 250) - 12;
    const double fibres = 0.95 + 0.05 * std::sin(x * 0.9);
    ink = Over(ink, Hex(0x1A1008, 0.5), Cover(sheet - 6));
    return Over(ink, Shade(Hex(0xDCC58F), fibres), Cover(sheet));
}

// A river landscape with pyramids under the sun, in a blue and gold border.
Ink PapyrusPicture(double x, double y)
{
    Ink ink = Lerp(Hex(0xF4E2B0), Hex(0xE0B870), y / 300);
    const double sun = std::hypot(x - 318, y - 92);
    const double rays = std::cos(std::atan2(y - 92, x - 318) * 12) > 0.6 ? 1.0 : 0.0;
    ink = Over(ink, Hex(0xE8A030, 0.6), rays * Cover(sun - 70) * Cover(44 - sun));
    ink = Over(ink, Lerp(Hex(0xE05A28), Hex(0xB8301C), (y - 48) / 88), Cover(sun - 40));
    const double big = std::max({(y - 300), std::fabs(x - 170) * 0.9 - (y - 130)});
    const double side = x < 170 ? 1.0 : 0.8;
    ink = Over(ink, Shade(Hex(0xD8A85A), side), Cover(big));
    const double small = std::max({(y - 300), std::fabs(x - 318) * 1.1 - (y - 205)});
    ink = Over(ink, Shade(Hex(0xC89448), x < 318 ? 1.0 : 0.8), Cover(small));
    if (y > 296) {
        const double wave = std::sin(x * 0.08 + std::floor((y - 296) / 22) * 1.7) * 3;
        const double line = std::fabs(std::fmod(y - 296 + wave, 22.0) - 11) - 1.2;
        ink = Over(ink, Lerp(Hex(0x3C7CB0), Hex(0x1E4A78), (y - 296) / 124), Cover(296 - y));
        ink = Over(ink, Hex(0xA8D0E8, 0.7), Cover(line));
    }
    // Two birds in the sky, so that the upper left tiles differ.
    const double birds[][2] = {{90, 72}, {196, 110}};
    for (const auto& bird : birds) {
        const double wing = std::min(SegmentDistance(x, y, bird[0] - 16, bird[1] - 8, bird[0], bird[1]),
                                     SegmentDistance(x, y, bird[0], bird[1], bird[0] + 16, bird[1] - 8));
        ink = Over(ink, Hex(0x3A2A1A), Cover(wing - 1.5));
    }
    const double reed = SegmentDistance(x, y, 60, 300, 40 + 10 * std::sin(y * 0.05), 236) - 2;
    ink = Over(ink, Hex(0x4E7A30), Cover(reed));
    const double border = std::min({x, y, kPapyrusSide - x, kPapyrusSide - y});
    if (border < 14) {
        const bool gold = (int(std::floor((x + y) / 14)) & 1) != 0;
        ink = Over(ink, gold ? Hex(0xD8A838) : Hex(0x2A4C8C), Cover(border - 14));
    }
    return ink;
}

bool MakePapyrus(const std::string& resources)
{
    GameFiles files(resources, "papyrus");
    files.AddBackground("t_pf_background", PapyrusBackground);
    files.AddGrid("pf_tile_", "tile_", PaintPicture(kPapyrusSide, kPapyrusSide, PapyrusPicture), 3, 3, kPapyrusTile,
                  kPapyrusX, kPapyrusY);
    return files.WriteMap("4-Papyrus-tag-mini.xml",
                          "The fifteen puzzle on the papyrus: nine tiles of a river landscape, 140 pixels each.");
}

// ---- the library photo ----

constexpr int kPhotoPiece = 160;
constexpr int kPhotoWidth = 3 * kPhotoPiece, kPhotoHeight = 2 * kPhotoPiece;
constexpr int kPhotoX = 512, kPhotoY = 290;

// A green baize table with the photo's empty place marked.
Ink LibraryBackground(double x, double y)
{
    Ink ink = Lerp(Hex(0x2E5A3A), Hex(0x16301E), y / kScreenHeight);
    const double place = BoxDistance(x, y, kPhotoX - kPhotoWidth / 2, kPhotoY - kPhotoHeight / 2,
                                     kPhotoX + kPhotoWidth / 2, kPhotoY + kPhotoHeight / 2);
    ink = Over(ink, Hex(0x0C1C10, 0.5), Cover(place));
    ink = Over(ink, Hex(0xC8B070, 0.7), Cover(std::fabs(place) - 1.5));
    const double edge = std::min(x, kScreenWidth - x);
    return Over(ink, Hex(0x4A2C16), Cover(edge - 28));
}

// Book spines of a shelf, their colours and heights from the book's number.
Ink Bookshelf(Ink ink, double x, double y, double left, double right)
{
    if (x < left || x > right)
        return ink;
    ink = Lerp(Hex(0x6A4022), Hex(0x4A2A14), (x - left) / (right - left));
    const double shelf = std::fmod(y - 24, 74.0);
    if (shelf < 8)
        return Hex(0x3A2010);
    const int book = int((x - left) / 13) + int((y - 24) / 74) * 7;
    static const unsigned kSpines[] = {0x8C2A24, 0x2A4C7C, 0x3C6A32, 0xB08830, 0x6A2C5C, 0x7C5030, 0x244A4A};
    const double height = 50 + (book * 37 % 16);
    if (shelf - 8 > 66 - height && std::fmod(x - left, 13.0) > 1.5)
        ink = Shade(Hex(kSpines[book % 7]), 0.8 + 0.3 * std::sin((std::fmod(x - left, 13.0) / 13) * kPi));
    return ink;
}

// The library: shelves left and right, the arched window with the moon in
// the middle, the reading desk and its lamp below, in a white photo border.
Ink LibraryPhoto(double x, double y)
{
    Ink ink = Lerp(Hex(0x8A5A34), Hex(0x5A3820), y / kPhotoHeight);
    ink = Bookshelf(ink, x, y, 14, 150);
    ink = Bookshelf(ink, x, y, 330, 466);
    const double arch = y < 110 ? std::hypot(x - 240, y - 110) - 70 : BoxDistance(x, y, 170, 110, 310, 210);
    ink = Over(ink, Hex(0x2C1A0C), Cover(arch - 6));
    ink = Over(ink, Lerp(Hex(0x1A2A5C), Hex(0x4A6AA0), (y - 40) / 170), Cover(arch));
    ink = Over(ink, Hex(0xF4EED0), Cover(std::hypot(x - 272, y - 86) - 16));
    ink = Over(ink, Hex(0x2C1A0C), Cover(std::min(std::fabs(x - 240), std::fabs(y - 150)) - 2.5) * Cover(arch));
    ink = Over(ink, Lerp(Hex(0x7A4A24), Hex(0x4A2A12), (y - 240) / 40), Cover(BoxDistance(x, y, 150, 240, 330, 262)));
    ink = Over(ink, Hex(0x3A2010), Cover(BoxDistance(x, y, 162, 262, 172, 306)));
    ink = Over(ink, Hex(0x3A2010), Cover(BoxDistance(x, y, 308, 262, 318, 306)));
    const double glow = std::hypot(x - 290, y - 214);
    ink = Over(ink, Hex(0xFFE090, 0.45), Cover(glow - 60) * (1 - glow / 60));
    ink = Over(ink, Hex(0x2E6A3A), Cover(std::max(std::fabs(x - 290) - 18 + (y - 204) * 0.5, std::fabs(y - 212) - 10)));
    ink = Over(ink, Hex(0xB08830), Cover(SegmentDistance(x, y, 290, 222, 290, 240) - 2));
    ink = Over(ink, Hex(0xF0E8D0), Cover(BoxDistance(x, y, 196, 232, 236, 240)));
    const double border = std::min({x, y, kPhotoWidth - x, kPhotoHeight - y});
    return Over(ink, Hex(0xF2EEE2), Cover(border - 10));
}

bool MakeLibrary(const std::string& resources)
{
    GameFiles files(resources, "library");
    files.AddBackground("t_lp_background", LibraryBackground);
    files.AddGrid("lp_piece_", "piece_", PaintPicture(kPhotoWidth, kPhotoHeight, LibraryPhoto), 3, 2, kPhotoPiece,
                  kPhotoX, kPhotoY);
    return files.WriteMap("6-Library-photo-mini.xml",
                          "The library photo: six pieces of 160 pixels, scattered and turned when the game opens.");
}

// ---- the chain ----

constexpr int kChainTile = 120;
constexpr int kChainColumns = 4, kChainRows = 3;
constexpr int kChainWidth = kChainColumns * kChainTile, kChainHeight = kChainRows * kChainTile;
constexpr int kChainX = 512, kChainY = 300;
// The lattice's bars over the tiles' seams and around the board.
constexpr int kChainBar = 8, kChainRim = 16;

Ink SlateBackground(double x, double y)
{
    const Ink wall = Lerp(Hex(0x3A3E46), Hex(0x1E2026), y / kScreenHeight);
    const double block = std::min(std::fmod(y, 96.0), std::fmod(x + (int(y / 96) % 2) * 80, 160.0));
    return Shade(wall, block < 3 ? 0.7 : 1.0);
}

// The chain's path over the board: along the top row, down the right, back
// along the middle row, down the left and out along the bottom row.
const double kChainPath[][2] = {{-20, 60},  {420, 60},  {420, 180}, {60, 180},
                                {60, 300},  {500, 300}};

// Iron links along the path on a stone plate lit from the upper left: links
// lying flat are rings, links standing between them are bars, so that every
// tile's part of the chain and light tells its way up.
Ink ChainBoard(double x, double y)
{
    Ink ink = Lerp(Hex(0x9A9284), Hex(0x5A5448), (x + y) / (kChainWidth + kChainHeight));
    ink = Shade(ink, 0.92 + 0.08 * std::sin(x * 0.05 + y * 0.11));
    double along = 0;
    for (size_t leg = 0; leg + 1 < std::size(kChainPath); ++leg) {
        const double x0 = kChainPath[leg][0], y0 = kChainPath[leg][1];
        const double x1 = kChainPath[leg + 1][0], y1 = kChainPath[leg + 1][1];
        const double length = std::hypot(x1 - x0, y1 - y0);
        const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
        const double u = (x - x0) * ux + (y - y0) * uy, v = -(x - x0) * uy + (y - y0) * ux;
        if (u > -30 && u < length + 30 && std::fabs(v) < 24) {
            const double step = 34;
            const double index = std::floor((u + along) / step + 0.5);
            const double centre = index * step - along;
            const double du = u - centre;
            double distance;
            if (int(index) % 2 == 0)
                distance = std::fabs(std::hypot(du / 1.3, v) - 13) - 3.5;
            else
                distance = BoxDistance(du, v, -17, -3, 17, 3);
            const double light = 0.8 + 0.5 * std::clamp(-v / 16, -0.5, 1.0);
            ink = Over(ink, Hex(0x1A1A1E, 0.5), Cover(distance - 2) * (v > 0 ? 1.0 : 0.3));
            ink = Over(ink, Shade(Hex(0x8A8E98), light), Cover(distance));
        }
        along += length;
    }
    ink = Over(ink, Hex(0x5A5E66), Cover(std::fabs(std::hypot(x - 10, y - 60) - 14) - 4));
    return ink;
}

// The iron lattice over the board: bars on the seams and a rim around it.
Ink ChainLattice(double x, double y)
{
    const double bx = x - kChainRim, by = y - kChainRim;
    const double seamX = std::fabs(std::remainder(bx, double(kChainTile)));
    const double seamY = std::fabs(std::remainder(by, double(kChainTile)));
    const double rim = std::min({x, y, kChainWidth + 2 * kChainRim - x, kChainHeight + 2 * kChainRim - y});
    const double bar = std::min({seamX, seamY, rim - kChainRim + kChainBar / 2.0});
    const double distance = bar - kChainBar / 2.0;
    if (distance > 1)
        return {0, 0, 0, 0};
    const double light = 0.8 + 0.3 * (1 - (bx + by) / (kChainWidth + kChainHeight));
    Ink ink = Shade(Hex(0x4A4C54), light);
    const double rivet = std::hypot(std::remainder(bx, double(kChainTile)), std::remainder(by, double(kChainTile)));
    ink = Over(ink, Hex(0xB0B4BC), Cover(rivet - 4));
    return Over(Ink{0, 0, 0, 0}, ink, Cover(distance));
}

bool MakeChain(const std::string& resources)
{
    GameFiles files(resources, "chain");
    files.AddBackground("t_cn_background", SlateBackground);
    files.AddGrid("cn_link_", "tile_", PaintPicture(kChainWidth, kChainHeight, ChainBoard), kChainColumns, kChainRows,
                  kChainTile, kChainX, kChainY);
    files.Add("t_CN_Over", "lattice.png", kChainX, kChainY,
              PaintPicture(kChainWidth + 2 * kChainRim, kChainHeight + 2 * kChainRim, ChainLattice));
    files.Add("t_Complete", "complete.png", kChainX, kChainY,
              GoldFrame(kChainWidth + 2 * kChainRim, kChainHeight + 2 * kChainRim, 18));
    return files.WriteMap("21-Chain-mini.xml",
                          "The chain: twelve stone tiles of 120 pixels under an iron lattice, each turned by quarters.");
}

// ---- the Inca sun ----

constexpr int kSunX = 512, kSunY = 320;
// The face and the three rings: each piece covers radii from the one before.
constexpr double kSunRadii[] = {0, 62, 124, 186, 240};

Ink TempleBackground(double x, double y)
{
    const Ink stone = Lerp(Hex(0x6E5A40), Hex(0x3A2C1C), y / kScreenHeight);
    const int course = int(y / 64);
    const double joint = std::min(std::fmod(y, 64.0), std::fmod(x + (course % 2) * 90, 180.0));
    Ink ink = Shade(stone, joint < 3 ? 0.65 : 0.95 + 0.05 * (course % 3) / 2.0);
    const double recess = std::hypot(x - kSunX, y - kSunY) - (kSunRadii[4] + 14);
    return Over(ink, Hex(0x1C140C), Cover(recess));
}

// The sun stone in polar terms: a face, a ring of red and gold segments, a
// ring of stepped turquoise, a ring of rays; one dark spiral crosses all of
// them, so that only one turn of each ring continues it.
Ink SunStone(double x, double y)
{
    const double dx = x - kSunRadii[4], dy = y - kSunRadii[4];
    const double r = std::hypot(dx, dy);
    const double turn = std::atan2(dy, dx) / (2 * kPi) + 0.5;  // 0..1
    if (r > kSunRadii[4])
        return {0, 0, 0, 0};
    Ink ink;
    if (r < kSunRadii[1]) {
        ink = Lerp(Hex(0xF8D060), Hex(0xD89828), r / kSunRadii[1]);
        const double eyes = std::min(std::hypot(dx + 20, dy + 12), std::hypot(dx - 20, dy + 12)) - 7;
        ink = Over(ink, Hex(0x3A2410), Cover(eyes));
        const double mouth = std::max(std::fabs(std::hypot(dx, dy + 4) - 26) - 3, -(dy - 12));
        ink = Over(ink, Hex(0x8A2A18), Cover(mouth));
        ink = Over(ink, Hex(0xB07020), Cover(SegmentDistance(dx, dy, 0, -8, -4, 8) - 2));
    } else if (r < kSunRadii[2]) {
        const bool red = int(turn * 12) % 2 == 0;
        ink = Shade(red ? Hex(0xB83A24) : Hex(0xE0B040), 1.05 - 0.2 * (r - kSunRadii[1]) / 62);
    } else if (r < kSunRadii[3]) {
        const double step = std::fmod(turn * 20, 1.0);
        const double band = (r - kSunRadii[2]) / 62;
        const bool lit = (step < 0.5) == (band < 0.5);
        ink = lit ? Hex(0x2E9A8C) : Hex(0xE8C058);
    } else {
        const double ray = std::fabs(std::fmod(turn * 16, 1.0) - 0.5) * 2;
        const double reach = (r - kSunRadii[3]) / (kSunRadii[4] - kSunRadii[3]);
        ink = ray < 1 - reach ? Hex(0xF0C048) : Hex(0xA02C1C);
    }
    // The spiral winds a turn every 300 pixels outward; its distance along
    // the circle is shortened by the slant at which it crosses it.
    const double spiralTurn = std::fmod(turn + r / 300, 1.0);
    const double slant = std::hypot(1.0, 2 * kPi * r / 300);
    const double spiral = std::fabs(spiralTurn - 0.5) * 2 * kPi * r / slant - 6;
    ink = Over(ink, Hex(0x2A1A0C), Cover(spiral));
    for (int ring = 1; ring < 4; ++ring)
        ink = Over(ink, Hex(0x2A1A0C), Cover(std::fabs(r - kSunRadii[ring]) - 2));
    return ink;
}

// The stone's part between two radii, on a square just large enough.
Picture SunPiece(const Picture& stone, double inner, double outer)
{
    const int side = int(2 * outer) + 4;
    const int offset = int(kSunRadii[4]) - side / 2;
    Picture piece(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int sx = x + offset, sy = y + offset;
            if (sx < 0 || sy < 0 || sx >= stone.width || sy >= stone.height)
                continue;
            const double r = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0);
            const double coverage = std::min(Cover(r - outer), inner > 0 ? Cover(inner - r) : 1.0);
            const uint8_t* in = stone.At(sx, sy);
            uint8_t* out = piece.At(x, y);
            std::copy(in, in + 3, out);
            out[3] = uint8_t(in[3] * coverage + 0.5);
        }
    return piece;
}

bool MakeIncaSun(const std::string& resources)
{
    GameFiles files(resources, "incasun");
    files.AddBackground("t_is_background", TempleBackground);
    const int stoneSide = int(2 * kSunRadii[4]);
    const Picture stone = PaintPicture(stoneSide, stoneSide, SunStone);
    files.Add("is_face", "face.png", kSunX, kSunY, SunPiece(stone, 0, kSunRadii[1]));
    for (int ring = 1; ring < 4; ++ring)
        files.Add("is_ring_" + std::to_string(ring), "ring_" + std::to_string(ring) + ".png", kSunX, kSunY,
                  SunPiece(stone, kSunRadii[ring], kSunRadii[ring + 1]));
    const double halo = kSunRadii[4] + 36;
    files.Add("t_Complete", "complete.png", kSunX, kSunY,
              PaintPicture(int(2 * halo), int(2 * halo), [&](double x, double y) {
                  const double r = std::hypot(x - halo, y - halo);
                  return Ink{1.0, 0.82, 0.3, std::exp(-std::pow((r - kSunRadii[4] - 8) / 14, 2))};
              }));
    return files.WriteMap("19-Inca-sun-mini.xml",
                          "The Inca sun: a face and three rings about one centre, each turned by the step angle.");
}

// ---- the games' objects in the Study and their rewards ----

// Room around an object for its hover glow.
constexpr int kObjectGlow = 5;

// An object of the Study: a small copy of its game's picture inside an
// outline (a signed distance, negative inside), drawn plain or hovered
// (brighter, with a warm glow outside the outline).
struct StudyObject {
    std::string file;
    int width, height;
    std::function<double(double x, double y)> outline;
    // The picture, over the object's own box.
    Painter face;
};

Picture DrawObject(const StudyObject& object, bool hovered)
{
    const int width = object.width + 2 * kObjectGlow, height = object.height + 2 * kObjectGlow;
    return PaintPicture(width, height, [&](double x, double y) {
        const double ox = x - kObjectGlow, oy = y - kObjectGlow;
        const double distance = object.outline(ox, oy);
        Ink ink{0, 0, 0, 0};
        if (hovered)
            ink = Ink{1.0, 0.84, 0.43, 0.9 * std::clamp(1.0 - distance / kObjectGlow, 0.0, 1.0)};
        if (distance < 1) {
            const Ink face = Shade(object.face(ox, oy), hovered ? 1.2 : 1.0);
            ink = Over(ink, face, Cover(distance));
        }
        return ink;
    });
}

// A painter of a whole picture shrunk to `scale`, averaged over 3 x 3 samples.
Painter Shrunk(const Painter& whole, double scale)
{
    return [whole, scale](double x, double y) {
        Ink sum{0, 0, 0, 0};
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx) {
                const Ink ink = whole((x - 0.5 + (sx + 0.5) / 3) / scale, (y - 0.5 + (sy + 0.5) / 3) / scale);
                sum = {sum.r + ink.r * ink.a, sum.g + ink.g * ink.a, sum.b + ink.b * ink.a, sum.a + ink.a};
            }
        if (sum.a <= 0)
            return Ink{0, 0, 0, 0};
        return Ink{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 9};
    };
}

std::vector<StudyObject> StudyObjects()
{
    // A papyrus sheet between two rolls.
    const Painter papyrus = Shrunk(PapyrusPicture, 0.25);
    StudyObject scroll{"papyrus.png", 125, 105,
                       [](double x, double y) { return BoxDistance(x, y, 2, 0, 123, 105); },
                       [papyrus](double x, double y) {
                           const double roll = std::min(std::fabs(x - 4), std::fabs(x - 121)) - 5;
                           if (roll < 0)
                               return Lerp(Hex(0xE8D4A0), Hex(0xA8884C), y / 105);
                           return Over(Hex(0xDCC58F), papyrus(x - 10, y), Cover(BoxDistance(x, y, 10, 0, 115, 105)));
                       }};
    // The library photo in a dark frame.
    const Painter photo = Shrunk(LibraryPhoto, 0.25);
    StudyObject picture{"photo.png", 132, 92, [](double x, double y) { return BoxDistance(x, y, 0, 0, 132, 92); },
                        [photo](double x, double y) {
                            const double inside = BoxDistance(x, y, 6, 6, 126, 86);
                            return inside > 0 ? Lerp(Hex(0x6A4020), Hex(0x3A2010), y / 92) : photo(x - 6, y - 6);
                        }};
    // The chain board under its lattice.
    const Painter board = Shrunk(ChainBoard, 0.25);
    const Painter lattice = Shrunk(ChainLattice, 0.25);
    StudyObject chain{"chain.png", 128, 98, [](double x, double y) { return BoxDistance(x, y, 0, 0, 128, 98); },
                      [board, lattice](double x, double y) {
                          const Ink under = board(x - 4, y - 4);
                          return Over(under.a > 0 ? under : Hex(0x4A4C54), lattice(x, y));
                      }};
    // The sun stone.
    const Painter stone = Shrunk(SunStone, 0.22);
    const double radius = kSunRadii[4] * 0.22;
    StudyObject sun{"sunstone.png", int(2 * radius) + 2, int(2 * radius) + 2,
                    [radius](double x, double y) { return std::hypot(x - radius - 1, y - radius - 1) - radius; },
                    [stone](double x, double y) { return stone(x - 1, y - 1); }};
    return {scroll, picture, chain, sun};
}

// What each solved game shows on the wall: a scarab amulet (the papyrus), a
// sealed letter (the photo), a key (the chain), a sun medal (the Inca sun).
// They stay in the study, so they need no inventory picture.
std::vector<StudyObject> StudyRewards()
{
    StudyObject scarab{"scarab.png", 46, 56,
                       [](double x, double y) {
                           return std::min(std::hypot((x - 23) / 20, (y - 32) / 23) - 1,
                                           std::hypot((x - 23) / 10, (y - 8) / 8) - 1) * 10;
                       },
                       [](double x, double y) {
                           const Ink shell = Lerp(Hex(0x3AA89A), Hex(0x1A5A6A), y / 56);
                           return Over(shell, Hex(0xE8C058), Cover(std::fabs(x - 23) - 1.2) * (y > 14 ? 1 : 0));
                       }};
    StudyObject letter{"letter.png", 60, 42, [](double x, double y) { return BoxDistance(x, y, 0, 0, 60, 42); },
                       [](double x, double y) {
                           Ink ink = Lerp(Hex(0xF4E8CC), Hex(0xD8C8A0), y / 42);
                           ink = Over(ink, Hex(0x8A7A60), Cover(std::min(SegmentDistance(x, y, 0, 0, 30, 22),
                                                                      SegmentDistance(x, y, 60, 0, 30, 22)) - 0.8));
                           return Over(ink, Hex(0xB02820), Cover(std::hypot(x - 30, y - 23) - 7));
                       }};
    StudyObject key{"key.png", 64, 30,
                    [](double x, double y) {
                        const double bow = std::fabs(std::hypot(x - 13, y - 15) - 9) - 4;
                        const double shaft = BoxDistance(x, y, 20, 12, 62, 18);
                        const double bit = BoxDistance(x, y, 48, 18, 60, 28);
                        return std::min({bow, shaft, bit});
                    },
                    [](double, double y) { return Lerp(Hex(0xE8C060), Hex(0x9A6A20), y / 30); }};
    StudyObject medal{"sunmedal.png", 52, 52,
                      [](double x, double y) {
                          const double teeth = std::cos(12 * std::atan2(y - 26, x - 26)) > 0 ? 3 : 0;
                          return std::hypot(x - 26, y - 26) - (21 + teeth);
                      },
                      [](double x, double y) {
                          const Ink gold = Lerp(Hex(0xF8D060), Hex(0xC08020), y / 52);
                          return Over(gold, Hex(0xB83A24), Cover(std::fabs(std::hypot(x - 26, y - 26) - 12) - 2));
                      }};
    return {scarab, letter, key, medal};
}

bool MakeStudyObjects(const std::string& resources)
{
    const std::string folder = resources + "/images/rooms/study/";
    std::filesystem::create_directories(folder);
    auto save = [&folder](const StudyObject& object) {
        const std::string stem = folder + object.file.substr(0, object.file.size() - 4);
        return DrawObject(object, false).Save(stem + ".png") && DrawObject(object, true).Save(stem + "_over.png");
    };
    for (const StudyObject& object : StudyObjects())
        if (!save(object))
            return false;
    for (const StudyObject& reward : StudyRewards())
        if (!save(reward))
            return false;
    return true;
}

}  // namespace

bool MakeSampleGamesStudy(const std::string& resources)
{
    return MakePapyrus(resources) && MakeLibrary(resources) && MakeChain(resources) && MakeIncaSun(resources) &&
           MakeStudyObjects(resources);
}
