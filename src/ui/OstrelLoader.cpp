/*
 * Moves the loading screen through its steps and draws the picture that belongs to each. Init
 * builds the text, rings, central picture and logos, and has to run before the first Render.
 * Update then advances either the logos (step 0) or the rings and the final fade (the steps
 * between 0 and the last), while Render reads the same step to choose what to draw. The ring
 * angles and speeds set at random in MakeRings are replaced or steered by OnStep and UpdateRings.
 * Release gives the surfaces and the text back.
 */
#include "ui/OstrelLoader.h"

#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/TextMap.h"
#include "core/VarDatabase.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"
#include "os/Random.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The logical screen the loading screen is laid out on.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Integer division, exact because both sizes are even: the centre is (512, 384).
constexpr float kCentreX = kScreenWidth / 2;
constexpr float kCentreY = kScreenHeight / 2;

// Ring speeds are 70..89 degrees per second, either way round.
constexpr int kRingSpeedMin = 70;
constexpr int kRingSpeedSpread = 20;

// The text's font, format and colour as the toolkit knows them.
constexpr const char* kTextFont = "SegoeUI36";
constexpr int kTextFormat = 18;
constexpr uint32_t kTextColour = 0x63A6C4;
constexpr int kTextCentreY = 576;

const char* const kPictureFile = "images\\loader\\loading_0001_Amberdisc.png";

}  // namespace

// The hold time is divided by 1000.0 because logoTime_ adds up seconds. With the values 255 and
// 1000, a logo fades in for one second, holds for one and fades out for one.
OstrelLoader::OstrelLoader(const SceneServices& services, const VarDatabase& settings)
    : BaseLoader(&services.engine, kStepCount),
      services_(services),
      logoMap_(services),
      logoFadeSpeed_(settings.GetVal("AdsFadeSpeed", 255)),
      logoHoldTime_(settings.GetVal("AdsShowTime", 1000) / 1000.0),
      camera_(kCentreX, kCentreY)
{
}

// pictureSprite_ doubles as the mark that the screen is built: MakePicture sets it and Release
// resets it, so a screen already released is not released a second time here.
OstrelLoader::~OstrelLoader()
{
    // A game that ends during loading never releases the screen: its surfaces
    // must still leave the engine before they end with this object.
    if (pictureSprite_)
        Release();
}

int OstrelLoader::Init()
{
    MakeText();
    // Has to come before MakeRings, which takes its angles, speeds and directions from os::Rand.
    os::SeedRandom(unsigned(std::time(nullptr)));
    MakeRings();
    MakePicture();
    LoadLogos();

    const int width = services_.engine.Window ? services_.engine.Window->GetWidth() : kScreenWidth;
    const int height = services_.engine.Window ? services_.engine.Window->GetHeight() : kScreenHeight;
    // The smaller ratio wins, so the whole logical screen fits and the rest becomes equal borders.
    // A 1920x1080 window gives min(1.875, 1.40625) = 1.40625, a picture 1440 wide, viewportX_ 240
    // and viewportY_ 0.
    zoom_ = std::min(width * (1.0f / kScreenWidth), float(height) / kScreenHeight);
    viewportX_ = int((width - zoom_ * kScreenWidth) * 0.5f);
    viewportY_ = int((height - zoom_ * kScreenHeight) * 0.5f);
    camera_ = IND_Camera2d(kCentreX, kCentreY);
    camera_.SetZoom(zoom_);
    return 0;
}

void OstrelLoader::MakeText()
{
    std::wstring text = services_.texts.GetText("LoaderText", 0).text;
    if (text.empty())
        text = L" ";
    GUIText* element = GUIText::Create(true, true, kTextFont, text, GUIRect{0, 0, 200, 100}, kTextFormat);
    // No member keeps the element: once added, it is reached only by name and layer, in
    // SetScreenTransparency and Release. If adding fails it still belongs to this method, which
    // deletes it.
    if (!GUIManager::Instance()->AddElement(element, kTextName, kTextLayer)) {
        delete element;
        return;
    }
    element->SetFontColor(kTextColour);
    element->SetVisible(true);
    element->SetCenter(int(kCentreX), kTextCentreY);
}

