// The pictures of the sample game's rooms (Workshop, Attic and Belfry of
// chapter one) and of its diary pages. Every object is a few flat shapes with a
// vertical shading, so the PNG files stay small; each pickable object also
// gets its hover picture (brighter, with a warm glow around it, "_over") and
// its inventory picture (fitted into the middle of a slot, "_mini"); thin
// ones are hit anywhere in their picture.
#include "SampleRooms.h"

#include "ArtPicture.h"
#include "RoomArt.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Room backgrounds cover the whole logical screen.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// ---- colours ----
const Colour kBrass{214, 170, 72, 255}, kBrassDark{150, 108, 36, 255};
// Most shapes take two of these colours for their vertical shading. The usual order is the plain
// one and then its dark partner; the dark one comes first where a part should look lit the other
// way round, as on the lamp's cap, and the same colour given twice leaves a part flat.
const Colour kWood{150, 96, 54, 255}, kWoodDark{96, 58, 30, 255};
const Colour kIron{120, 124, 130, 255}, kIronDark{70, 72, 78, 255};
// The fourth value is the alpha. Glass is the only translucent paint in this palette, at 150 and
// 170 of 255; the rest is opaque.
const Colour kGlass{190, 225, 240, 150}, kGlassDark{140, 190, 215, 170};
const Colour kPaper{244, 232, 204, 255}, kPaperDark{222, 204, 166, 255};
const Colour kAmber{255, 176, 40, 255}, kAmberDark{190, 96, 10, 255};
const Colour kRed{190, 60, 50, 255}, kRedDark{120, 30, 30, 255};
const Colour kGreen{70, 130, 90, 255}, kGreenDark{40, 80, 56, 255};
const Colour kBlue{70, 100, 170, 255}, kBlueDark{40, 60, 110, 255};
const Colour kFlame{255, 240, 160, 255}, kFlameDark{255, 150, 40, 255};
const Colour kInk{40, 34, 30, 255};
const Colour kWhite{250, 250, 245, 255};

// Wall and floor boards; the attic also gets two rafters meeting under the
// roof's ridge, and `furniture` is drawn on top.
Picture Background(Colour wallTop, Colour wallBottom, Colour floorTop, Colour floorBottom, int floorY, int seam,
                   bool beams, const std::vector<Shape>& furniture)
{
    Picture room(kScreenWidth, kScreenHeight);
    // Each pixel is coloured from its position alone. Wall and floor have separate gradients, each
    // running from 0 to 1 over its own height: with floorY at 560, y = 280 is halfway down the
    // wall (280 / 560) and y = 664 halfway down the floor (104 / 208).
    room.Paint([&](double x, double y, uint8_t* out) {
        Colour c = y < floorY ? Mix(wallTop, wallBottom, y / floorY)
                              : Mix(floorTop, floorBottom, (y - floorY) / (kScreenHeight - floorY));
        // A wall seam is two pixels wide and repeats every `seam` pixels from the left edge, so a
        // seam of 128 darkens columns 0, 1, 128, 129 and so on. `seam` is a divisor here and must
        // not be zero.
        const bool wallSeam = y < floorY && int(x) % seam < 2;
        // Floor seams count from the floor's own top edge, not from the picture's, so the first
        // board starts whole whatever floorY is: at 560 the dark rows are 560, 561, 596, 597 and
        // so on.
        const bool floorSeam = y >= floorY && int(y - floorY) % 36 < 2;
        // The rafters are one line folded at the middle of the screen: its centre is at y = 40 for
        // x = 512 and drops 0.45 pixels per pixel sideways, to about 270 at the left edge. The 14
        // is half the thickness, measured straight up and down. The test against floorY keeps them
        // off the floor.
        const bool beam = beams && y < floorY && std::fabs(y - (40.0 + std::fabs(x - 512.0) * 0.45)) < 14.0;
        // The three kinds of line share one darkening step, so a rafter crossing a seam is not
        // darkened twice; the rafter's stronger 0.45 wins there over the seam's 0.25.
        if (wallSeam || floorSeam || beam)
            c = Mix(c, {0, 0, 0, 255}, beam ? 0.45 : 0.25);
        Put(out, c, 255);
        return true;
    });
    Draw(room, furniture);
    return room;
}

