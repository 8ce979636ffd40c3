/*
 * Draws one transformed sprite into a pixman image. Place works out, without touching pixels,
 * which target box the sprite covers and how it maps back to the picture; Draw then wraps the
 * picture in a pixman image, resamples it if needed and blends it with tint, fade or addition. A
 * resampled picture may come from the caller's ResampledPicture, which lets a sprite at rest skip
 * filtering in later frames. The scratch buffers tile_, turned_ and staging_ back the images used
 * during a draw, and frame_ and resampledThisFrame_ spread the cost of filling the caches.
 */
#include "engine/detail/SpriteCompositor.h"

#include "engine/IND_Surface.h"
#include "engine/detail/PixelRange.h"
#include "engine/detail/ScaledPictureSampler.h"
#include "engine/detail/TurnedPictureSampler.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace {

// Forgives rounding in computed scales: an error of 1e-9 moves the far edge of a 1000 pixel
// picture by a millionth of a pixel.
bool Near(double value, double target)
{
    return std::fabs(value - target) < 1e-9;
}

// Owns a pixman image reference for the length of one draw.
struct ImageRef {
    pixman_image_t* image = nullptr;
    ImageRef() = default;
    // Takes over the caller's reference instead of adding one. Code that replaces image by hand
    // must unref the old one first.
    explicit ImageRef(pixman_image_t* i) : image(i) {}
    ~ImageRef()
    {
        if (image)
            pixman_image_unref(image);
    }
    // A copy would release the same reference twice.
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
};

// Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535. pixman expects the colour
// premultiplied.
pixman_color_t Color16(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return pixman_color_t{static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
                          static_cast<uint16_t>(b * 257), static_cast<uint16_t>(a * 257)};
}

PictureView ViewOf(pixman_image_t* image)
{
    PictureView view;
    view.pixels = pixman_image_get_data(image);
    // pixman counts strides in bytes, the view in 4-byte pixels. The view borrows the pixels, so
    // the image's memory must outlive it.
    view.stride = pixman_image_get_stride(image) / 4;
    view.width = pixman_image_get_width(image);
    view.height = pixman_image_get_height(image);
    return view;
}

void SetTransform(pixman_image_t* image, const Affine2d& map)
{
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    // Affine2d computes x from a, c and tx, and y from b, d and ty, so b and c swap places against
    // reading order. pixman stores the values as 16.16 fixed point.
    transform.matrix[0][0] = pixman_double_to_fixed(map.a);
    transform.matrix[0][1] = pixman_double_to_fixed(map.c);
    transform.matrix[0][2] = pixman_double_to_fixed(map.tx);
    transform.matrix[1][0] = pixman_double_to_fixed(map.b);
    transform.matrix[1][1] = pixman_double_to_fixed(map.d);
    transform.matrix[1][2] = pixman_double_to_fixed(map.ty);
    pixman_image_set_transform(image, &transform);
}

}  // namespace