void OstrelLoader::MakeRings()
{
    for (int ring = 0; ring < kRingCount; ++ring) {
        // The ring pictures are numbered 2 to 7 after the central picture.
        const int number = ring + 2;
        char path[64];
        // Ring 0 loads "loading_0002_Circle 2.png". The fixed zeros keep four digits only while
        // the number has a single one.
        std::snprintf(path, sizeof(path), "images\\loader\\loading_000%d_Circle %d.png", number, number);
        services_.resources.LoadSurface(&ringSurfaces_[ring], path, IND_ALPHA, IND_32);
        auto sprite = std::make_unique<IND_Entity2d>();
        sprite->SetSurface(&ringSurfaces_[ring]);
        sprite->SetPosition(kCentreX, kCentreY, 10);
        sprite->SetHotSpot(0.5f, 0.5f);
        ringAngles_[ring] = float(os::Rand() % 360);
        sprite->SetAngleXYZ(0, 0, ringAngles_[ring]);
        ringSpeeds_[ring] = os::Rand() % kRingSpeedSpread + kRingSpeedMin;
        if (os::Rand() > os::kRandMax / 2)
            ringSpeeds_[ring] = -ringSpeeds_[ring];
        sprite->SetShow(true);
        ringSprites_[ring] = std::move(sprite);
    }
}

void OstrelLoader::MakePicture()
{
    services_.resources.LoadSurface(&pictureSurface_, kPictureFile, IND_ALPHA, IND_32);
    pictureSprite_ = std::make_unique<IND_Entity2d>();
    pictureSprite_->SetSurface(&pictureSurface_);
    // Placed by its corner, half its size back from the centre, since it gets no centred hot spot
    // as the rings do. The size is known only after the surface is loaded.
    pictureSprite_->SetPosition(kCentreX - pictureSurface_.GetWidth() / 2, kCentreY - pictureSurface_.GetHeight() / 2,
                                0);
    pictureSprite_->SetShow(true);
}

void OstrelLoader::LoadLogos()
{
    logoMap_.Load(kLogoMapFile);
    // The screen draws its logos itself, one at a time.
    if (IND_Entity2dManager* sprites = services_.engine.Entity2dManager)
        for (const std::unique_ptr<LMapNode>& logo : logoMap_.GetLayer(0))
            sprites->Delete(&logo->Sprite());
    currentLogo_ = 0;
    if (LMapNode* logo = CurrentLogo())
        logo->Sprite().SetTransparency(0);
}

LMapNode* OstrelLoader::CurrentLogo() const
{
    const LMap::NodeList& logos = logoMap_.GetLayer(0);
    // An index past the end gives null, which UpdateLogos takes as the end of the logos; a map
    // without logos therefore ends that phase in its first update.
    return currentLogo_ < logos.size() ? logos[currentLogo_].get() : nullptr;
}

void OstrelLoader::Update(double seconds)
{
    // The first frames after the window opens are uneven; they do nothing.
    if (framesToSkip_ != 0) {
        // The time of these frames is dropped too, so the first logo's fade does not start with a
        // jump.
        --framesToSkip_;
        return;
    }
    // Held across both phases, so SetStepLocked is called below with the mutex already taken; a
    // std::timed_mutex must not be locked again by the same thread.
    std::lock_guard<std::timed_mutex> guard(lock_);
    if (currentStep_ == 0)
        UpdateLogos(seconds);
    if (currentStep_ != 0 && currentStep_ != stepCount_) {
        const bool ringRested = UpdateRings(seconds);
        if (currentStep_ == stepCount_ - 1 && ringRested)
            UpdateFinalFade(seconds);
    }
}

void OstrelLoader::UpdateLogos(double seconds)
{
    LMapNode* logo = CurrentLogo();
    if (fadingIn_) {
        // A click cuts the fade-in and the hold short.
        IND_Input* input = services_.engine.Input;
        if (input && (input->OnMouseButtonPress(IND_MBUTTON_LEFT) || input->OnMouseButtonPress(IND_MBUTTON_RIGHT))) {
            // Full alpha and a completed hold send this same update through the hold branch below,
            // which clears fadingIn_. The fade-out still runs, starting with the next update.
            logoAlpha_ = 255;
            logoTime_ = logoHoldTime_;
        }
        if (logoAlpha_ < 255) {
            logoAlpha_ = std::min(255.0, logoAlpha_ + logoFadeSpeed_ * seconds);
        } else {
            logoAlpha_ = 255;
            logoTime_ += seconds;
            if (logoTime_ >= logoHoldTime_)
                fadingIn_ = false;
        }
    } else if (logoAlpha_ > 0) {
        logoAlpha_ = std::max(0.0, logoAlpha_ - logoFadeSpeed_ * seconds);
    } else {
        logoAlpha_ = 0;
        logoTime_ = 0;
        fadingIn_ = true;
        if (logo)
            logo->SetShow(false);
        ++currentLogo_;
        // Read again so that the test below sees the new logo, or null after the last one, which
        // moves the loader to step 1.
        logo = CurrentLogo();
        if (logo) {
            logo->SetShow(true);
            logo->Sprite().SetTransparency(0);
        }
    }
    if (!logo)
        SetStepLocked(1);
    else
        logo->Sprite().SetTransparency(int(logoAlpha_));
}