// Each entry gives a file name, the picture's width and height, and its shapes in that picture's
// own pixels, listed from back to front. A closing `true` stands on thin objects such as the key.
// MakeSampleRooms looks for three of these names as plain text (lamp_lit, drawer_open and
// hatch_open), so rename them in both places.
std::vector<Thing> WorkshopThings()
{
    // Pictures of one object in two states are drawn to match. The lit lamp repeats the unlit
    // one's size and shapes and adds a flame between the glass and the cap. The open drawer is 20
    // pixels taller, with its front moved from rows 0 to 56 down to 20 to 76 and its knob from 28
    // to 48; change such pairs together.
    return {
        {"lamp.png", 56, 92,
         {Ellipse(28, 84, 24, 7, kBrass, kBrassDark), Box(12, 52, 44, 84, kBrass, kBrassDark, 8),
          Box(18, 12, 38, 54, kGlass, kGlassDark, 6), Box(14, 4, 42, 14, kBrassDark, kBrass, 3)}},
        {"lamp_lit.png", 56, 92,
         {Ellipse(28, 84, 24, 7, kBrass, kBrassDark), Box(12, 52, 44, 84, kBrass, kBrassDark, 8),
          Box(18, 12, 38, 54, kGlass, kGlassDark, 6), Ellipse(28, 38, 6, 12, kFlame, kFlameDark),
          Box(14, 4, 42, 14, kBrassDark, kBrass, 3)}},
        {"drawer.png", 160, 56, {Box(0, 0, 160, 56, kWood, kWoodDark, 4), Ellipse(80, 28, 9, 9, kBrass, kBrassDark)}},
        {"drawer_open.png", 160, 76,
         {Box(0, 0, 160, 30, kWoodDark, kInk, 2), Box(0, 20, 160, 76, kWood, kWoodDark, 4),
          Ellipse(80, 48, 9, 9, kBrass, kBrassDark)}},
        {"key.png", 64, 26,
         {Ellipse(12, 13, 11, 11, kBrass, kBrassDark), Ellipse(12, 13, 5, 5, kWoodDark, kWoodDark),
          Line(22, 13, 62, 13, 5, kBrass), Box(50, 13, 55, 24, kBrass, kBrassDark), Box(58, 13, 63, 21, kBrass, kBrassDark)},
         true},
        {"hatch.png", 180, 70,
         {Box(0, 0, 180, 70, kWood, kWoodDark, 3), Line(6, 23, 174, 23, 2, kWoodDark), Line(6, 46, 174, 46, 2, kWoodDark),
          Box(76, 26, 104, 44, kIron, kIronDark, 3), Ellipse(90, 35, 3, 3, kInk, kInk)}},
        {"hatch_open.png", 180, 70,
         {Box(0, 0, 180, 70, {30, 24, 20, 255}, {10, 8, 6, 255}, 3), Box(0, 0, 180, 12, kWood, kWoodDark, 3),
          Line(20, 70, 40, 12, 5, kWoodDark), Line(160, 70, 140, 12, 5, kWoodDark)}},
        {"finch.png", 52, 40,
         {Line(6, 20, 20, 24, 7, kBlueDark), Ellipse(26, 24, 15, 11, kBlue, kBlueDark), Ellipse(38, 14, 8, 8, kBlue, kBlueDark),
          Ellipse(40, 12, 2, 2, kInk, kInk), Line(45, 14, 51, 16, 3, kAmberDark), Line(24, 34, 26, 39, 2, kInk)}},
        {"window.png", 200, 160,
         {Box(0, 0, 200, 160, kWood, kWoodDark, 4), Box(10, 10, 190, 150, {150, 200, 240, 255}, {230, 210, 170, 255}),
          Line(100, 10, 100, 150, 6, kWoodDark), Line(10, 80, 190, 80, 6, kWoodDark)}},
        {"clock.png", 110, 110,
         {Ellipse(55, 55, 54, 54, kBrass, kBrassDark), Ellipse(55, 55, 46, 46, kWhite, kPaperDark),
          Line(55, 55, 55, 22, 4, kInk), Line(55, 55, 78, 62, 3, kInk), Ellipse(55, 55, 4, 4, kRedDark, kRedDark)}},
        {"gear.png", 80, 80,
         {Gear(40, 40, 31, 10, 6, kBrass, kBrassDark), Ellipse(40, 40, 12, 12, kBrassDark, kBrassDark),
          Ellipse(40, 40, 5, 5, kInk, kInk)}},
        {"hammer.png", 104, 40,
         {Line(6, 30, 80, 22, 7, kWood), Box(72, 4, 98, 36, kIron, kIronDark, 3)}},
        {"jar.png", 50, 72,
         {Box(4, 14, 46, 72, kGlass, kGlassDark, 9), Box(8, 4, 42, 16, kRed, kRedDark, 3),
          Ellipse(18, 54, 5, 4, kAmber, kAmberDark), Ellipse(31, 60, 4, 3, kAmber, kAmberDark)}},
        {"books.png", 90, 44,
         {Box(0, 26, 90, 44, kRed, kRedDark, 2), Box(6, 12, 82, 28, kGreen, kGreenDark, 2),
          Box(12, 0, 74, 14, kBlue, kBlueDark, 2), Line(4, 35, 86, 35, 2, kBrass)}},
        {"spool.png", 48, 52,
         {Box(0, 0, 48, 8, kWood, kWoodDark, 2), Box(6, 8, 42, 44, kRed, kRedDark), Box(0, 44, 48, 52, kWood, kWoodDark, 2),
          Line(8, 20, 40, 22, 1.5, kRedDark), Line(8, 30, 40, 32, 1.5, kRedDark)}},
        {"oilcan.png", 70, 60,
         {Box(4, 24, 46, 60, kGreen, kGreenDark, 6), Line(40, 30, 68, 8, 5, kGreenDark), Line(10, 24, 20, 10, 4, kIron),
          Line(20, 10, 34, 10, 4, kIron)}},
    };
}

