#pragma once
// Room objects drawn as a few flat shapes with a vertical shading, with their
// hover ("_over": brighter, a warm glow around) and inventory ("_mini", the
// object fitted into the middle of an inventory slot) pictures; the rooms'
// makers share them.
#include "ArtPicture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Room for the hover glow around an object.
constexpr int kGlow = 4;

// One flat shape, shaded from `top` to `bottom` over its own height. Its
// outline is a signed distance (negative inside).
struct Shape {
    enum Kind { Box, Ellipse, Line, Gear } kind;
    double x0, y0, x1, y1;  // box corners; ellipse centre and radii; line ends; gear centre, radius, teeth
    double size;            // box corner radius; line width; gear tooth depth
    Colour top, bottom;

    double Distance(double x, double y) const
    {
        switch (kind) {
        case Box: {
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            const double hx = (x1 - x0) / 2 - size, hy = (y1 - y0) / 2 - size;
            const double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - size;
        }
        case Ellipse: {
            const double nx = (x - x0) / x1, ny = (y - y0) / y1;
            return (std::hypot(nx, ny) - 1.0) * std::min(x1, y1);
        }
        case Line: {
            const double dx = x1 - x0, dy = y1 - y0;
            const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - size / 2;
        }
        case Gear: {
            const double angle = std::atan2(y - y0, x - x0);
            const double teeth = std::cos(y1 * angle) > 0.0 ? size : 0.0;
            return std::hypot(x - x0, y - y0) - (x1 + teeth);
        }
        }
        return 1.0;
    }

    double Top() const { return kind == Box || kind == Line ? std::min(y0, y1) : y0 - (kind == Gear ? x1 + size : y1); }
    double Bottom() const
    {
        return kind == Box || kind == Line ? std::max(y0, y1) : y0 + (kind == Gear ? x1 + size : y1);
    }
};

inline Shape Box(double x0, double y0, double x1, double y1, Colour top, Colour bottom, double radius = 0)
{
    return {Shape::Box, x0, y0, x1, y1, radius, top, bottom};
}
inline Shape Ellipse(double cx, double cy, double rx, double ry, Colour top, Colour bottom)
{
    return {Shape::Ellipse, cx, cy, rx, ry, 0, top, bottom};
}
inline Shape Line(double x0, double y0, double x1, double y1, double width, Colour colour)
{
    return {Shape::Line, x0, y0, x1, y1, width, colour, colour};
}
inline Shape Gear(double cx, double cy, double radius, int teeth, double depth, Colour top, Colour bottom)
{
    return {Shape::Gear, cx, cy, radius, double(teeth), depth, top, bottom};
}

inline void Draw(Picture& picture, const std::vector<Shape>& shapes, double dx = 0, double dy = 0)
{
    for (const Shape& shape : shapes) {
        const double top = shape.Top(), height = std::max(1.0, shape.Bottom() - top);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const double px = x + 0.5 - dx, py = y + 0.5 - dy;
                const double coverage = std::clamp(0.5 - shape.Distance(px, py), 0.0, 1.0);
                if (coverage > 0)
                    Blend(picture.At(x, y), Mix(shape.top, shape.bottom, (py - top) / height), coverage);
            }
    }
}

// An object: its shapes in a box of `width` x `height`, drawn with room for
// the hover glow on every side.
struct Thing {
    std::string file;
    int width, height;
    std::vector<Shape> shapes;
    // Too thin or open to point at: its whole picture is its hit area.
    bool thin = false;
    // Where its inventory picture shows it in the slot.
    SlotPlace slot = {};
};

inline Picture Render(const Thing& thing)
{
    Picture picture(thing.width + 2 * kGlow, thing.height + 2 * kGlow);
    Draw(picture, thing.shapes, kGlow, kGlow);
    return picture;
}

// Brighter, with a warm halo where the object's edge is near.
inline Picture Hover(const Picture& plain)
{
    return Highlight(plain, {kGlow, true, {255, 214, 110, 230}, 1.0, {40, 36, 24}});
}

inline bool SaveThing(const std::string& folder, const Thing& thing, bool pickable)
{
    const Picture plain = Render(thing);
    Picture shown = plain;
    if (thing.thin)
        FillHitArea(shown);
    if (!shown.Save(folder + thing.file))
        return false;
    return !pickable ||
           (Hover(plain).Save(folder + WithSuffix(thing.file, "_over")) &&
            InventoryPicture(plain, thing.slot).Save(folder + WithSuffix(thing.file, "_mini")));
}