bool OstrelLoader::UpdateRings(double seconds)
{
    bool ringRested = false;
    for (int ring = 0; ring < kRingCount; ++ring) {
        float& angle = ringAngles_[ring];
        // Tests the angle from before this update's move: a ring that lands on 0.4 is set to
        // exactly 0 in the next update. It then passes this test every time, so ringRested stays
        // true from update to update.
        if (currentStep_ >= stepCount_ - 2 && int(angle) < 1) {
            ringRested = true;
            angle = 0;
        } else if (ringRested) {
            // The first ring to rest stops the ones after it.
            angle = 0;
        } else if (seconds <= 1.0) {
            // A longer frame (the window was dragged, the machine slept)
            // would make the rings jump.
            angle += float(seconds * ringSpeeds_[ring]);
            // Keeps the angle in [0, 360), which OnStep relies on for its speeds. The second loop
            // also catches a tiny negative angle that rounds to 360 when 360 is added.
            while (angle < 0)
                angle += 360;
            while (angle >= 360)
                angle -= 360;
        }
        if (ringSprites_[ring])
            ringSprites_[ring]->SetAngleXYZ(0, 0, angle);
    }
    return ringRested;
}

void OstrelLoader::UpdateFinalFade(double seconds)
{
    // Starting at 512 keeps the screen unchanged for about a second before
    // it fades out over about a second.
    finalAlpha_ -= float(seconds * 255);
    // From 512 it takes 257 / 255, about 1.01 seconds, to come down to 255. Below 1 the last step
    // is set and the alpha becomes exactly 0; Update then leaves the screen alone.
    if (finalAlpha_ < 1) {
        SetStepLocked(stepCount_);
        finalAlpha_ = 0;
    }
    if (finalAlpha_ < 255)
        SetScreenTransparency(int(finalAlpha_));
}

void OstrelLoader::SetScreenTransparency(int transparency)
{
    if (pictureSprite_)
        pictureSprite_->SetTransparency(transparency);
    for (const std::unique_ptr<IND_Entity2d>& ring : ringSprites_)
        if (ring)
            ring->SetTransparency(transparency);
    if (GUIElement* text = GUIManager::Instance()->FindElement(kTextName, kTextLayer))
        text->SetTransparency(transparency);
}

// The speed is the distance left in the ring's own direction: at angle 90, a ring going forward
// gets 270 degrees per second and one going backward gets -90.
void OstrelLoader::OnStep(int step)
{
    if (step != stepCount_ - 2)
        return;
    // Each ring now reaches 0 (taken as 360 going forward) in one second.
    for (int ring = 0; ring < kRingCount; ++ring)
        ringSpeeds_[ring] = ringSpeeds_[ring] >= 0 ? 360.0 - ringAngles_[ring] : -double(ringAngles_[ring]);
}

void OstrelLoader::Render()
{
    IND_Render* render = services_.engine.Render;
    IND_Entity2dManager* sprites = services_.engine.Entity2dManager;
    if (!render || !sprites)
        return;
    render->SetViewPort2d(viewportX_, viewportY_, int(zoom_ * kScreenWidth), int(zoom_ * kScreenHeight));
    render->SetCamera2d(&camera_);
    if (currentStep_ == 0) {
        if (LMapNode* logo = CurrentLogo())
            sprites->RenderEntity2d(&logo->Sprite());
        return;
    }
    // Drawing order decides what covers what: the picture first, the rings over it, the text last.
    sprites->RenderEntity2d(pictureSprite_.get());
    for (const std::unique_ptr<IND_Entity2d>& ring : ringSprites_)
        sprites->RenderEntity2d(ring.get());
    GUIManager::Instance()->RenderAll(kTextLayer);
}

void OstrelLoader::Release()
{
    text_.clear();
    UpdateText();
    services_.resources.DeleteSurface(&pictureSurface_);
    pictureSprite_.reset();
    for (int ring = 0; ring < kRingCount; ++ring) {
        services_.resources.DeleteSurface(&ringSurfaces_[ring]);
        ringSprites_[ring].reset();
    }
    GUIManager::Instance()->DeleteElement(kTextName, kTextLayer);
    logoMap_.Clear();
}
