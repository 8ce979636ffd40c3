#pragma once
#include "core/BaseLoader.h"
#include "engine/IND_Camera2d.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Surface.h"
#include "scene/LMap.h"
#include "scene/SceneServices.h"

#include <array>
#include <memory>

class VarDatabase;

// The loading screen: first the logos of "resources\logo\logo.xml", each
// fading in, holding and fading out (a click cuts one short); their end lets
// the loading thread start (step 1). Then six rings turn over a central
// picture with the text "LoaderText". Once the loading thread has set up the
// game board (step 3) every ring is steered to rest at angle 0; once it is
// done (step 4) and a ring rests, the screen fades out and makes the last
// step itself (step 5).
//
// Main thread only, except the step changes and OnStep, which the loading
// thread makes under the loader lock; Update holds that lock for all its work.
class OstrelLoader : public BaseLoader {
public:
    static constexpr int kStepCount = 5;
    static constexpr int kRingCount = 6;
    static constexpr const char* kLogoMapFile = "resources\\logo\\logo.xml";
    // The interface layer the loading text lives on.
    static constexpr int kTextLayer = 14;
    static constexpr const char* kTextName = "TextLoad";

    // Reads the logo timings "AdsFadeSpeed" and "AdsShowTime" from `settings`.
    OstrelLoader(const SceneServices& services, const VarDatabase& settings);
    ~OstrelLoader() override;

    // Builds the screen; always 0.
    int Init() override;
    void Update(double seconds) override;
    // Draws inside the scene the frame loop opened.
    void Render() override;
    // Frees the screen's engine objects; once, when loading has finished.
    void Release() override;
    // Step 3 steers every ring to rest at 0 within about a second.
    void OnStep(int step) override;
    void UpdateText() override {}

    // What tests look at.
    float GetRingAngle(int ring) const { return ringAngles_[ring]; }
    double GetRingSpeed(int ring) const { return ringSpeeds_[ring]; }
    float GetFinalAlpha() const { return finalAlpha_; }
    double GetLogoAlpha() const { return logoAlpha_; }
    // The logo being shown; none once the logos are over.
    const LMapNode* GetCurrentLogo() const { return CurrentLogo(); }
    const IND_Entity2d& GetRingSprite(int ring) const { return *ringSprites_[ring]; }
    const IND_Entity2d& GetPictureSprite() const { return *pictureSprite_; }

private:
    LMapNode* CurrentLogo() const;
    void MakeText();
    void MakeRings();
    void MakePicture();
    void LoadLogos();
    // The logo phase of one update; the caller holds the lock.
    void UpdateLogos(double seconds);
    // The ring phase; true when a ring came to rest in this update.
    bool UpdateRings(double seconds);
    void UpdateFinalFade(double seconds);
    void SetScreenTransparency(int transparency);

    SceneServices services_;
    IND_Surface pictureSurface_;
    std::unique_ptr<IND_Entity2d> pictureSprite_;
    float finalAlpha_ = 512.0f;
    std::array<IND_Surface, kRingCount> ringSurfaces_;
    std::array<std::unique_ptr<IND_Entity2d>, kRingCount> ringSprites_;
    std::array<double, kRingCount> ringSpeeds_{};
    std::array<float, kRingCount> ringAngles_{};
    LMap logoMap_;
    size_t currentLogo_ = 0;
    bool fadingIn_ = true;
    double logoAlpha_ = 0;
    double logoFadeSpeed_;
    double logoHoldTime_;
    double logoTime_ = 0;
    int framesToSkip_ = 3;
    float zoom_ = 1.0f;
    int viewportX_ = 0;
    int viewportY_ = 0;
    IND_Camera2d camera_;
};
