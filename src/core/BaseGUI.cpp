/*
 * Keeps the cursor sprites, the scene highlight and the info text registered with the engine and
 * in step with the mouse and the game's settings. Init registers the sprites without pictures; the
 * Set methods load or assign pictures later, and SetCursorPosition moves the cursor group
 * together. Pictures loaded here are detached from their sprite before they are freed or replaced,
 * because sprites hold plain pointers to them. Release takes the sprites out first and then frees
 * what they showed.
 */
#include "core/BaseGUI.h"

#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/IND_AnimationManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_FontManager.h"

#include <algorithm>

namespace {

constexpr float kLogicalWidth = 1024.0f;
constexpr float kLogicalHeight = 768.0f;

// The item in hand hangs this far into the play cursor's picture.
constexpr float kMiniCursorOverlap = 10.0f;

// How the exit arrow points for each exit direction.
struct ArrowPose {
    float angle;
    bool mirrored;
};
// Indexed by direction - 1. Left reuses the right-pointing picture mirrored instead of turned by
// 180 degrees, which would put it upside down.
constexpr ArrowPose kArrowPoses[] = {
    {0.0f, false},    // 1: right
    {0.0f, true},     // 2: left
    {90.0f, false},   // 3
    {-90.0f, false},  // 4
};

// The sequence of the cursor animation that shows an exit.
constexpr int kExitSequence = 4;

}  // namespace

BaseGUI::Services BaseGUI::Services::Process()
{
    return Services{CIndieLib::Instance(), BaseResources::Published(), VarDatabase::Instance(),
                    TimerManager::Instance(), SoundManager::Instance()};
}

BaseGUI::BaseGUI() : BaseGUI(Services::Process()) {}

BaseGUI::BaseGUI(const Services& services) : services_(services) {}

void BaseGUI::Init()
{
    IND_Entity2dManager* entities = services_.engine->Entity2dManager;

    entities->Add(kCursorLayer, &miniCursor_);
    miniCursor_.SetShow(true);
    miniCursorShown_ = true;

    entities->Add(kCursorLayer, &infoText_);
    infoText_.SetShow(false);

    entities->Add(kCursorLayer, &additive_);
    additive_.SetShow(false);
    additiveLayer_ = 0;

    entities->Add(kCursorLayer, &animatedCursor_);
    animatedCursor_.SetPosition(0.0f, 0.0f, 23);
    animatedCursor_.SetHotSpot(0.0f, 0.0f);
    animatedCursor_.SetShow(false);

    entities->Add(kCursorLayer, &cursor_);
    cursor_.SetPosition(0.0f, 0.0f, 1);
    cursor_.SetCollisionArea("cursor", 0, 0, 20, 20);
    cursor_.SetHotSpot(0.5f, 0.5f);

    entities->Add(kCursorLayer, &playCursor_);
    playCursor_.SetHotSpot(0.0f, 0.0f);
    playCursor_.SetPosition(0.0f, 0.0f, 2);

    entities->Add(kCursorLayer, &exitArrow_);
    exitArrow_.SetHotSpot(0.5f, 0.5f);
    exitArrow_.SetPosition(0.0f, 0.0f, 3);
}

// The engine's managers are checked for null, but the engine and the resources themselves must
// still exist, so this has to run before they are torn down.
void BaseGUI::Release()
{
    IND_Entity2dManager* entities = services_.engine->Entity2dManager;
    for (IND_Entity2d* sprite :
         {&miniCursor_, &infoText_, &additive_, &animatedCursor_, &cursor_, &playCursor_, &exitArrow_}) {
        if (entities)
            entities->Delete(sprite);
    }
    // The sprites stop showing what is freed below.
    animatedCursor_.SetAnimation(nullptr);
    infoText_.SetFont(nullptr);
    cursor_.SetSurface(nullptr);
    playCursor_.SetSurface(nullptr);
    if (services_.engine->AnimationManager)
        services_.engine->AnimationManager->Delete(&cursorAnimation_);
    if (services_.engine->FontManager)
        services_.engine->FontManager->Delete(&infoFont_);
    services_.resources->DeleteSurface(&cursorSurface_);
    services_.resources->DeleteSurface(&playCursorSurface_);
}

void BaseGUI::ShowCursor(bool show)
{
    cursor_.SetShow(show);
    playCursor_.SetShow(show);
    exitArrow_.SetShow(show);
}

void BaseGUI::Pause()
{
    services_.timers->PauseAll();
}

void BaseGUI::Resume()
{
    services_.timers->UnpauseAll();
    services_.sound->ResumeChannel("Music");
    services_.sound->ResumeChannel("Sound");
}

void BaseGUI::ReloadCursorSurface(IND_Surface& surface, IND_Entity2d& sprite, const std::string& path)
{
    // Detached first, so that the sprite never points at a freed surface; after a failed load it
    // simply stays without one.
    sprite.SetSurface(nullptr);
    services_.resources->DeleteSurface(&surface);
    if (services_.resources->LoadSurface(&surface, path, IND_ALPHA, IND_32))
        sprite.SetSurface(&surface);
}

void BaseGUI::SetCursorImage(const std::string& path)
{
    ReloadCursorSurface(cursorSurface_, cursor_, path);
}

void BaseGUI::SetPlayCursorImage(const std::string& path)
{
    ReloadCursorSurface(playCursorSurface_, playCursor_, path);
    playCursor_.SetCollisionArea("cursorPlay", 0, 0, 3, 3);
}

