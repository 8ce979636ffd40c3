// Makes the engine's sample pictures, so every picture and table of them in
// the repository is our own and can be made again byte for byte:
//   artgen cursor <folder>     the animated cursor's frames and cursors.xml
//   artgen sparkle <folder>    the sparkle texture and its emitter definitions
//                              (looping; a found object's burst; a hint's)
//   artgen icon <folder>       the window icon, an amber disc with a darker rim
//   artgen font <ttf> <size> <folder> <name>
//                              a bitmap font (<name>.png and <name>.xml) of the
//                              printable ASCII characters of a TrueType face
//   artgen rooms <resources>   the pictures of the sample rooms and diary
//                              pages (SampleRooms.cpp)
//   artgen windows <resources> the pictures of the interface windows
//                              (SampleWindows.cpp)
//   artgen screens <resources> the pictures of the players, help, credits,
//                              notepad and tutorial windows (SampleScreens.cpp)
//   artgen interface <resources>
//                              the in-game interface's pictures and the pen
//                              animation (SampleInterface.cpp)
//   artgen loading <resources> the loading screen's pictures and the logos
//                              with their map (SampleLoading.cpp)
//   artgen gameframe <resources>
//                              the mini-game frame's pictures and the chess
//                              box's (SampleGameFrame.cpp)
//   artgen piecegames <resources>
//                              the pictures and maps of the fifteen, library
//                              photo, chain and Inca sun games (SampleGamesStudy.cpp)
//   artgen observatory <resources>
//                              the observatory room and its five mini-games
//                              (SampleGamesObservatory.cpp)
//   artgen cellar <resources>  the Cellar and its three games: the fire
//                              drawing, the laptop, the wall labyrinth
//                              (SampleGamesCellar.cpp)
//   artgen shrine <resources>  the Shrine and its three games' pictures
//                              (SampleGamesShrine.cpp)
#include "ArtPicture.h"
#include "SampleGameFrame.h"
#include "SampleGamesCellar.h"
#include "SampleGamesObservatory.h"
#include "SampleGamesShrine.h"
#include "SampleGamesStudy.h"
#include "SampleInterface.h"
#include "SampleLoading.h"
#include "SampleRooms.h"
#include "SampleScreens.h"
#include "SampleWindows.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One 32 x 32 cursor frame: a ring of `teeth` bumps turned by `turn`, with a
// dot off centre by (dx, dy), in the colour given.
Picture CursorFrame(uint8_t r, uint8_t g, uint8_t b, int teeth, double turn, double dx, double dy, double ring)
{
    Picture frame(32, 32);
    frame.Paint([&](double x, double y, uint8_t* out) {
        const double cx = x - 16.0, cy = y - 16.0;
        const double distance = std::hypot(cx, cy);
        const double bumps = teeth ? 1.5 * std::max(0.0, std::cos(teeth * (std::atan2(cy, cx) - turn))) : 0.0;
        const double outline = std::min(ring + bumps + 1.5 - distance, distance - (ring + bumps - 1.5));
        const double dot = 3.5 - std::hypot(cx - dx, cy - dy);
        const double coverage = std::max(outline, dot) + 0.5;
        if (coverage <= 0.0)
            return false;
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = Edge(coverage);
        return true;
    });
    return frame;
}

