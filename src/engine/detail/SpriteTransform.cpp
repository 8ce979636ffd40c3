/*
 * Writes the picture-to-world map out in closed form: flips and the hot spot offset act in picture
 * pixels first, then the scale, then the turn, and the position is added last.
 */
#include "engine/detail/SpriteTransform.h"

#include "engine/IND_Entity2d.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Exact zeros for right angles keep such sprites on the axis-aligned fast path.
double Clean(double value)
{
    // In doubles the cosine of 90 degrees comes out near 6e-17, not 0.
    return std::fabs(value) < 1e-9 ? 0.0 : value;
}

}  // namespace

Affine2d EntityToWorld(const IND_Entity2d& entity)
{
    const double width = entity.GetDrawnWidth();
    const double height = entity.GetDrawnHeight();
    const double cosZ = Clean(std::cos(entity.GetAngleZ() * kPi / 180.0));
    const double sinZ = Clean(std::sin(entity.GetAngleZ() * kPi / 180.0));
    const double scaleX = entity.GetScaleX() * Clean(std::cos(entity.GetAngleY() * kPi / 180.0));
    const double scaleY = entity.GetScaleY() * Clean(std::cos(entity.GetAngleX() * kPi / 180.0));
    const double flipX = entity.GetMirrorX() ? -1.0 : 1.0;
    const double flipY = entity.GetMirrorY() ? -1.0 : 1.0;
    // Picture point relative to the hot spot, before scaling.
    const double offsetX = (entity.GetMirrorX() ? width : 0.0) - entity.GetHotSpotX() * width;
    // With height 100 and hot spot 0.25, rows 0 and 100 lie at -25 and 75; mirrored, they lie at
    // 75 and -25, so the picture flips within its own box.
    const double offsetY = (entity.GetMirrorY() ? height : 0.0) - entity.GetHotSpotY() * height;

    Affine2d map;
    map.a = cosZ * scaleX * flipX;
    map.b = sinZ * scaleX * flipX;
    map.c = -sinZ * scaleY * flipY;
    map.d = cosZ * scaleY * flipY;
    map.tx = entity.GetPosX() + cosZ * scaleX * offsetX - sinZ * scaleY * offsetY;
    map.ty = entity.GetPosY() + sinZ * scaleX * offsetX + cosZ * scaleY * offsetY;
    return map;
}