// Entries follow the same layout as in WorkshopThings. The names oilcan.png and hatch.png occur in
// both lists without overwriting each other, because the caller saves each list into its room's
// own folder.
std::vector<Thing> AtticThings()
{
    // The candle has a wick but no flame here; SaveFlame draws that separately as an animation for
    // the same folder.
    return {
        {"tweezers.png", 70, 20, {Line(4, 8, 66, 4, 4, kIron), Line(4, 12, 66, 16, 4, kIronDark)}, true},
        {"loupe.png", 72, 44,
         {Line(40, 22, 70, 22, 9, kWoodDark), Ellipse(22, 22, 20, 20, kBrass, kBrassDark), Ellipse(22, 22, 15, 15, kGlass, kGlassDark)}},
        {"oilcan.png", 70, 60,
         {Box(4, 24, 46, 60, kGreen, kGreenDark, 6), Line(40, 30, 68, 8, 5, kGreenDark), Line(10, 24, 20, 10, 4, kIron),
          Line(20, 10, 34, 10, 4, kIron)}},
        {"quill.png", 30, 90,
         {Ellipse(15, 36, 10, 34, kWhite, kPaperDark), Line(15, 10, 15, 88, 2, kInk)},
         true},
        {"amberdisc.png", 64, 64,
         {Ellipse(32, 32, 30, 30, kAmber, kAmberDark), Ellipse(32, 32, 18, 18, kAmberDark, kAmber),
          Ellipse(32, 32, 5, 5, kBrassDark, kBrassDark)}},
        {"hatch.png", 180, 60,
         {Box(0, 0, 180, 60, kWood, kWoodDark, 3), Line(6, 20, 174, 20, 2, kWoodDark), Line(6, 40, 174, 40, 2, kWoodDark),
          Box(76, 22, 104, 38, kIron, kIronDark, 3)}},
        {"trunk.png", 220, 130,
         {Box(0, 30, 220, 130, kWood, kWoodDark, 6), Box(0, 0, 220, 40, kWoodDark, kWood, 14), Line(40, 2, 40, 128, 8, kIron),
          Line(180, 2, 180, 128, 8, kIron), Box(98, 34, 122, 58, kBrass, kBrassDark, 3)}},
        {"globe.png", 90, 120,
         {Box(40, 96, 50, 110, kWoodDark, kWoodDark), Ellipse(45, 114, 30, 6, kWood, kWoodDark),
          Ellipse(45, 50, 40, 40, kBlue, kBlueDark), Ellipse(34, 40, 14, 10, kGreen, kGreenDark),
          Ellipse(58, 62, 10, 12, kGreen, kGreenDark)}},
        {"candle.png", 40, 80,
         {Ellipse(20, 74, 18, 5, kBrass, kBrassDark), Box(12, 24, 28, 74, kWhite, kPaperDark, 3), Line(20, 24, 20, 16, 2, kInk)}},
        {"hourglass.png", 56, 90,
         {Box(0, 0, 56, 8, kWood, kWoodDark, 2), Box(0, 82, 56, 90, kWood, kWoodDark, 2),
          Ellipse(28, 26, 20, 18, kGlass, kGlassDark), Ellipse(28, 64, 20, 18, kGlass, kGlassDark),
          Ellipse(28, 72, 14, 8, {230, 200, 140, 255}, {200, 160, 100, 255})}},
        {"bell.png", 70, 72,
         {Ellipse(35, 8, 6, 6, kBrassDark, kBrassDark), Box(12, 10, 58, 58, kBrass, kBrassDark, 16),
          Box(2, 50, 68, 62, kBrass, kBrassDark, 5), Ellipse(35, 66, 6, 6, kBrassDark, kBrassDark)}},
        {"compass.png", 64, 64,
         {Ellipse(32, 32, 30, 30, kBrass, kBrassDark), Ellipse(32, 32, 24, 24, kWhite, kPaperDark),
          Line(32, 32, 32, 12, 4, kRed), Line(32, 32, 32, 52, 4, kInk)}},
    };
}

