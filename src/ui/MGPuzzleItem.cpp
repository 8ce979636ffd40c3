#include "ui/MGPuzzleItem.h"

#include "core/CIndieLib.h"
#include "core/VarDatabase.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"
#include "scene/LMapNode.h"

#include <algorithm>
#include <cmath>

int MGPuzzleItem::topZ = 0;
int MGPuzzleItem::bottomZ = 9999;

namespace {

// Turning and flipping close a fixed share of the remaining angle per second.
constexpr float kTurnRate = 7.0f;
// Glow comes and goes in 1/7 s.
constexpr float kGlowRate = 7.0f;
// Snap thresholds: close enough to end a turn, a move, a fade, a flip.
constexpr float kAngleSnap = 1.0f;
constexpr float kMoveSnap = 2.0f;
constexpr float kAlphaSnap = 0.01f;
constexpr float kFlipSnap = 2.0f;
// Overlay type the glow sprite is drawn with.
constexpr int kGlowOverlay = 2;

// A step's share of the remaining distance; a slow frame closes the
// distance rather than overshooting past the target.
float EasingShare(float rate, float dt)
{
    return std::min(rate * dt, 1.0f);
}

int ToByte(float unit)
{
    return std::clamp(int(unit * 255.0f), 0, 255);
}

}  // namespace

MGPuzzleItem::MGPuzzleItem(const WindowServices& services, LMapNode* node, LMap* ownerMap)
    : node(node), ownerMap(ownerMap), frontSurface(node->GetSurface()), homeX(node->Sprite().GetPosX()),
      homeY(node->Sprite().GetPosY()), homeZ(node->Sprite().GetPosZ()), homeAngle(node->Sprite().GetAngleZ()),
      targetAngle(node->Sprite().GetAngleZ()), onFlip([] {}), services_(services)
{
}

MGPuzzleItem::~MGPuzzleItem()
{
    IND_Entity2dManager* sprites = services_.scene.engine.Entity2dManager;
    if (overlayAdded_ && sprites)
        sprites->Delete(&overlay);
    onFlip = nullptr;
}

void MGPuzzleItem::Init()
{
    const IND_Entity2d& sprite = node->Sprite();
    targetAngle = sprite.GetAngleZ();
    targetX = sprite.GetPosX();
    targetY = sprite.GetPosY();
    overlay.SetSurface(sprite.GetSurface());
    overlay.SetHotSpot(sprite.GetHotSpotX(), sprite.GetHotSpotY());
    // The glow shares its node's z: a map numbers its nodes' z one after
    // another, so the z above the node is the next node's, and that tie would
    // draw the glow over the next node. Added after its node, the glow is
    // drawn just above it and below everything of a greater z.
    overlay.SetPosition(sprite.GetPosX(), sprite.GetPosY(), sprite.GetPosZ());
    overlay.SetTransparency(0);
    overlay.SetScale(sprite.GetScaleX(), sprite.GetScaleY());
    overlay.SetOverlay(kGlowOverlay);
    if (IND_Entity2dManager* sprites = services_.scene.engine.Entity2dManager)
        overlayAdded_ = sprites->Add(node->GetLayer(), &overlay);
    accuracy = float(services_.settings.GetVal("MGItemAccuracy", 5));
}

float MGPuzzleItem::FrameSeconds() const
{
    const IND_Render* render = services_.scene.engine.Render;
    return render ? float(render->GetFrameTime() / 1000.0) : 0.0f;
}