bool MakeCursor(const std::string& folder)
{
    struct Frame {
        const char* name;
        Picture picture;
    };
    std::vector<Frame> frames = {
        {"rest", CursorFrame(240, 240, 230, 0, 0.0, 0, 0, 10)},
        {"watch0", CursorFrame(150, 220, 255, 0, 0.0, -4, 0, 10)},
        {"watch1", CursorFrame(150, 220, 255, 0, 0.0, 0, 0, 10)},
        {"watch2", CursorFrame(150, 220, 255, 0, 0.0, 4, 0, 10)},
        {"take0", CursorFrame(255, 210, 120, 5, 0.0, 0, 0, 9)},
        {"take1", CursorFrame(255, 210, 120, 5, 0.0, 0, 0, 11)},
        {"use0", CursorFrame(200, 255, 160, 6, 0.0, 0, 0, 10)},
        {"use1", CursorFrame(200, 255, 160, 6, kPi / 18, 0, 0, 10)},
        {"use2", CursorFrame(200, 255, 160, 6, kPi / 9, 0, 0, 10)},
        {"exit0", CursorFrame(255, 255, 255, 0, 0.0, 0, 6, 8)},
        {"exit1", CursorFrame(255, 255, 255, 0, 0.0, 0, 9, 8)},
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- The animated cursor: sequence 0 rest, 1 watch, 2 take, 3 use, 4 exit. Made by tools/artgen. -->\n"
        "<animation>\n";
    for (const Frame& frame : frames) {
        const std::string file = std::string("cursor_") + frame.name + ".png";
        if (!frame.picture.Save(folder + "/" + file))
            return false;
        xml += "\t<frame name=\"" + std::string(frame.name) + "\" file=\"" + file + "\"/>\n";
    }
    const char* sequences[][2] = {
        {"rest", "rest:1000"},
        {"watch", "watch0:160 watch1:120 watch2:160 watch1:120"},
        {"take", "take0:180 take1:180"},
        {"use", "use0:90 use1:90 use2:90"},
        {"exit", "exit0:150 exit1:150"},
    };
    for (const auto& sequence : sequences) {
        xml += "\t<sequence name=\"" + std::string(sequence[0]) + "\">\n";
        std::string steps = sequence[1];
        size_t begin = 0;
        while (begin < steps.size()) {
            size_t end = steps.find(' ', begin);
            if (end == std::string::npos)
                end = steps.size();
            const std::string step = steps.substr(begin, end - begin);
            const size_t colon = step.find(':');
            xml += "\t\t<step frame=\"" + step.substr(0, colon) + "\" time=\"" + step.substr(colon + 1) + "\"/>\n";
            begin = end + 1;
        }
        xml += "\t</sequence>\n";
    }
    xml += "</animation>\n";
    return WriteText(folder + "/cursors.xml", xml);
}

bool MakeSparkle(const std::string& folder)
{
    Picture spark(16, 16);
    spark.Paint([](double x, double y, uint8_t* out) {
        const double cx = x - 8.0, cy = y - 8.0;
        const double glow = std::max(0.0, 1.0 - std::hypot(cx, cy) / 8.0);
        const double rays = std::max(0.0, 1.0 - std::min(std::fabs(cx), std::fabs(cy)) / 1.2) * glow;
        const double light = std::min(1.0, glow * glow + rays);
        out[0] = out[1] = out[2] = 255;
        out[3] = Edge(light);
        return light > 0.0;
    });
    // One emitter line of the sparkle, with what sets the kinds apart.
    const auto emitter = [](const std::string& timing) {
        return "\t<emitter texture=\"sparkle.png\" " + timing +
               " max=\"120\" life=\"700\" lifeSpread=\"250\"\n"
               "\t         speed=\"25\" speedSpread=\"15\" angle=\"270\" angleSpread=\"360\" gravityY=\"30\"\n"
               "\t         radius=\"3\" sizeStart=\"12\" sizeEnd=\"3\" colorStart=\"FFF6C8\" colorEnd=\"FFB040\"\n"
               "\t         alphaStart=\"255\" alphaEnd=\"0\" additive=\"1\"/>\n";
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Hover and idle-hint sparkles loop for as long as they are shown. The
    // sparkles where a hidden object was found, and those of a hint on one,
    // are started once without looping: their emission time ends them, so
    // they are not taken for hints later.
    return spark.Save(folder + "/sparkle.png") &&
           WriteText(folder + "/sparkle.xml",
                     head + "<!-- Golden sparkles for hover and hint effects. Made by tools/artgen. -->\n<particles>\n" +
                         emitter("rate=\"45\"") + "</particles>\n") &&
           WriteText(folder + "/found.xml",
                     head + "<!-- A burst of golden sparkles where a hidden object was found. Made by tools/artgen. -->\n"
                            "<particles>\n" + emitter("duration=\"600\" burst=\"20\" rate=\"45\"") + "</particles>\n") &&
           WriteText(folder + "/hint.xml",
                     head + "<!-- Golden sparkles over a hinted object for a few seconds. Made by tools/artgen. -->\n"
                            "<particles>\n" + emitter("duration=\"3000\" rate=\"45\"") + "</particles>\n");
}

bool MakeIcon(const std::string& folder)
{
    Picture icon(32, 32);
    icon.Paint([](double x, double y, uint8_t* out) {
        const double distance = std::hypot(x - 16.0, y - 16.0);
        const bool rim = distance > 12.5;
        out[0] = rim ? 0x8A : 0xF2;
        out[1] = rim ? 0x4B : 0xA9;
        out[2] = 0x00;
        out[3] = Edge(std::clamp(15.5 - distance, 0.0, 1.0));
        return distance < 15.5;
    });
    return icon.Save(folder + "/icon.png");
}

// Printable ASCII on a grid of cells; every cell holds its glyph with a
// margin of kPad pixels on each side, so the cell's width is the glyph's
// advance plus 2 kPad.
bool MakeFont(const std::string& ttf, int size, const std::string& folder, const std::string& name)
{
    constexpr int kPad = 4;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, ttf.c_str(), 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)))
        return false;
    const int ascent = int((face->size->metrics.ascender + 32) >> 6);
    const int lineHeight = int((face->size->metrics.height + 32) >> 6);
    const int cellHeight = lineHeight + 2 * kPad;
    constexpr int kColumns = 16;
    int widest = 0;
    for (int code = 32; code < 127; ++code) {
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_DEFAULT))
            return false;
        widest = std::max(widest, int((face->glyph->advance.x + 32) >> 6));
    }
    const int cellWidth = widest + 2 * kPad;
    Picture sheet(kColumns * cellWidth, (95 + kColumns - 1) / kColumns * cellHeight);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + name + ": made by tools/artgen from " +
                      ttf.substr(ttf.find_last_of('/') + 1) + " at " + std::to_string(size) +
                      " pixels; each glyph has a margin of " + std::to_string(kPad) +
                      " pixels on either side. -->\n<font height=\"" + std::to_string(lineHeight) + "\">\n";
    for (int code = 32; code < 127; ++code) {
        if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER))
            return false;
        const FT_GlyphSlot slot = face->glyph;
        const int advance = int((slot->advance.x + 32) >> 6);
        const int cellX = (code - 32) % kColumns * cellWidth;
        const int cellY = (code - 32) / kColumns * cellHeight;
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
            for (unsigned column = 0; column < slot->bitmap.width; ++column) {
                const int x = cellX + kPad + slot->bitmap_left + int(column);
                const int y = cellY + kPad + ascent - slot->bitmap_top + int(row);
                if (x < cellX || y < cellY || x >= cellX + cellWidth || y >= cellY + cellHeight)
                    continue;
                uint8_t* out = &sheet.rgba[(size_t(y) * sheet.width + x) * 4];
                out[0] = out[1] = out[2] = 255;
                out[3] = slot->bitmap.buffer[row * slot->bitmap.pitch + column];
            }
        xml += "\t<glyph code=\"" + std::to_string(code) + "\" x=\"" + std::to_string(cellX) + "\" y=\"" +
               std::to_string(cellY) + "\" width=\"" + std::to_string(advance + 2 * kPad) + "\" height=\"" +
               std::to_string(cellHeight) + "\" offsetX=\"-" + std::to_string(kPad) + "\" offsetY=\"-" +
               std::to_string(kPad) + "\"/>\n";
    }
    xml += "</font>\n";
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return sheet.Save(folder + "/" + name + ".png") && WriteText(folder + "/" + name + ".xml", xml);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    bool ok = false;
    if (what == "cursor" && argc == 3)
        ok = MakeCursor(argv[2]);
    else if (what == "sparkle" && argc == 3)
        ok = MakeSparkle(argv[2]);
    else if (what == "icon" && argc == 3)
        ok = MakeIcon(argv[2]);
    else if (what == "font" && argc == 6)
        ok = MakeFont(argv[2], std::atoi(argv[3]), argv[4], argv[5]);
    else if (what == "rooms" && argc == 3)
        ok = MakeSampleRooms(argv[2]);
    else if (what == "windows" && argc == 3)
        ok = MakeSampleWindows(argv[2]);
    else if (what == "screens" && argc == 3)
        ok = MakeSampleScreens(argv[2]);
    else if (what == "gameframe" && argc == 3)
        ok = MakeSampleGameFrame(argv[2]);
    else if (what == "interface" && argc == 3)
        ok = MakeSampleInterface(argv[2]);
    else if (what == "loading" && argc == 3)
        ok = MakeSampleLoading(argv[2]);
    else if (what == "piecegames" && argc == 3)
        ok = MakeSampleGamesStudy(argv[2]);
    else if (what == "observatory" && argc == 3)
        ok = MakeSampleGamesObservatory(argv[2]);
    else if (what == "cellar" && argc == 3)
        ok = MakeSampleGamesCellar(argv[2]);
    else if (what == "shrine" && argc == 3)
        ok = MakeSampleGamesShrine(argv[2]);
    else
        std::fprintf(stderr, "usage: artgen cursor|sparkle|icon|rooms|windows|screens|interface|loading|gameframe|piecegames|observatory|cellar|shrine <folder> | artgen font <ttf> <size> <folder> <name>\n");
    if (!ok && !what.empty())
        std::fprintf(stderr, "artgen: %s failed\n", what.c_str());
    return ok ? 0 : 1;
}