void BaseGUI::SetCursorAnimation(const std::string& path)
{
    IND_AnimationManager* animations = services_.engine->AnimationManager;
    // The old animation is let go before loading starts, and sequence and replays are set only
    // when the new one loaded, so a failure leaves the cursor without an animation.
    animatedCursor_.SetAnimation(nullptr);
    const std::string fullPath = services_.resources->GetResourcesFolder() + path;
    if (!animations || !animations->AddToSurface(&cursorAnimation_, fullPath, IND_ALPHA, IND_32)) {
        DebugLog::Instance()->Warning("SetCursorAnimation: " + path);
        return;
    }
    animatedCursor_.SetAnimation(&cursorAnimation_);
    animatedCursor_.SetSequence(0);
    animatedCursor_.SetNumReplays(0);
}

void BaseGUI::SetInfoFont(const std::string& imagePath, const std::string& descriptionPath)
{
    IND_FontManager* fonts = services_.engine->FontManager;
    const std::string& folder = services_.resources->GetResourcesFolder();
    infoText_.SetFont(nullptr);
    if (!fonts || !fonts->Add(&infoFont_, folder + imagePath, folder + descriptionPath, IND_ALPHA, IND_32)) {
        DebugLog::Instance()->Warning("SetInfoFont: " + imagePath + " / " + descriptionPath);
        return;
    }
    infoText_.SetFont(&infoFont_);
}

void BaseGUI::LoadCursorSettings()
{
    sideArrows_ = services_.settings->GetVal("SideAnimExit", 1) != 0;
}

void BaseGUI::SetCursorPosition(float x, float y, float screenScale)
{
    // At a zoom of 2 the sprites are scaled by 0.5, which cancels it out; screenScale must not be
    // 0.
    const float keepSize = 1.0f / screenScale;
    const struct {
        IND_Entity2d* sprite;
        int depth;
    } cursors[] = {{&cursor_, 1}, {&playCursor_, 2}, {&exitArrow_, 3}};
    for (const auto& cursor : cursors) {
        cursor.sprite->SetPosition(x, y, cursor.depth);
        cursor.sprite->SetScale(keepSize, keepSize);
    }

    float miniX = x + miniCursorOffsetX_;
    float miniY = y + miniCursorOffsetY_;
    if (const IND_Surface* picture = miniCursor_.GetSurface()) {
        const float width = picture->GetWidth() * miniCursorScale_;
        const float height = picture->GetHeight() * miniCursorScale_;
        // The picture's hot spot is its top centre, so it needs room below and half its width on
        // both sides. At scale 0.5 a 100 by 80 picture covers 50 by 40: miniY is at most 728 and
        // miniX runs from 25 to 999.
        miniY = std::min(miniY, kLogicalHeight - height);
        miniX = std::clamp(miniX, 0.5f * width, kLogicalWidth - 0.5f * width);
    }
    miniCursor_.SetPosition(miniX, miniY, 1);
    animatedCursor_.SetPosition(x, y, 2);
}

void BaseGUI::SetMiniCursor(IND_Surface* surface)
{
    if (surface == miniCursor_.GetSurface())
        return;
    if (!surface) {
        miniCursorShown_ = false;
        return;
    }
    // The setting is a percentage, so 50 gives 0.5. SetCursorPosition needs the same factor for
    // its limits, which is why it is kept in a field.
    miniCursorScale_ = services_.settings->GetVal("MiniCursorScale", 50) / 100.0f;
    miniCursor_.SetSurface(surface);
    miniCursor_.SetHotSpot(0.5f, 0.0f);
    miniCursor_.SetScale(miniCursorScale_, miniCursorScale_);
    miniCursorOffsetX_ = 0.0f;
    // A play cursor 64 high gives an offset of 54. With none loaded the former offset stays, so
    // the play cursor's image should be set before the first item; changing it later does not move
    // the item already in hand.
    if (playCursorSurface_.IsLoaded())
        miniCursorOffsetY_ = playCursorSurface_.GetHeight() - kMiniCursorOverlap;
}

// Surface, place, angle, hot spot and transparency are written on each call, so they do not carry
// over from the last highlight. The overlay type can, when keepOverlay is set.
void BaseGUI::ShowAdditive(const Highlight& highlight)
{
    if (highlight.layer != additiveLayer_) {
        services_.engine->Entity2dManager->Add(highlight.layer, &additive_);
        additiveLayer_ = highlight.layer;
    }
    additive_.SetSurface(highlight.surface);
    additive_.SetPosition(highlight.x, highlight.y, highlight.depth + 1);
    additive_.SetAngleXYZ(0.0f, 0.0f, highlight.angle);
    additive_.SetHotSpot(highlight.hotSpotX, highlight.hotSpotY);
    additive_.SetShow(true);
    additive_.SetTransparency(services_.settings->GetVal("AdditiveTransparency", 130));
    if (!highlight.keepOverlay)
        additive_.SetOverlay(1);
}

void BaseGUI::SetExitCursor(int direction)
{
    if (direction == 0) {
        playCursor_.SetShow(true);
        exitArrow_.SetShow(false);
        exitShown_ = false;
    } else if (!sideArrows_) {
        // exitShown_ reports the animated exit cursor alone; the arrow branch below clears it.
        exitShown_ = true;
        playCursor_.SetTransparency(0);
        animatedCursor_.SetSequence(kExitSequence);
        animatedCursor_.SetNumReplays(0);
        animatedCursor_.SetShow(true);
    } else if (direction >= 1 && direction <= 4) {
        // The range check above keeps the index inside the table: direction 2 takes entry 1, angle
        // 0 and mirrored. Other values leave the cursors as they are.
        const ArrowPose& pose = kArrowPoses[direction - 1];
        playCursor_.SetShow(false);
        exitArrow_.SetShow(true);
        exitArrow_.SetAngleXYZ(0.0f, 0.0f, pose.angle);
        exitArrow_.SetMirrorX(pose.mirrored);
        exitShown_ = false;
    }
}
