#include "engine/IND_Entity2d.h"

#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Surface.h"

#include <algorithm>

namespace {

uint8_t ToByte(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

IND_Entity2d::~IND_Entity2d()
{
    if (manager_)
        manager_->Delete(this);
}

void IND_Entity2d::SetPosition(float x, float y, int z)
{
    x_ = x;
    y_ = y;
    z_ = z;
}

void IND_Entity2d::SetAngleXYZ(float x, float y, float z)
{
    angleX_ = x;
    angleY_ = y;
    angleZ_ = z;
}

void IND_Entity2d::SetScale(float x, float y)
{
    scaleX_ = x;
    scaleY_ = y;
}

void IND_Entity2d::SetHotSpot(float x, float y)
{
    hotSpotX_ = x;
    hotSpotY_ = y;
}

void IND_Entity2d::SetTint(int r, int g, int b)
{
    tintR_ = ToByte(r);
    tintG_ = ToByte(g);
    tintB_ = ToByte(b);
}

void IND_Entity2d::SetTransparency(int transparency)
{
    transparency_ = ToByte(transparency);
}

void IND_Entity2d::SetRegion(int x, int y, int width, int height)
{
    regionX_ = x;
    regionY_ = y;
    regionWidth_ = width;
    regionHeight_ = height;
}

void IND_Entity2d::SetCollisionArea(const std::string& name, int x, int y, int width, int height)
{
    for (IND_CollisionArea& area : areas_) {
        if (area.name == name) {
            area = {name, x, y, width, height};
            return;
        }
    }
    areas_.push_back({name, x, y, width, height});
}

int IND_Entity2d::GetDrawnWidth() const
{
    if (HasRegion())
        return regionWidth_;
    return surface_ ? surface_->GetWidth() : 0;
}

int IND_Entity2d::GetDrawnHeight() const
{
    if (HasRegion())
        return regionHeight_;
    return surface_ ? surface_->GetHeight() : 0;
}
