/*
 * Compares the drawing commands of two frames and works out which rectangles have to be composed
 * again. Differences between commands at the same position are gathered in a pixman region,
 * blended areas without an opaque base are added, and the result is cut to the frame. The region's
 * boxes are then joined into fewer rectangles that do not overlap.
 */
#include "engine/detail/FrameRecord.h"

#include <pixman.h>

#include <algorithm>

namespace {

bool SameRect(const PixelRect& a, const PixelRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SameMap(const Affine2d& a, const Affine2d& b)
{
    // Compared exactly, so even the smallest movement counts as a change.
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

void Add(pixman_region32_t& region, const PixelRect& rect)
{
    // Empty or negative sizes are dropped here, before the casts to unsigned could turn a negative
    // one into a huge extent.
    if (rect.width > 0 && rect.height > 0)
        pixman_region32_union_rect(&region, &region, rect.x, rect.y, unsigned(rect.width), unsigned(rect.height));
}

int64_t Area(const PixelRect& r)
{
    // Widened before multiplying, so that large rectangles do not overflow int.
    return int64_t(r.width) * r.height;
}

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return PixelRect{left, top, right - left, bottom - top};
}

// Joins rectangles that overlap, or whose joint box wastes little, until the
// rest are apart: each is composed with one pass over the frame's commands,
// and a command composed twice over the same pixel would blend twice.
std::vector<PixelRect> Merge(std::vector<PixelRect> rects)
{
    // Every join restarts the search, because the grown box may now reach rectangles already
    // compared. Each join also removes one rectangle, so the loop ends.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect joint = Union(rects[i], rects[j]);
                PixelRect common;
                // A third more pixels than the two alone still pays for a
                // pass less over the commands.
                if (Intersect(rects[i], rects[j], common) ||
                    Area(joint) * 3 <= (Area(rects[i]) + Area(rects[j])) * 4) {
                    // Two 10x10 boxes with a gap of 2 have a joint area of 220, and 660 <= 800
                    // joins them; with a gap of 10 it is 300, and 900 > 800 keeps them apart.
                    rects[i] = joint;
                    rects.erase(rects.begin() + long(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    return rects;
}

}  // namespace

bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out)
{
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Right and bottom edges are exclusive, so rectangles that only share an edge do not
    // intersect; `out` is then left as it was.
    if (left >= right || top >= bottom)
        return false;
    out = PixelRect{left, top, right - left, bottom - top};
    return true;
}

bool DrawCommand::SamePixels(const DrawCommand& other) const
{
    // Kind is checked first because the cases below compare only the fields that belong to that
    // kind.
    if (kind != other.kind || !SameRect(clip, other.clip) || !SameRect(bounds, other.bounds))
        return false;
    switch (kind) {
    case Kind::Fill:
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    case Kind::Sprite: {
        const SpriteDraw& a = sprite;
        const SpriteDraw& b = other.sprite;
        // The same surface pointer is not enough: the generation must match too, so a picture
        // recorded at another generation counts as changed.
        return a.surface == b.surface && generation == other.generation && a.hasRegion == b.hasRegion &&
               a.regionX == b.regionX && a.regionY == b.regionY && a.regionWidth == b.regionWidth &&
               a.regionHeight == b.regionHeight && a.wrap == b.wrap && SameMap(a.toTarget, b.toTarget) &&
               a.tintR == b.tintR && a.tintG == b.tintG && a.tintB == b.tintB && a.alpha == b.alpha &&
               a.additive == b.additive;
    }
    case Kind::Particle:
        return texture == other.texture && generation == other.generation && x == other.x && y == other.y &&
               size == other.size && red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha && additive == other.additive;
    }
    return false;
}

std::vector<PixelRect> FindDamage(const std::vector<DrawCommand>* previous, const std::vector<DrawCommand>& current,
                                  int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    if (!previous)
        return {PixelRect{0, 0, width, height}};
    pixman_region32_t damage, touched, covered;
    pixman_region32_init(&damage);
    pixman_region32_init(&touched);
    pixman_region32_init(&covered);
    const size_t common = std::min(previous->size(), current.size());
    for (size_t i = 0; i < common; ++i) {
        // Commands are matched by position, so one inserted at the front shifts the rest and can
        // mark them all as changed. Both bounds are added: the old place must lose the earlier
        // drawing and the new place must gain the current one.
        if (!current[i].SamePixels((*previous)[i])) {
            Add(damage, current[i].bounds);
            Add(damage, (*previous)[i].bounds);
        }
    }
    // At most one of these two loops runs: leftover old commands have vanished from the frame,
    // leftover new ones have just appeared.
    for (size_t i = common; i < previous->size(); ++i)
        Add(damage, (*previous)[i].bounds);
    for (size_t i = common; i < current.size(); ++i)
        Add(damage, current[i].bounds);
    for (const DrawCommand& command : current) {
        Add(touched, command.bounds);
        if (command.replaces)
            Add(covered, command.bounds);
    }
    // What remains is blended with no opaque command of this frame on the same pixels. It is
    // composed anew even when the commands are unchanged, since blending over the kept frame would
    // apply it twice.
    pixman_region32_subtract(&touched, &touched, &covered);
    pixman_region32_union(&damage, &damage, &touched);
    // Bounds may reach past the frame; cutting here keeps every box below inside it.
    pixman_region32_intersect_rect(&damage, &damage, 0, 0, unsigned(width), unsigned(height));

    std::vector<PixelRect> rects;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&damage, &count);
    // Past a few dozen scattered pieces, joining them costs more than
    // composing their common box.
    constexpr int kMostPieces = 48;
    // The common box stands in for all pieces, and zeroing the count skips the copying loop below.
    if (count > kMostPieces) {
        const pixman_box32_t* all = pixman_region32_extents(&damage);
        rects.push_back(PixelRect{all->x1, all->y1, all->x2 - all->x1, all->y2 - all->y1});
        count = 0;
    }
    for (int i = 0; i < count; ++i)
        rects.push_back(PixelRect{boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1});
    // `boxes` points into the region's own storage, so the regions are released only after the
    // rectangles have been copied out.
    pixman_region32_fini(&damage);
    pixman_region32_fini(&touched);
    pixman_region32_fini(&covered);
    // Region boxes are already disjoint, but an uneven shape comes as several strips; joining them
    // saves passes over the commands at the price of some unchanged pixels.
    return Merge(std::move(rects));
}