// A gear's animation frames: a small wheel turning a fifth of a tooth per frame.
bool SaveWheel(const std::string& folder)
{
    // The file lists its frames first and the sequence that plays them after, so the loop fills
    // two strings side by side, `xml` with the frames and `steps` with the sequence, and they are
    // joined at the end.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!-- The escapement wheel of the workshop turning. Made by tools/artgen. -->\n<animation>\n";
    std::string steps;
    const int frames = 5;
    const int teeth = 12;
    for (int i = 0; i < frames; ++i) {
        Picture wheel(48, 48);
        // One tooth takes 30 degrees of the circle and each frame turns 6 of them: 0, 6, 12, 18
        // and 24. A sixth frame at 30 would look just like the first, so the sequence repeats
        // without a jump. This holds for other counts too, as both come from `teeth` and `frames`.
        const double turn = 2 * kPi / teeth * i / frames;
        wheel.Paint([&](double x, double y, uint8_t* out) {
            // Subtracting the turn from the pixel's angle rotates the wheel itself, clockwise on
            // the screen because y grows downwards.
            const double angle = std::atan2(y - 24, x - 24) - turn;
            // The outline is 23 pixels from the centre where the cosine is positive and 20
            // elsewhere, which gives `teeth` teeth as wide as their gaps. The largest radius
            // leaves one pixel free inside the 48 pixel picture.
            const double edge = 20 + (std::cos(teeth * angle) > 0 ? 3 : 0) - std::hypot(x - 24, y - 24);
            const double hole = std::hypot(x - 24, y - 24) - 6;
            // Both distances are positive inside the metal: `edge` within the outline, `hole`
            // outside the axle hole of radius 6. The smaller coverage wins, so a pixel must pass
            // both, and adding 0.5 before the clamp softens each border over one pixel.
            const double coverage = std::min(std::clamp(edge + 0.5, 0.0, 1.0), std::clamp(hole + 0.5, 0.0, 1.0));
            const Colour c = Mix(kBrass, kBrassDark, y / 48);
            Put(out, c, Edge(coverage));
            return coverage > 0;
        });
        const std::string name = "wheel" + std::to_string(i);
        // A frame is saved before it is listed, and a failure leaves before wheel.xml is written,
        // so a new list never names a frame that could not be saved. Frames already written stay
        // on the disk.
        if (!wheel.Save(folder + name + ".png"))
            return false;
        xml += "\t<frame name=\"" + name + "\" file=\"" + name + ".png\"/>\n";
        steps += "\t\t<step frame=\"" + name + "\" time=\"90\"/>\n";
    }
    xml += "\t<sequence name=\"turn\">\n" + steps + "\t</sequence>\n</animation>\n";
    return WriteText(folder + "wheel.xml", xml);
}

// A candle flame that flickers: three shapes of flame.
bool SaveFlame(const std::string& folder)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!-- The attic candle's flame. Made by tools/artgen. -->\n<animation>\n";
    // These are half heights. The flame's centre is put at 30 minus the value, so its foot stays
    // at y = 30 while its tip moves: 11 gives a tip at 8, 14 one at 2 and 9 one at 12. Values
    // above 15 would leave the picture at the top.
    const double heights[] = {11, 14, 9};
    // The leans shift the whole flame sideways from x = 10. With a half width of 5 it reaches from
    // 3.5 to 16.5 at most, inside the 20 pixel picture. Both arrays need one entry for each pass
    // of the loop below.
    const double leans[] = {0, 1.5, -1.5};
    std::string steps;
    for (int i = 0; i < 3; ++i) {
        Picture flame(20, 32);
        Draw(flame, {Ellipse(10 + leans[i], 30 - heights[i], 5, heights[i], kFlame, kFlameDark)});
        const std::string name = "flame" + std::to_string(i);
        if (!flame.Save(folder + name + ".png"))
            return false;
        xml += "\t<frame name=\"" + name + "\" file=\"" + name + ".png\"/>\n";
        // The steps last unequally long, 80, 110 and 140, so the flicker has no even beat.
        steps += "\t\t<step frame=\"" + name + "\" time=\"" + std::to_string(80 + 30 * i) + "\"/>\n";
    }
    xml += "\t<sequence name=\"flicker\">\n" + steps + "\t</sequence>\n</animation>\n";
    return WriteText(folder + "flame.xml", xml);
}

