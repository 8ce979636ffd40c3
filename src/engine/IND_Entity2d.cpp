/*
 * Holds what a sprite shows and how it is placed, for the manager and renderer to read. The
 * surface, animation, font and particle pointers are not owned, and each setter clears them all
 * before storing its own, so at most one is set. Animation state is just a start time and a
 * running flag; the shown picture is worked out from the engine clock whenever it is asked for, so
 * nothing has to be updated per frame.
 */
#include "engine/IND_Entity2d.h"

#include "engine/EngineClock.h"
#include "engine/IND_Animation.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Surface.h"

#include <algorithm>

namespace {

uint8_t ToByte(int value)
{
    // Clamps before narrowing, so 300 becomes 255 rather than wrapping to 44.
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

IND_Entity2d::~IND_Entity2d()
{
    // Takes the sprite out of its layer, which would otherwise keep a dangling pointer. A manager
    // that ends first clears this field.
    if (manager_)
        manager_->Delete(this);
}

void IND_Entity2d::ShowNothing()
{
    surface_ = nullptr;
    animation_ = nullptr;
    font_ = nullptr;
    particle_ = nullptr;
}

void IND_Entity2d::SetSurface(IND_Surface* surface)
{
    ShowNothing();
    surface_ = surface;
}

void IND_Entity2d::SetAnimation(IND_Animation* animation)
{
    ShowNothing();
    animation_ = animation;
    // The old sequence number may not exist in the new animation. The replay count is kept.
    sequence_ = 0;
    StartAnimation();
}

bool IND_Entity2d::SetSequence(int sequence)
{
    if (!animation_ || sequence < 0 || sequence >= animation_->GetNumSequences())
        return false;
    // The start time is left alone, so the new sequence shows at the time already elapsed.
    sequence_ = sequence;
    return true;
}

void IND_Entity2d::SetNumReplays(int replays)
{
    replays_ = replays;
}

void IND_Entity2d::StopAnimation()
{
    animationRunning_ = false;
}

void IND_Entity2d::StartAnimation()
{
    animationRunning_ = true;
    animationStart_ = EngineClock::Milliseconds();
}

bool IND_Entity2d::IsAnimationEnded() const
{
    // Stopped and endless animations never count as ended.
    if (!animation_ || !animationRunning_ || replays_ <= 0)
        return false;
    const uint64_t length = animation_->GetSequenceLength(sequence_);
    // A 200 ms sequence with 3 replays ends 600 ms after its start. The length test keeps a
    // sequence that does not exist from ending at once.
    return length > 0 && EngineClock::Milliseconds() - animationStart_ >= length * uint64_t(replays_);
}

const IND_Surface* IND_Entity2d::GetShownSurface() const
{
    // This is null while a font or particle is shown, as their setters clear the surface.
    if (!animation_)
        return surface_;
    if (!animationRunning_)
        return animation_->FrameAt(sequence_, 0);
    // Must come before the plain lookup, which repeats: at exactly 600 ms of a 200 ms sequence it
    // would jump back to the first frame.
    if (IsAnimationEnded())
        return animation_->LastFrame(sequence_);
    return animation_->FrameAt(sequence_, EngineClock::Milliseconds() - animationStart_);
}

void IND_Entity2d::SetFont(IND_Font* font)
{
    ShowNothing();
    font_ = font;
}

void IND_Entity2d::SetParticle(IND_Particle* particle)
{
    ShowNothing();
    particle_ = particle;
    // Brings the particle object to where the sprite already stands; later moves are passed on by
    // SetPosition.
    if (particle_)
        particle_->SetPosition(x_, y_);
}

void IND_Entity2d::SetPosition(float x, float y, int z)
{
    x_ = x;
    y_ = y;
    z_ = z;
    if (particle_)
        particle_->SetPosition(x, y);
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
    // Names stay unique, and a replaced area keeps its place in the list.
    for (IND_CollisionArea& area : areas_) {
        if (area.name == name) {
            area = {name, x, y, width, height};
            return;
        }
    }
    areas_.push_back({name, x, y, width, height});
}

void IND_Entity2d::GetDrawnSize(int& width, int& height) const
{
    width = height = 0;
    // A region takes precedence over whatever is shown, including a text. It survives a change of
    // surface until it is set anew.
    if (HasRegion()) {
        width = regionWidth_;
        height = regionHeight_;
    } else if (font_) {
        // The glyph positions are discarded; the layout is run only for the extent it reports.
        std::vector<IND_Font::PlacedGlyph> placed;
        font_->LayOut(text_, lineSpacing_, charSpacing_, align_, placed, width, height);
    } else if (const IND_Surface* shown = GetShownSurface()) {
        width = shown->GetWidth();
        height = shown->GetHeight();
    }
}

int IND_Entity2d::GetDrawnWidth() const
{
    int width, height;
    GetDrawnSize(width, height);
    return width;
}

int IND_Entity2d::GetDrawnHeight() const
{
    int width, height;
    GetDrawnSize(width, height);
    return height;
}
