// The loading screen's pictures and the start-up logos of the sample game.
// Rings are mostly transparent and drawn as a few arcs each, so that their
// turning shows and the PNG files stay small.
#include "SampleLoading.h"

#include "ArtPicture.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRingCount = 6;

// The loading text's blue, for the rings.
constexpr uint8_t kRingR = 0x63, kRingG = 0xA6, kRingB = 0xC4;

// An amber disc with a darker rim and a soft highlight, as on the icon.
Picture AmberDisc(int side)
{
    Picture disc(side, side);
    const double centre = side / 2.0, radius = side / 2.0 - 2;
    disc.Paint([&](double x, double y, uint8_t* rgba) {
        const double distance = std::hypot(x - centre, y - centre);
        const double coverage = radius - distance + 0.5;
        if (coverage <= 0)
            return false;
        const double t = distance / radius;
        const double light = std::exp(-std::pow(std::hypot(x - centre * 0.7, y - centre * 0.7) / radius, 2) * 3);
        const double rim = t > 0.9 ? 0.6 : 1.0;
        rgba[0] = Edge((0.85 + 0.15 * light) * rim);
        rgba[1] = Edge((0.45 + 0.4 * light) * rim);
        rgba[2] = Edge((0.08 + 0.3 * light) * rim);
        rgba[3] = Edge(coverage);
        return true;
    });
    return disc;
}

// Ring `index` (0 innermost): `arcs` arcs with gaps between them.
Picture Ring(int index)
{
    const double radius = 150 + 22 * index;
    const double width = 8 - index * 0.8;
    const int arcs = 2 + index;
    const int side = int(2 * (radius + width)) + 4;
    Picture ring(side, side);
    const double centre = side / 2.0;
    ring.Paint([&](double x, double y, uint8_t* rgba) {
        const double across = width / 2 - std::fabs(std::hypot(x - centre, y - centre) - radius) + 0.5;
        if (across <= 0)
            return false;
        // Each arc fills three quarters of its share of the circle.
        const double turn = (std::atan2(y - centre, x - centre) + kPi) / (2 * kPi) * arcs;
        const double along = (0.75 - (turn - std::floor(turn))) * radius * 2 * kPi / arcs;
        const double coverage = std::min(across, along + 0.5);
        if (coverage <= 0)
            return false;
        const double fade = 1.0 - index * 0.1;
        rgba[0] = uint8_t(kRingR * fade + 255 * (1 - fade));
        rgba[1] = uint8_t(kRingG * fade + 255 * (1 - fade));
        rgba[2] = uint8_t(kRingB * fade + 255 * (1 - fade));
        rgba[3] = Edge(coverage);
        return true;
    });
    return ring;
}

// The maker's mark: a mint leaf on a dark green plate.
Picture MintLogo()
{
    Picture logo(420, 260);
    logo.Paint([&](double x, double y, uint8_t* rgba) {
        const double plate = std::min({x - 4, 416 - x, y - 4, 256 - y}) + 0.5;
        if (plate <= 0)
            return false;
        rgba[0] = 0x1E;
        rgba[1] = 0x4D;
        rgba[2] = 0x32;
        rgba[3] = Edge(plate);
        // The leaf: the overlap of two discs, tilted, with its vein.
        const double dx = x - 210, dy = y - 130;
        const double u = (dx + dy) / std::sqrt(2.0), v = (dx - dy) / std::sqrt(2.0);
        const double leaf = std::min(110 - std::hypot(u, v + 70), 110 - std::hypot(u, v - 70));
        if (leaf > 0) {
            const double vein = std::fabs(v) < 2.5 && std::fabs(u) < 80 ? 0.55 : 1.0;
            rgba[0] = uint8_t(0x7C * vein);
            rgba[1] = uint8_t(0xD6 * vein);
            rgba[2] = uint8_t(0x8C * vein);
        }
        return true;
    });
    return logo;
}

// The game's mark: an amber disc held by a gear on black.
Picture AmberLogo()
{
    Picture logo(300, 300);
    const Picture disc = AmberDisc(150);
    logo.Paint([&](double x, double y, uint8_t* rgba) {
        const double dx = x - 150, dy = y - 150;
        const double teeth = std::cos(12 * std::atan2(dy, dx)) > 0 ? 14 : 0;
        const double gear = 120 + teeth - std::hypot(dx, dy) + 0.5;
        if (gear <= 0)
            return false;
        rgba[0] = 0x8A;
        rgba[1] = 0x8F;
        rgba[2] = 0x99;
        rgba[3] = Edge(gear);
        const int px = int(x) - 75, py = int(y) - 75;
        if (px >= 0 && py >= 0 && px < 150 && py < 150 && disc.At(px, py)[3] > 0) {
            const uint8_t* amber = disc.At(px, py);
            const double a = amber[3] / 255.0;
            for (int c = 0; c < 3; ++c)
                rgba[c] = uint8_t(amber[c] * a + rgba[c] * (1 - a));
        }
        return true;
    });
    return logo;
}

const char* const kLogoMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- The logos shown before loading, in order. Made by tools/artgen. -->\n"
    "<map>\n"
    "\t<nodes>\n"
    "\t\t<node item_id=\"t_logo_harrowmint\" file_surface=\"resources\\logo\\harrowmint.png\" x=\"512\" y=\"384\" "
    "z=\"0\" layer=\"0\"/>\n"
    "\t\t<node item_id=\"t_logo_amberdisc\" file_surface=\"resources\\logo\\amberdisc.png\" x=\"512\" y=\"384\" "
    "z=\"1\" layer=\"0\"/>\n"
    "\t</nodes>\n"
    "</map>\n";

}  // namespace

bool MakeSampleLoading(const std::string& resources)
{
    const std::string loader = resources + "/images/loader/";
    const std::string logo = resources + "/logo/";
    std::filesystem::create_directories(loader);
    std::filesystem::create_directories(logo);
    if (!AmberDisc(260).Save(loader + "loading_0001_Amberdisc.png"))
        return false;
    for (int index = 0; index < kRingCount; ++index) {
        const int number = index + 2;
        const std::string name = "loading_000" + std::to_string(number) + "_Circle " + std::to_string(number) + ".png";
        if (!Ring(index).Save(loader + name))
            return false;
    }
    return MintLogo().Save(logo + "harrowmint.png") && AmberLogo().Save(logo + "amberdisc.png") &&
           WriteText(logo + "logo.xml", kLogoMap);
}