// The single mote picture and the emitter file that refers to it by bare name go into the same
// folder, the picture first; if that fails, the emitter file is not written.
bool SaveDust(const std::string& folder)
{
    Picture mote(8, 8);
    mote.Paint([](double x, double y, uint8_t* out) {
        // The mote fades evenly from the centre, to half strength at 2 pixels and nothing at 4.
        // The corners lie farther out than 4, where the formula turns negative, hence the lower
        // limit of zero. Only the alpha varies; the colour is the emitter's colorStart, FFF6DC,
        // throughout.
        const double light = std::max(0.0, 1.0 - std::hypot(x - 4, y - 4) / 4);
        out[0] = 255;
        out[1] = 246;
        out[2] = 220;
        out[3] = Edge(light);
        return light > 0;
    });
    return mote.Save(folder + "dust.png") &&
           WriteText(folder + "dust.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!-- Dust drifting in the light of a window. Made by tools/artgen. -->\n"
                     "<particles>\n"
                     "\t<emitter texture=\"dust.png\" rate=\"12\" max=\"60\" life=\"4000\" lifeSpread=\"1500\"\n"
                     "\t         speed=\"8\" speedSpread=\"6\" angle=\"90\" angleSpread=\"120\" gravityY=\"2\"\n"
                     "\t         radius=\"60\" sizeStart=\"5\" sizeEnd=\"3\" colorStart=\"FFF6DC\" colorEnd=\"FFE0A0\"\n"
                     "\t         alphaStart=\"160\" alphaEnd=\"0\" additive=\"1\"/>\n"
                     "</particles>\n");
}

// The belfry, the room with physics: a lantern on a pivot and a crate of
// clock weights on a vertical rail. The pictures keep exactly the sizes the
// room's physics file gives its boxes, so they carry no hover glow.
bool SaveBelfry(const std::string& folder)
{
    // The background's wall and floor are shaded by Background, while the lantern, crate and rail
    // are separate pictures for the moving parts. They are stored with plain Save rather than
    // SaveThing, which leaves them without the extra pictures the pickable objects get.
    const Colour stone{112, 104, 96, 255}, stoneDark{74, 68, 62, 255};
    // A beam across the top holds the lantern's pivot at (300, 214).
    const std::vector<Shape> beam = {Box(0, 150, 1024, 196, kWood, kWoodDark, 2), Line(300, 196, 300, 214, 4, kIronDark)};
    Picture lantern(48, 96);
    // The glass comes before the flame and the two side bars, so the bars cover its left and right
    // edges, and the foot comes last to close the lower ends of the bars.
    Draw(lantern, {Box(6, 0, 42, 10, kIronDark, kIron, 3), Box(4, 10, 44, 80, kGlass, kGlassDark, 6),
                   Ellipse(24, 48, 7, 14, kFlame, kFlameDark), Line(4, 10, 4, 80, 3, kIronDark),
                   Line(44, 10, 44, 80, 3, kIronDark), Box(2, 80, 46, 96, kIron, kIronDark, 4)});
    Picture crate(64, 64);
    Draw(crate, {Box(0, 0, 64, 64, kWood, kWoodDark, 3), Line(4, 4, 60, 60, 5, kWoodDark),
                 Line(4, 60, 60, 4, 5, kWoodDark), Box(0, 0, 64, 8, kWoodDark, kWood, 2),
                 Box(0, 56, 64, 64, kWoodDark, kWood, 2)});
    Picture rail(16, 280);
    Draw(rail, {Box(4, 0, 12, 280, kIron, kIronDark, 2), Box(0, 0, 16, 8, kIronDark, kIron, 2),
                Box(0, 272, 16, 280, kIronDark, kIron, 2)});
    // The `false` leaves out the sloping rafters of Background; the list called `beam` is the
    // straight one and goes in as furniture. The floor starts at 620 and the stone seams are 64
    // pixels apart.
    return Background(stone, stoneDark, {84, 66, 50, 255}, {52, 40, 30, 255}, 620, 64, false, beam)
               .Save(folder + "background.png") &&
           lantern.Save(folder + "lantern.png") && crate.Save(folder + "crate.png") && rail.Save(folder + "rail.png");
}