// Early returns leave the result as SpritePlacement initialises it, so callers must check for
// Drawn before they use box or toSource.
SpritePlacement SpriteCompositor::Place(const PixelRect& clip, const SpriteDraw& sprite)
{
    SpritePlacement place;
    const IND_Surface* surface = sprite.surface;
    if (!surface || !surface->IsLoaded() || sprite.alpha == 0)
        return place;
    place.width = sprite.hasRegion ? sprite.regionWidth : surface->GetWidth();
    place.height = sprite.hasRegion ? sprite.regionHeight : surface->GetHeight();
    if (place.width <= 0 || place.height <= 0)
        return place;
    // Kept for after the clip test, so a sprite outside the clip is reported as Discarded even if
    // its region misses the picture.
    const bool regionMissesPicture = sprite.hasRegion && !sprite.wrap &&
                                     (sprite.regionX + place.width <= 0 || sprite.regionY + place.height <= 0 ||
                                      sprite.regionX >= surface->GetWidth() || sprite.regionY >= surface->GetHeight());

    const Affine2d& map = sprite.toTarget;
    // Against a NaN, std::min and std::max keep their first argument, so corners that are all NaN
    // leave these extremes in place and the range test refuses them.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double cornersX[4] = {0.0, double(place.width), double(place.width), 0.0};
    const double cornersY[4] = {0.0, 0.0, double(place.height), double(place.height)};
    for (int i = 0; i < 4; ++i) {
        double x, y;
        map.Apply(cornersX[i], cornersY[i], x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // NaN fails the comparison too.
    if (!engine_detail::WithinPixelRange(minX) || !engine_detail::WithinPixelRange(maxX) ||
        !engine_detail::WithinPixelRange(minY) || !engine_detail::WithinPixelRange(maxY))
        return place;

    // Either no turn or a quarter turn, mirrored or not: the picture still covers an upright
    // rectangle.
    place.axisAligned = (map.b == 0.0 && map.c == 0.0) || (map.a == 0.0 && map.d == 0.0);
    place.unscaled = map.b == 0.0 && map.c == 0.0 && Near(map.a, 1.0) && Near(map.d, 1.0);
    int x0, y0, x1, y1;
    if (place.axisAligned) {
        // Pixels whose centres lie inside the picture.
        x0 = int(std::ceil(minX - 0.5));
        // The right and bottom ends are exclusive. A picture from 10.3 to 14.3 gets pixels 10 to
        // 13, whose centres 10.5 to 13.5 lie inside it. Using the same rounding for both ends lets
        // adjoining pictures meet without a gap or overlap.
        x1 = int(std::ceil(maxX - 0.5));
        y0 = int(std::ceil(minY - 0.5));
        y1 = int(std::ceil(maxY - 0.5));
    } else {
        // A turned picture can cover part of a pixel whose centre lies outside it, so the box is
        // rounded outwards.
        x0 = int(std::floor(minX));
        x1 = int(std::ceil(maxX));
        y0 = int(std::floor(minY));
        y1 = int(std::ceil(maxY));
    }
    // Recorded before clipping, because Draw caches the whole resampled picture, not just the part
    // in view.
    place.full = PixelRect{x0, y0, x1 - x0, y1 - y0};
    x0 = std::max(x0, clip.x);
    y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.x + clip.width);
    y1 = std::min(y1, clip.y + clip.height);
    if (x0 >= x1 || y0 >= y1) {
        place.result = SpriteResult::Discarded;
        return place;
    }
    // A map that squashes the picture to a line or point has no inverse and can't be sampled.
    if (!map.Inverse(place.toSource) || regionMissesPicture)
        return place;
    place.box = PixelRect{x0, y0, x1 - x0, y1 - y0};
    place.result = SpriteResult::Drawn;
    // A region partly outside its picture leaves part of the box undrawn.
    const bool coversBox = !sprite.hasRegion || sprite.wrap ||
                           (sprite.regionX >= 0 && sprite.regionY >= 0 &&
                            sprite.regionX + place.width <= surface->GetWidth() &&
                            sprite.regionY + place.height <= surface->GetHeight());
    const bool tinted = sprite.tintR != 255 || sprite.tintG != 255 || sprite.tintB != 255;
    // Each condition rules out a case where the pixels below still show through. A turned picture
    // fails because the corners of its box lie outside it.
    place.replaces = sprite.alpha == 255 && !tinted && !sprite.additive && surface->IsOpaque() &&
                     place.axisAligned && coversBox;
    return place;
}

// The source image passes through up to four stages: the picture or its region, the cached
// resampling, a scratch box, and the tinted copy. A stage that replaces it also resets sourceX and
// sourceY, and clears filtered once the pixels are resampled. A null resampled turns caching off.
SpriteResult SpriteCompositor::Draw(pixman_image_t* target, const PixelRect& clip, const SpriteDraw& sprite,
                                    ResampledPicture* resampled)
{
    const SpritePlacement place = Place(clip, sprite);
    if (place.result != SpriteResult::Drawn)
        return place.result;
    const IND_Surface* surface = sprite.surface;
    const Affine2d& map = sprite.toTarget;
    const int width = place.width, height = place.height;
    const bool axisAligned = place.axisAligned, unscaled = place.unscaled;
    const int fullX0 = place.full.x, fullY0 = place.full.y, fullWidth = place.full.width,
              fullHeight = place.full.height;
    const int x0 = place.box.x, y0 = place.box.y;
    const int boxWidth = place.box.width, boxHeight = place.box.height;
    Affine2d toSource = place.toSource;

    // The picture as a fresh pixman view (the surface's own image is never
    // altered) whose pixel (0, 0) is picture pixel (0, 0) after the offset.
    ImageRef source;
    // Upright pictures repeat their edge texels to keep their borders solid; turned ones mix with
    // transparency there, which smooths the slanted edges.
    pixman_repeat_t repeat = axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE;
    // pixman only reads a source, whatever its signature says.
    uint32_t* bits = const_cast<uint32_t*>(surface->GetPixels());
    const int stride = surface->GetWidth() * 4;
    // Added to a position in the region to get the position in the source image.
    double offsetX = 0.0, offsetY = 0.0;
    if (sprite.hasRegion && sprite.wrap) {
        source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, surface->GetWidth(), surface->GetHeight(), bits,
                                                stride);
        if (axisAligned) {
            offsetX = sprite.regionX;
            offsetY = sprite.regionY;
            repeat = PIXMAN_REPEAT_NORMAL;
        } else {
            // A turned tiled region: lay the tiles out once, then turn that.
            Affine2d shift;
            // The shift makes pixel (0, 0) of the tiles read the picture at (regionX, regionY),
            // and the repeat wraps whatever runs past its edges. The result is exactly the region,
            // so no offset is left to apply.
            shift.tx = sprite.regionX;
            shift.ty = sprite.regionY;
            SetTransform(source.image, shift);
            pixman_image_set_repeat(source.image, PIXMAN_REPEAT_NORMAL);
            pixman_image_t* tiles = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                                             tile_.Take(size_t(width) * height), width * 4);
            pixman_image_composite32(PIXMAN_OP_SRC, source.image, nullptr, tiles, 0, 0, 0, 0, 0, 0, width, height);
            // The tiles are already laid out in the memory of tile_, so the picture's view can go.
            pixman_image_unref(source.image);
            source.image = tiles;
        }
    } else if (sprite.hasRegion) {
        // Cropping to the region keeps neighbouring texels of a shared picture out of the filter.
        // A region at -4 with a width of 20 leaves columns 0 to 15 and an offset of -4, so region
        // column 4 reads picture column 0.
        const int left = std::max(sprite.regionX, 0);
        const int top = std::max(sprite.regionY, 0);
        const int right = std::min(sprite.regionX + width, surface->GetWidth());
        const int bottom = std::min(sprite.regionY + height, surface->GetHeight());
        if (left >= right || top >= bottom)
            return SpriteResult::Invisible;
        source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, right - left, bottom - top,
                                                bits + size_t(top) * surface->GetWidth() + left, stride);
        offsetX = sprite.regionX - left;
        offsetY = sprite.regionY - top;
    } else {
        source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, surface->GetWidth(), surface->GetHeight(), bits,
                                                stride);
        // Filtering at an edge then mixes in the opposite edge, so copies laid side by side join
        // without a seam.
        if (sprite.wrap)
            repeat = PIXMAN_REPEAT_NORMAL;
    }

    // The source pixel for the top-left of the box. With a transform set, pixman carries target
    // coordinates into the picture itself, so the box position is passed as it is; a plain copy
    // subtracts the placement: with tx at 10 and a box clipped to start at 15, it reads from
    // column 5.
    int sourceX = x0, sourceY = y0;
    bool filtered = !unscaled;
    if (unscaled) {
        // Whole-pixel placement: a plain copy, pixman's fastest path.
        sourceX = x0 - int(std::lround(map.tx)) + int(std::lround(offsetX));
        sourceY = y0 - int(std::lround(map.ty)) + int(std::lround(offsetY));
        // Outside the source a plain copy must read transparency, or a region that overhangs its
        // picture would smear the edge pixels.
        if (repeat == PIXMAN_REPEAT_PAD)
            repeat = PIXMAN_REPEAT_NONE;
    } else {
        // toSource ends in region coordinates, so the offset is simply added to its translation.
        toSource.tx += offsetX;
        toSource.ty += offsetY;
        SetTransform(source.image, toSource);
        pixman_image_set_filter(source.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    pixman_image_set_repeat(source.image, repeat);

    // pixman's general path for turned pictures is several times slower than
    // sampling them here, and its fast path for scaled ones about half again
    // as slow; only tiled and mirrored ones are left to it.
    const bool turnedHere = filtered && !axisAligned && repeat == PIXMAN_REPEAT_NONE;
    // SampleScaledPicture needs positive factors and no turn. Mirrored and quarter-turned pictures
    // therefore stay with pixman.
    const bool scaledHere = filtered && repeat == PIXMAN_REPEAT_PAD && toSource.b == 0.0 && toSource.c == 0.0 &&
                            toSource.a > 0.0 && toSource.d > 0.0;
    const bool sampledHere = turnedHere || scaledHere;
    // Fills `box` (target pixels) of the filtered picture into `out`.
    auto resample = [&](const PixelRect& box, uint32_t* out) {
        // source is captured by reference and read when this runs, so the call must come before
        // source.image is replaced by the result.
        if (turnedHere) {
            SampleTurnedPicture(ViewOf(source.image), toSource, box, out, box.width);
            return;
        }
        if (scaledHere) {
            SampleScaledPicture(ViewOf(source.image), toSource, box, out, box.width);
            return;
        }
        ImageRef picture(pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width, box.height, out, box.width * 4));
        pixman_image_composite32(PIXMAN_OP_SRC, source.image, nullptr, picture.image, box.x, box.y, 0, 0, 0, 0,
                                 box.width, box.height);
    };

    // Filtering is the costly part; a sprite that stays put is filtered once.
    // Pictures far larger than the target are filtered where seen instead.
    const int64_t targetArea = int64_t(pixman_image_get_width(target)) * pixman_image_get_height(target);
    // For a 1920x1080 target, pictures up to 4147200 pixels qualify. The 64-bit product keeps
    // large scales from overflowing.
    if (filtered && resampled && int64_t(fullWidth) * fullHeight <= 2 * targetArea) {
        // Only the fraction of the position affects filtering. A sprite moved from 10.25 to 13.25
        // keeps the fraction 0.25 and reuses its pixels; floor keeps the fraction positive left of
        // zero as well.
        const double wholeX = std::floor(map.tx), wholeY = std::floor(map.ty);
        ResampledPicture& r = *resampled;
        const bool same = r.surfaceGeneration == surface->GetGeneration() && r.hasRegion == sprite.hasRegion &&
                          r.regionX == sprite.regionX && r.regionY == sprite.regionY &&
                          r.regionWidth == sprite.regionWidth && r.regionHeight == sprite.regionHeight &&
                          r.wrap == sprite.wrap && r.a == map.a && r.b == map.b && r.c == map.c && r.d == map.d &&
                          r.fractionX == map.tx - wholeX && r.fractionY == map.ty - wholeY;
        if (!same) {
            r.surfaceGeneration = surface->GetGeneration();
            r.hasRegion = sprite.hasRegion;
            r.regionX = sprite.regionX;
            r.regionY = sprite.regionY;
            r.regionWidth = sprite.regionWidth;
            r.regionHeight = sprite.regionHeight;
            r.wrap = sprite.wrap;
            r.a = map.a;
            r.b = map.b;
            r.c = map.c;
            r.d = map.d;
            r.fractionX = map.tx - wholeX;
            r.fractionY = map.ty - wholeY;
            // A new mapping is only noted here, and resampled once frame_ has moved on. A sprite
            // that turns or zooms each frame thus doesn't pay for its whole box each time.
            r.mapFrame = frame_;
            r.ready = false;
        } else if (!r.ready && r.mapFrame != frame_ &&
                   (resampledThisFrame_ == 0 ||
                                resampledThisFrame_ + int64_t(fullWidth) * fullHeight <= targetArea / 4)) {
            // The first resampling is let through at any size; further ones must keep the total
            // within a quarter of the target. At 1920x1080 that is 518400 pixels, so after one of
            // 300000, one of 250000 has to wait and is drawn uncached.
            resampledThisFrame_ += int64_t(fullWidth) * fullHeight;
            // Stored relative to the whole part of the position, so the cached picture can move
            // along with the sprite.
            r.left = fullX0 - int(wholeX);
            r.top = fullY0 - int(wholeY);
            r.width = fullWidth;
            r.height = fullHeight;
            // The unclipped box is filled, since parts now out of view may be seen after a move by
            // whole pixels.
            resample(PixelRect{fullX0, fullY0, fullWidth, fullHeight}, r.pixels.Take(size_t(fullWidth) * fullHeight));
            r.ready = true;
        }
        if (r.ready) {
            pixman_image_unref(source.image);
            source.image =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, r.width, r.height, r.pixels.Data(), r.width * 4);
            sourceX = x0 - (int(wholeX) + r.left);
            sourceY = y0 - (int(wholeY) + r.top);
            // The cached image carries no transform, so from here on it is blended as a plain
            // copy.
            filtered = false;
        }
    }
    if (filtered && sampledHere) {
        // Sampled into a scratch box, then blended from there like any unfiltered picture.
        uint32_t* box = turned_.Take(size_t(boxWidth) * boxHeight);
        // Just the clipped box is sampled. Its top-left becomes source pixel (0, 0), hence the
        // reset of sourceX and sourceY below.
        resample(PixelRect{x0, y0, boxWidth, boxHeight}, box);
        pixman_image_unref(source.image);
        source.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, boxWidth, boxHeight, box, boxWidth * 4);
        sourceX = 0;
        sourceY = 0;
        filtered = false;
    }

    const pixman_op_t blend = sprite.additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    const bool tinted = sprite.tintR != 255 || sprite.tintG != 255 || sprite.tintB != 255;
    // pixman has fast paths for filtered copies and for unfiltered blends, but
    // not for filtered additive blends: such pictures, and tinted ones, are
    // first resampled into a scratch box, then blended from there.
    const bool staged = tinted || (filtered && sprite.additive);
    if (staged) {
        ImageRef mask;
        if (tinted) {
            // The colour channels tinted and faded by a component-alpha mask.
            const uint8_t a = sprite.alpha;
            // The mask colour is premultiplied and rounded: a tint of 255 at alpha 128 gives 128.
            pixman_color_t color = Color16((sprite.tintR * a + 127) / 255, (sprite.tintG * a + 127) / 255,
                                           (sprite.tintB * a + 127) / 255, a);
            mask.image = pixman_image_create_solid_fill(&color);
            // Each source channel is multiplied by its own mask channel; without this the mask's
            // alpha alone would count and the tint would be lost.
            pixman_image_set_component_alpha(mask.image, true);
        }
        ImageRef staged(pixman_image_create_bits(PIXMAN_a8r8g8b8, boxWidth, boxHeight,
                                                 staging_.Take(size_t(boxWidth) * boxHeight), boxWidth * 4));
        // PIXMAN_OP_SRC overwrites the whole box, so leftovers in the staging memory don't matter.
        // Filtering still left to pixman takes place here.
        pixman_image_composite32(PIXMAN_OP_SRC, source.image, mask.image, staged.image, sourceX, sourceY, 0, 0, 0, 0,
                                 boxWidth, boxHeight);
        ImageRef fade;
        // A tinted picture already carries its alpha from the mask; fading it here would apply it
        // twice.
        if (!tinted && sprite.alpha != 255) {
            pixman_color_t color = Color16(0, 0, 0, sprite.alpha);
            fade.image = pixman_image_create_solid_fill(&color);
        }
        pixman_image_composite32(blend, staged.image, fade.image, target, 0, 0, 0, 0, x0, y0, boxWidth, boxHeight);
    } else if (sprite.alpha != 255) {
        // A plain mask contributes its alpha alone, so black serves for a picture of any colour.
        pixman_color_t color = Color16(0, 0, 0, sprite.alpha);
        ImageRef mask(pixman_image_create_solid_fill(&color));
        pixman_image_composite32(blend, source.image, mask.image, target, sourceX, sourceY, 0, 0, x0, y0, boxWidth,
                                 boxHeight);
    } else {
        // An opaque picture that covers its box may replace what lies below.
        pixman_image_composite32(place.replaces ? PIXMAN_OP_SRC : blend, source.image, nullptr, target, sourceX, sourceY, 0,
                                 0, x0, y0, boxWidth, boxHeight);
    }
    return SpriteResult::Drawn;
}