void MGPuzzleItem::Update()
{
    const float dt = FrameSeconds();
    IND_Entity2d& sprite = node->Sprite();

    const float angle = sprite.GetAngleZ();
    if (std::fabs(targetAngle - angle) > kAngleSnap) {
        float turned = angle + (targetAngle - angle) * EasingShare(kTurnRate, dt);
        if (std::fabs(targetAngle - turned) <= kAngleSnap) {
            targetAngle = NormalizeAngle(targetAngle);
            turned = targetAngle;
        }
        sprite.SetAngleXYZ(sprite.GetAngleX(), sprite.GetAngleY(), turned);
        overlay.SetAngleXYZ(overlay.GetAngleX(), overlay.GetAngleY(), turned);
    }

    const float x = sprite.GetPosX();
    const float newX = std::fabs(targetX - x) > kMoveSnap ? x + (targetX - x) * EasingShare(speed, dt) : targetX;
    SetPosition(newX, sprite.GetPosY(), 1.0f, sprite.GetPosZ());
    const float y = sprite.GetPosY();
    const float newY = std::fabs(targetY - y) > kMoveSnap ? y + (targetY - y) * EasingShare(speed, dt) : targetY;
    SetPosition(sprite.GetPosX(), newY, 1.0f, sprite.GetPosZ());

    glow = std::clamp(glow + ((selected || lit) ? kGlowRate : -kGlowRate) * dt, 0.0f, 1.0f);

    // A step that would cross the target lands on it: a fast rate or a slow
    // frame would otherwise swing round the target for ever.
    const float alphaStep = alphaRate * dt;
    if (std::fabs(alphaTarget - alpha) <= std::max(kAlphaSnap, alphaStep))
        alpha = alphaTarget;
    else
        alpha = std::clamp(alpha + (alphaTarget > alpha ? alphaStep : -alphaStep), 0.0f, 1.0f);

    if (!enabled)
        glow = 0.0f;
    overlay.SetTransparency(ToByte(glow));
    sprite.SetTransparency(ToByte(alpha));

    const float angleX = sprite.GetAngleX();
    if (std::fabs(flipAngle - angleX) > kFlipSnap) {
        float turnedX = angleX + (flipAngle - angleX) * EasingShare(kTurnRate, dt);
        if (std::fabs(flipAngle - turnedX) <= kFlipSnap)
            turnedX = flipAngle;
        sprite.SetAngleXYZ(turnedX, sprite.GetAngleY(), sprite.GetAngleZ());
        overlay.SetAngleXYZ(turnedX, overlay.GetAngleY(), overlay.GetAngleZ());
    }
}

void MGPuzzleItem::SetPosition(float x, float y, float keepTarget, int z)
{
    node->SetPosition(x, y, z);
    overlay.SetPosition(x, y, node->Sprite().GetPosZ());
    if (keepTarget == 0.0f) {
        targetX = x;
        targetY = y;
    }
}

bool MGPuzzleItem::CheckPlace()
{
    const IND_Entity2d& sprite = node->Sprite();
    const bool home = std::fabs(sprite.GetPosX() - homeX) <= accuracy &&
                      std::fabs(sprite.GetPosY() - homeY) <= accuracy &&
                      std::fabs(sprite.GetAngleZ() - homeAngle) <= accuracy;
    if (home)
        SetPosition(homeX, homeY, 0.0f, -1);
    else
        locked = false;
    return home;
}

void MGPuzzleItem::Select()
{
    if (!locked)
        selected = true;
}

void MGPuzzleItem::Deselect()
{
    if (!locked)
        selected = false;
}

void MGPuzzleItem::SetShow(bool show)
{
    node->SetShow(show);
    overlay.SetShow(show);
}

void MGPuzzleItem::SetFlipped(bool back)
{
    if (!enabled || back == flipped)
        return;
    if (back) {
        if (onFlip)
            onFlip();
        if (backSurface) {
            node->Sprite().SetSurface(backSurface);
            overlay.SetSurface(backSurface);
        }
        flipped = true;
    } else {
        node->Sprite().SetSurface(frontSurface);
        overlay.SetSurface(frontSurface);
        flipped = false;
    }
}

float MGPuzzleItem::NormalizeAngle(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    // A tiny negative value rounds up to 360 when added.
    return degrees >= 360.0f ? 0.0f : degrees;
}

void MGPuzzleItem::SwapPlaces(MGPuzzleItem& a, MGPuzzleItem& b, bool animated)
{
    const float aTargetX = a.targetX;
    const float aTargetY = a.targetY;
    if (animated) {
        a.targetX = b.targetX;
        a.targetY = b.targetY;
        b.targetX = aTargetX;
        b.targetY = aTargetY;
        return;
    }
    a.SetPosition(b.node->Sprite().GetPosX(), b.node->Sprite().GetPosY(), 0.0f, -1);
    b.SetPosition(aTargetX, aTargetY, 0.0f, -1);
}