// The ways between the attic and the belfry: a ladder leaning on the
// attic's wall leads up, a trapdoor in the belfry's floor leads back down.
bool SaveBelfryWays(const std::string& attic, const std::string& belfry)
{
    std::vector<Shape> ladder = {Line(8, 0, 8, 300, 8, kWood), Line(52, 0, 52, 300, 8, kWood)};
    // Seven rungs, at y = 24, 68 and so on to 288. Each runs between the centre lines of the two
    // side rails and is added after them, so its ends lie over the rails.
    for (int y = 24; y < 300; y += 44)
        ladder.push_back(Line(8, y, 52, y, 6, kWoodDark));
    // The handle is a ring made of two discs: an iron one of radius 10 and over it one of radius 6
    // in the colour of dark wood, which leaves 4 pixels of iron showing.
    const Thing trapdoor = {"hatch.png", 140, 50,
                            {Box(0, 0, 140, 50, kWood, kWoodDark, 3), Line(6, 17, 134, 17, 2, kWoodDark),
                             Line(6, 33, 134, 33, 2, kWoodDark), Ellipse(70, 25, 10, 10, kIron, kIronDark),
                             Ellipse(70, 25, 6, 6, kWoodDark, kWoodDark)}};
    // Each end of the way goes into the folder of the room it is seen in. The belfry's hatch.png
    // is a different picture from the attic's file of that name. The ladder's own closing `true`
    // marks it as thin, like the key, since much of its picture is the gaps between rungs.
    return SaveThing(attic, {"ladder.png", 60, 300, ladder, true}, true) && SaveThing(belfry, trapdoor, true);
}

// Odds and ends on the belfry's floor: five to look at and the wedge that
// Mira takes along, each with its hover and inventory pictures.
bool SaveBelfryFinds(const std::string& folder)
{
    // Six slanting strokes, each 8 pixels below the one before and falling 4 pixels from left to
    // right. The last runs from y = 44 to 48, inside the 52 pixel picture. Light and dark iron
    // alternate so that the coils can be told apart.
    std::vector<Shape> spring;
    for (int i = 0; i < 6; ++i)
        spring.push_back(Line(4, 4 + i * 8, 36, 8 + i * 8, 4, i % 2 ? kIronDark : kIron));
    const std::vector<Thing> finds = {
        {"rope.png", 60, 44,
         {Ellipse(30, 22, 28, 20, kWood, kWoodDark), Ellipse(30, 22, 18, 12, kWoodDark, kWood),
          Ellipse(30, 22, 9, 5, kInk, kInk)}},
        {"weight.png", 40, 56,
         {Ellipse(20, 8, 8, 7, kIron, kIronDark), Ellipse(20, 8, 4, 3, kInk, kInk), Box(2, 14, 38, 56, kIron, kIronDark, 5)}},
        {"spring.png", 40, 52, spring, true},
        {"pin.png", 60, 16, {Line(6, 8, 58, 8, 4, kBrass), Ellipse(7, 8, 6, 6, kBrassDark, kBrass)}, true},
        {"cog.png", 50, 50, {Gear(25, 25, 20, 10, 4, kBrass, kBrassDark), Ellipse(25, 25, 6, 6, kInk, kInk)}},
        {"wedge.png", 56, 30, {Box(0, 18, 56, 30, kWood, kWoodDark, 2), Line(2, 20, 54, 4, 8, kWood)}},
    };
    for (const Thing& thing : finds)
        if (!SaveThing(folder, thing, true))
            return false;
    return true;
}

