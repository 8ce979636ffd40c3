// The mini-game frame's pictures: dark wood bands with a brass edge above and
// below the game, and the two notes, a green seal with a tick for a solved
// game and a red one with a cross for a wrong move.
#include "SampleGameFrame.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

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
           error.Save(folder + "error.png");
}
