#include "scene/support/SceneEngine.h"
#include "scene/support/SceneTestSupport.h"

#include "core/CIndieLib.h"
#include "core/VarDatabase.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "toolkit/GUIManager.h"
#include "ui/OstrelLoader.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The loading screen on a headless engine, with two logos unless a test
// removes the logo map, driven by Update calls with chosen frame times.
class OstrelLoaderTest : public ::testing::Test {
protected:
    OstrelLoaderTest() : engine_(TestFolder())
    {
        WriteTestPicture("resources/logo/first.png", 8, 8);
        WriteTestPicture("resources/logo/second.png", 8, 8);
        WriteTestFile("resources/logo/logo.xml",
                      "<map><nodes>"
                      "<node item_id=\"t_first\" file_surface=\"resources\\logo\\first.png\" x=\"512\" y=\"384\" "
                      "z=\"0\" layer=\"0\"/>"
                      "<node item_id=\"t_second\" file_surface=\"resources\\logo\\second.png\" x=\"512\" y=\"384\" "
                      "z=\"1\" layer=\"0\"/>"
                      "</nodes></map>");
        VarDatabase::Instance()->Clear();
        CIndieLib::Instance()->Input = &input_;
    }
    ~OstrelLoaderTest() override { CIndieLib::Instance()->Input = nullptr; }

    std::unique_ptr<OstrelLoader> MakeLoader()
    {
        auto loader = std::make_unique<OstrelLoader>(engine_.services, *VarDatabase::Instance());
        EXPECT_EQ(loader->Init(), 0);
        return loader;
    }

    // The updates that do nothing after the window opens.
    static void SkipFirstFrames(OstrelLoader& loader)
    {
        for (int frame = 0; frame < 3; ++frame)
            loader.Update(10.0);
    }

    void Click()
    {
        input_.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        input_.Update();
    }
    void NoInput() { input_.Update(); }

    // Updates the rings, after step 3 has steered them, until one is at 0
    // (it may have just turned there: it rests in the next update); the
    // number of updates it took, or -1.
    static int UpdateUntilARingIsAtZero(OstrelLoader& loader, double seconds)
    {
        for (int update = 1; update <= 200; ++update) {
            loader.Update(seconds);
            for (int ring = 0; ring < OstrelLoader::kRingCount; ++ring)
                if (loader.GetRingAngle(ring) == 0)
                    return update;
        }
        return -1;
    }

    SceneEngine engine_;
    IND_Input input_;
};

TEST_F(OstrelLoaderTest, EachLogoFadesInHoldsAndFadesOutThenLoadingMayStart)
{
    auto loader = MakeLoader();
    SkipFirstFrames(*loader);
    const LMapNode* first = loader->GetCurrentLogo();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Sprite().GetTransparency(), 0);

    // Frames of a quarter second with the default 255 per second and 1 s hold.
    const struct {
        double alpha;
        bool firstLogo;
    } frames[] = {
        {63.75, true}, {127.5, true}, {191.25, true}, {255, true},  // fading in
        {255, true},   {255, true},   {255, true},    {255, true},  // holding 1 s
        {191.25, true}, {127.5, true}, {63.75, true}, {0, true},    // fading out
        {0, false},                                                 // the next logo
    };
    for (const auto& frame : frames) {
        NoInput();
        loader->Update(0.25);
        EXPECT_DOUBLE_EQ(loader->GetLogoAlpha(), frame.alpha);
        EXPECT_EQ(loader->GetCurrentLogo() == first, frame.firstLogo);
        EXPECT_EQ(loader->GetCurrentStep(), 0);
    }
    EXPECT_FALSE(first->IsShown());
    ASSERT_TRUE(loader->GetCurrentLogo());
    EXPECT_TRUE(loader->GetCurrentLogo()->IsShown());

    for (size_t frame = 0; frame < std::size(frames); ++frame)
        loader->Update(0.25);
    EXPECT_FALSE(loader->GetCurrentLogo());
    EXPECT_EQ(loader->GetCurrentStep(), 1);
}

TEST_F(OstrelLoaderTest, AClickCutsTheFadeInAndHoldButNotTheFadeOut)
{
    auto loader = MakeLoader();
    SkipFirstFrames(*loader);
    const LMapNode* first = loader->GetCurrentLogo();
    NoInput();
    loader->Update(0.25);
    Click();
    loader->Update(0.25);
    EXPECT_EQ(loader->GetLogoAlpha(), 255);  // at once at the end of its hold
    EXPECT_EQ(first->Sprite().GetTransparency(), 255);
    NoInput();
    loader->Update(0.25);
    EXPECT_EQ(loader->GetLogoAlpha(), 191.25);  // fading out already
    Click();
    loader->Update(0.25);
    EXPECT_EQ(loader->GetLogoAlpha(), 127.5);
}

TEST_F(OstrelLoaderTest, WithoutALogoMapTheFirstCountedUpdateLetsLoadingStart)
{
    std::filesystem::remove(TestFolder() + "resources/logo/logo.xml");
    auto loader = MakeLoader();
    SkipFirstFrames(*loader);
    EXPECT_EQ(loader->GetCurrentStep(), 0);  // the first three updates do nothing
    loader->Update(0.01);
    EXPECT_EQ(loader->GetCurrentStep(), 1);
}