// The clockwork behind the town clock's face, a hidden-object scene whose
// groups show as pictures: the two hands and the chime's parts, each group
// with its completed picture, and the winding key on its own. The small door
// in the belfry's wall leads in and back out.
bool SaveClockwork(const std::string& belfry, const std::string& folder)
{
    // These wheels are furniture of the background: they are painted into background.png and get
    // no files of their own, unlike the objects in `finds`.
    const std::vector<Shape> works = {Gear(250, 300, 110, 24, 12, kBrass, kBrassDark), Gear(420, 230, 60, 14, 9, kBrass, kBrassDark),
                                      Gear(780, 300, 130, 28, 12, kBrassDark, kBrass), Ellipse(780, 300, 30, 30, kIronDark, kIron),
                                      Line(0, 470, 1024, 470, 10, kIronDark)};
    // The door is built once and used twice: saved as it stands for the belfry, and again through
    // `door.shapes` among the finds for the clockwork. Its size is repeated in that second entry,
    // so change 80 by 120 in both.
    const Thing door = {"door.png", 80, 120,
                        {Box(0, 0, 80, 120, kWood, kWoodDark, 10), Line(4, 30, 76, 30, 5, kIron), Line(4, 90, 76, 90, 5, kIron),
                         Ellipse(64, 62, 5, 5, kBrass, kBrassDark)}};
    // The slot of a group shows the pictures of its two parts side by side
    // (or one above the other), each in its half.
    const SlotPlace kUpperHalf{kSlotWidth / 2, 24, 100, 24}, kLowerHalf{kSlotWidth / 2, 52, 100, 24};
    // A place is a centre and then a width and height. The left one covers x from 10 to 58 and the
    // right one 62 to 110, with 4 pixels between them; the upper and lower halves above cover y
    // from 12 to 36 and 40 to 64, with the same gap.
    const SlotPlace kLeftHalf{34, kSlotHeight / 2, 48, 56}, kRightHalf{86, kSlotHeight / 2, 48, 56};
    // The first four entries end with the half of the slot that their picture fills. The bell must
    // write out its `false` because the place follows it. The winding key, the two completed
    // pictures and the door give no place and take the default one.
    const std::vector<Thing> finds = {
        {"hourhand.png", 60, 16, {Line(4, 8, 44, 8, 6, kInk), Ellipse(50, 8, 8, 6, kInk, kInk)}, true, kUpperHalf},
        {"minutehand.png", 80, 12, {Line(4, 6, 70, 6, 4, kInk), Ellipse(74, 6, 5, 5, kInk, kInk)}, true, kLowerHalf},
        {"striker.png", 64, 24, {Line(4, 12, 44, 12, 5, kWoodDark), Box(42, 0, 64, 24, kIron, kIronDark, 4)}, true, kLeftHalf},
        {"chimebell.png", 44, 46,
         {Box(8, 4, 36, 36, kBrass, kBrassDark, 10), Box(0, 30, 44, 40, kBrass, kBrassDark, 4), Ellipse(22, 42, 4, 4, kBrassDark, kBrassDark)},
         false, kRightHalf},
        {"windkey.png", 40, 60,
         {Ellipse(20, 14, 16, 12, kBrass, kBrassDark), Ellipse(20, 14, 7, 5, kInk, kInk), Box(16, 24, 24, 60, kBrass, kBrassDark, 2)}},
        {"hands.png", 60, 60,
         {Ellipse(30, 30, 28, 28, kPaper, kPaperDark), Line(30, 30, 30, 10, 5, kInk), Line(30, 30, 46, 36, 3, kInk),
          Ellipse(30, 30, 4, 4, kInk, kInk)}},
        {"chime.png", 60, 60,
         {Box(16, 8, 48, 44, kBrass, kBrassDark, 12), Box(8, 38, 56, 50, kBrass, kBrassDark, 4), Line(2, 56, 30, 40, 5, kWoodDark),
          Box(0, 50, 14, 60, kIron, kIronDark, 3)}},
        {"door.png", 80, 120, door.shapes},
    };
    // The two writes are joined by "or" on their failures, so a background that cannot be saved
    // ends the function before the belfry's door is attempted.
    if (!Background({90, 80, 70, 255}, {60, 52, 46, 255}, {70, 56, 44, 255}, {44, 34, 26, 255}, 600, 80, false, works)
             .Save(folder + "background.png") ||
        !SaveThing(belfry, door, true))
        return false;
    for (const Thing& thing : finds)
        if (!SaveThing(folder, thing, true))
            return false;
    return true;
}

}  // namespace