TEST_F(OstrelLoaderTest, RingsTurnButNotOnAFrameLongerThanASecond)
{
    std::filesystem::remove(TestFolder() + "resources/logo/logo.xml");
    auto loader = MakeLoader();
    SkipFirstFrames(*loader);
    loader->Update(1.5);  // logos over, step 1: a long frame leaves the rings
    ASSERT_EQ(loader->GetCurrentStep(), 1);
    std::array<float, OstrelLoader::kRingCount> before;
    for (int ring = 0; ring < OstrelLoader::kRingCount; ++ring)
        before[size_t(ring)] = loader->GetRingAngle(ring);
    loader->Update(1.5);
    for (int ring = 0; ring < OstrelLoader::kRingCount; ++ring)
        EXPECT_EQ(loader->GetRingAngle(ring), before[size_t(ring)]);
    loader->Update(0.5);
    for (int ring = 0; ring < OstrelLoader::kRingCount; ++ring) {
        const double speed = std::abs(loader->GetRingSpeed(ring));
        EXPECT_GE(speed, 70);
        EXPECT_LT(speed, 90);
        EXPECT_NE(loader->GetRingAngle(ring), before[size_t(ring)]);
        EXPECT_GE(loader->GetRingAngle(ring), 0);
        EXPECT_LT(loader->GetRingAngle(ring), 360);
    }
}

TEST_F(OstrelLoaderTest, StepThreeSteersTheRingsAndTheFirstToRestStopsTheOnesAfterIt)
{
    std::filesystem::remove(TestFolder() + "resources/logo/logo.xml");
    auto loader = MakeLoader();
    SkipFirstFrames(*loader);
    loader->Update(0.01);
    ASSERT_EQ(loader->GetCurrentStep(), 1);
    loader->SetStep(3);  // as the loading thread does
    for (int ring = 0; ring < OstrelLoader::kRingCount; ++ring) {
        const double speed = loader->GetRingSpeed(ring);
        const double angle = loader->GetRingAngle(ring);
        // Forward to 360, backward to 0, within a second.
        EXPECT_TRUE(angle + speed == 360.0 || angle + speed == 0.0) << ring;
    }
    const int updates = UpdateUntilARingIsAtZero(*loader, 0.05);
    ASSERT_GT(updates, 0);
    EXPECT_LE(updates, 42);  // about a second, give or take a frame
    // The first ring below 1 degree rests in the next update and stops the
    // ones after it. A ring before it may land on 0 in that same update and
    // still be turning, so the angles before the update tell which rests.
    int firstAtRest = 0;
    while (int(loader->GetRingAngle(firstAtRest)) >= 1)
        ++firstAtRest;
    loader->Update(0.05);
    for (int ring = firstAtRest; ring < OstrelLoader::kRingCount; ++ring)
        EXPECT_EQ(loader->GetRingAngle(ring), 0) << ring;

    // Still at step 3: the screen waits for the loading thread's step 4.
    for (int update = 0; update < 100; ++update)
        loader->Update(0.05);
    EXPECT_EQ(loader->GetCurrentStep(), 3);
    EXPECT_EQ(loader->GetFinalAlpha(), 512);
}

TEST_F(OstrelLoaderTest, OnceARingRestsAfterStepFourTheFinalFadeMakesStepFive)
{
    std::filesystem::remove(TestFolder() + "resources/logo/logo.xml");
    auto loader = MakeLoader();
    SkipFirstFrames(*loader);
    loader->Update(0.01);
    loader->SetStep(3);
    loader->SetStep(4);
    // Turning until a ring rests: the final fade starts in that update.
    for (int update = 0; update < 100 && loader->GetFinalAlpha() == 512; ++update)
        loader->Update(0.05);
    ASSERT_LT(loader->GetFinalAlpha(), 512);
    // 512 falls by 255 per second: unchanged on screen for a second, then
    // fading for one; the update in which the ring rested counts.
    int fadeUpdates = 1;
    while (loader->GetCurrentStep() == 4 && fadeUpdates < 100) {
        if (fadeUpdates == 20) {
            EXPECT_EQ(loader->GetPictureSprite().GetTransparency(), 255);  // 257 left: not fading yet
        }
        loader->Update(0.05);
        ++fadeUpdates;
    }
    EXPECT_EQ(loader->GetCurrentStep(), 5);
    EXPECT_EQ(fadeUpdates, 41);
    EXPECT_EQ(loader->GetFinalAlpha(), 0);
    EXPECT_EQ(loader->GetPictureSprite().GetTransparency(), 0);
    for (int ring = 0; ring < OstrelLoader::kRingCount; ++ring)
        EXPECT_EQ(loader->GetRingSprite(ring).GetTransparency(), 0);
    const GUIElement* text = GUIManager::Instance()->FindElement(OstrelLoader::kTextName, OstrelLoader::kTextLayer);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetTransparency(), 0);

    loader->Release();
    EXPECT_FALSE(GUIManager::Instance()->FindElement(OstrelLoader::kTextName, OstrelLoader::kTextLayer));
}

}  // namespace