// The folders are made first, then come the backgrounds, the objects of the two first rooms and
// the remaining pictures, animations and particles. The first write that fails ends the run with
// false and leaves the earlier files in place. A folder that cannot be created is reported
// differently: create_directories throws.
bool MakeSampleRooms(const std::string& resources)
{
    // The paths end in a slash because the savers append the file name directly, as in folder +
    // "wheel.xml".
    const std::string workshop = resources + "/images/rooms/workshop/";
    const std::string attic = resources + "/images/rooms/attic/";
    const std::string diary = resources + "/images/diary/";
    const std::string belfry = resources + "/images/rooms/belfry/";
    const std::string clockwork = resources + "/images/rooms/clockwork/";
    const std::string particles = resources + "/particles/";
    // This has to come before any saving, as the functions above write into these folders without
    // creating them. Folders that already exist are left as they are, so the tool can be run
    // again.
    for (const std::string& folder : {workshop, attic, belfry, clockwork, diary, particles})
        std::filesystem::create_directories(folder);

    // The workbench stands along the back wall of the workshop.
    const std::vector<Shape> bench = {Box(120, 460, 940, 484, kWood, kWoodDark, 3), Box(140, 484, 920, 572, kWoodDark, kInk),
                                      Box(150, 572, 176, 680, kWoodDark, kInk), Box(884, 572, 910, 680, kWoodDark, kInk)};
    // The workshop's wall ends at 560 and the bench's legs reach down to 680, so the bench stands
    // on the floor in front of the wall. The attic is the only room that asks for rafters, and it
    // passes no furniture.
    if (!Background({168, 120, 78, 255}, {120, 80, 48, 255}, {92, 60, 36, 255}, {60, 38, 22, 255}, 560, 128, false,
                    bench)
             .Save(workshop + "background.png") ||
        !Background({96, 100, 116, 255}, {70, 70, 84, 255}, {84, 66, 50, 255}, {52, 40, 30, 255}, 590, 96, true, {})
             .Save(attic + "background.png"))
        return false;

    for (const Thing& thing : WorkshopThings()) {
        // These three pictures show an object after it has changed, and are saved with `false`
        // where the others pass `true`. The match is on the exact file name, so a new picture of
        // this kind must be added here or it is treated like an ordinary object.
        const bool changedState = thing.file == "lamp_lit.png" || thing.file == "drawer_open.png" ||
                                  thing.file == "hatch_open.png";
        if (!SaveThing(workshop, thing, !changedState))
            return false;
    }
    for (const Thing& thing : AtticThings())
        if (!SaveThing(attic, thing, true))
            return false;

    // The lamp's glow: a soft warm disc, faded in by the lamp's counter.
    Picture glow(160, 160);
    glow.Paint([](double x, double y, uint8_t* out) {
        const double light = std::max(0.0, 1.0 - std::hypot(x - 80, y - 80) / 80);
        out[0] = 255;
        out[1] = 200;
        out[2] = 110;
        // Squaring the light makes the glow fall off quickly near the lamp and fade gently at its
        // rim: the alpha is 0.8 at the centre, 0.2 halfway out at 40 pixels and zero at 80.
        out[3] = Edge(light * light * 0.8);
        return light > 0;
    });
    // Dark grounds that the renderer's light text is written on: a slate in
    // a wooden frame, a leather luggage tag and a page of the night-blue diary.
    const Colour slate{58, 70, 66, 255}, slateDark{40, 48, 46, 255};
    Picture note(180, 96);
    // The slate lies 7 pixels inside the wood on each side, and that strip is the visible frame.
    // Text laid over the note has to stay between 9 and 171 across and 9 and 87 down to keep on
    // the dark part.
    Draw(note, {Box(2, 2, 178, 94, kWood, kWoodDark, 4), Box(9, 9, 171, 87, slate, slateDark, 2)});
    Picture tag(150, 64);
    Draw(tag, {Box(2, 2, 148, 62, {120, 62, 34, 255}, {84, 40, 20, 255}, 10), Ellipse(18, 32, 5, 5, kInk, kInk)});
    Picture page(600, 440);
    // The brass line at y = 60 leaves 40 pixels free at either side and parts a strip for a
    // heading from the rest of the page.
    Draw(page, {Box(0, 0, 600, 440, {36, 48, 84, 255}, {24, 30, 58, 255}, 12), Line(40, 60, 560, 60, 2, kBrass)});

    // The calls run from left to right and stop at the first failure. None reads what another has
    // written, so their order decides only which files exist after a failed run.
    return glow.Save(workshop + "lamp_glow.png") && note.Save(workshop + "note.png") && tag.Save(attic + "tag.png") &&
           page.Save(diary + "page.png") && SaveWheel(workshop) && SaveFlame(attic) && SaveDust(particles) &&
           SaveBelfry(belfry) && SaveBelfryWays(attic, belfry) && SaveBelfryFinds(belfry) &&
           SaveClockwork(belfry, clockwork);
}
