/*
 * Drives the options window with clicks and key presses and checks what reaches the sound
 * channels, the player's profile and the full-screen box. A test opens the window, clicks at the
 * fixed screen points below, lets a frame pass and then reads the results. Slider changes are
 * heard at once, OK stores them and Cancel or Escape takes them back. After closing, IsActive is
 * false by the next frame while IsVisible can stay true during the fade-out. Several tests show
 * one window twice, because its values must be read anew at each showing.
 */
#include "WindowFixture.h"

#include "core/UserPlayersManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUISlideBar.h"
#include "ui/WidgetDialogBox.h"
#include "ui/WidgetOptions.h"

namespace {

using ostrel::WidgetOptions;

// The options map: the test frame (window at 312, 284) with OK, Cancel, the
// full-screen box and two 200-pixel sliders.
constexpr const char* kOptionsMap = "resources/maps/GUI/TestOptions.xml";
// Window corner plus the node's place in the map: OK is at 312 + 100 = 412, Cancel at 312 + 300 =
// 612, both at y 284 + 170 = 454. Moving a node in the map means changing these too.
constexpr int kOkX = 412, kCancelX = 612, kButtonY = 454;
// From the node at 100, 40: 312 + 100 = 412 and 284 + 40 = 324.
constexpr int kFullScreenX = 412, kFullScreenY = 324;
// The sound slider runs from x 412 to 612 at y 374.
constexpr int kSoundLeft = 412, kSoundY = 374;

// Gives each test its own profile manager, with no player in it until the test adds one.
class OptionsTest : public WindowFixture {
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the base one, so the base's suite setup runs only through this
        // call. The map is written once and shared by the tests.
        WindowFixture::SetUpTestSuite();
        WriteTestFile(kOptionsMap,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("ButtonOk", "button", 100, 170) + Node("ButtonCancel", "button", 300, 170) +
                                Node("ButtonFullScreen", "button", 100, 40) +
                                Node("SlideSoundVolume", "slider", 200, 90) +
                                Node("SlideSoundVolumeValue", "slider", 200, 90) +
                                Node("SlideSoundVolumeSlider", "marker", 200, 90) +
                                Node("SlideMusicVolume", "slider", 200, 130)));
    }

    OptionsTest()
    {
        // The key is spelled with three l's. The variable database is a singleton, so the value is
        // set before the profiles are made and the destructor clears it for the next test.
        VarDatabase::Instance()->SetVal("OptionsFulllScreen", 0);
        profiles_ = std::make_unique<UserPlayersManager>();
    }
    ~OptionsTest() override
    {
        // A destructor's body runs before the members are destroyed, so profiles_, which the
        // window was given, still exists during this call.
        WidgetManagerGone();
        VarDatabase::Instance()->Clear();
    }

    // Registers the window under the name FadeIn shows it by, so registration has to come first.
    // The returned window can be shown again with FadeIn.
    std::shared_ptr<WidgetOptions> OpenOptions()
    {
        auto options = std::make_shared<WidgetOptions>(services_, kOptionsMap, *profiles_);
        Register(options, "WindowOptions");
        options->SetModal(true);
        FadeIn(*options);
        return options;
    }

    // Shows the window and waits until it has faded in.
    void FadeIn(WidgetOptions& options)
    {
        widgets_.ShowWidget("WindowOptions");
        // The limit of 100 frames turns a fade that never ends into a failed expectation instead
        // of a hanging test.
        for (int i = 0; i < 100 && !options.IsFadeFinished(); ++i)
            Frame();
        EXPECT_TRUE(options.IsFadeFinished());
    }

    std::unique_ptr<UserPlayersManager> profiles_;
};

TEST_F(OptionsTest, SlidersActAtOnceAndCancelOrEscapeRestore)
{
    StartSound({{"item_found", "Sound"}, {"Menu", "Menu"}, {"button_click", "Sound"}});
    std::shared_ptr<WidgetOptions> options;
    // The second pass shows the same window again, so the sliders must take the channel volumes at
    // each showing and not just when the window is made.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        sound_.SetChannelVolume(0.6f, "Sound");
        sound_.SetChannelVolume(0.4f, "Menu");
        // A preview left playing by the first pass would satisfy the check below without any new
        // click.
        sound_.Stop("item_found", "Sound");
        if (!options)
            options = OpenOptions();
        else
            FadeIn(*options);
        EXPECT_FLOAT_EQ(options->GetSoundSlider()->GetValue(), 0.6f);
        EXPECT_FLOAT_EQ(options->GetMusicSlider()->GetValue(), 0.4f);
        EXPECT_TRUE(options->GetSoundSlider()->IsEnabled());

        // 50 pixels along a slider of 200 is 50 / 200 = 0.25.
        Click(kSoundLeft + 50, kSoundY);
        Frame();
        EXPECT_NEAR(sound_.GetChannelVolume("Sound"), 0.25f, 0.01f);
        EXPECT_TRUE(sound_.IsPlaying("item_found", "Sound")) << "the preview";

        if (escape)
            Press(IND_ESCAPE);
        else
            Click(kCancelX, kButtonY);
        Frame();
        EXPECT_FALSE(options->IsActive());
        EXPECT_FLOAT_EQ(sound_.GetChannelVolume("Sound"), 0.6f);
        EXPECT_FLOAT_EQ(sound_.GetChannelVolume("Menu"), 0.4f);
    }
}

TEST_F(OptionsTest, OkStoresTheSliderValuesInTheCurrentPlayer)
{
    StartSound({{"item_found", "Sound"}, {"Menu", "Menu"}});
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    auto options = OpenOptions();
    // 150 of 200 pixels gives 0.75. The music slider is not touched, so OK stores the value it was
    // showing.
    Click(kSoundLeft + 150, kSoundY);
    Frame();
    Click(kOkX, kButtonY);
    Frame();
    const auto player = profiles_->GetActivePlayer();
    EXPECT_NEAR(player->GetSoundVolume(), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(player->GetMusicVolume(), options->GetMusicSlider()->GetValue());
    EXPECT_FALSE(player->IsFullScreen());
    EXPECT_FALSE(options->IsActive());
}

TEST_F(OptionsTest, OkWithoutASoundDeviceKeepsTheStoredVolumes)
{
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    const auto player = profiles_->GetActivePlayer();
    // Two different volumes, so that mixing up music and sound would show.
    player->SetMusicVolume(0.3f);
    player->SetSoundVolume(0.9f);
    auto options = OpenOptions();
    EXPECT_FALSE(options->GetSoundSlider()->IsEnabled()) << "no device";
    Click(kOkX, kButtonY);
    Frame();
    EXPECT_FLOAT_EQ(player->GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(player->GetSoundVolume(), 0.9f);
    EXPECT_FALSE(options->IsActive());
}

// Without a device the channels read 0; the sliders show what the profile
// keeps: a new player's 0.75 from the settings' defaults, then its own values.
TEST_F(OptionsTest, WithoutASoundDeviceTheSlidersShowTheProfilesVolumes)
{
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    const auto player = profiles_->GetActivePlayer();
    ASSERT_FLOAT_EQ(player->GetSoundVolume(), 0.75f);
    ASSERT_FLOAT_EQ(player->GetMusicVolume(), 0.75f);
    auto options = std::make_shared<WidgetOptions>(services_, kOptionsMap, *profiles_);
    Register(options, "WindowOptions");
    options->SetModal(true);
    const struct {
        float sound, music;
    } profiles[] = {{0.75f, 0.75f}, {0.9f, 0.3f}};
    // The window is made once, outside the loop; the second pass only succeeds if showing it reads
    // the profile again.
    for (const auto& profile : profiles) {
        player->SetSoundVolume(profile.sound);
        player->SetMusicVolume(profile.music);
        FadeIn(*options);
        EXPECT_FLOAT_EQ(options->GetSoundSlider()->GetValue(), profile.sound);
        EXPECT_FLOAT_EQ(options->GetMusicSlider()->GetValue(), profile.music);
        Click(kCancelX, kButtonY);
        // Waits for the fade-out, so that the next showing starts from a hidden window.
        for (int i = 0; i < 100 && options->IsVisible(); ++i)
            Frame();
    }
}

TEST_F(OptionsTest, OkWithoutAPlayerOnlyCloses)
{
    auto options = OpenOptions();
    // Ticks the box first, so that OK has a change in hand but no profile to keep it in. It must
    // neither make a player nor raise the error box.
    Click(kFullScreenX, kFullScreenY);
    Frame();
    Click(kOkX, kButtonY);
    Frame();
    EXPECT_FALSE(options->IsActive());
    EXPECT_TRUE(profiles_->GetPlayers().empty());
    EXPECT_EQ(options->GetErrorBox(), nullptr);
}

TEST_F(OptionsTest, FullScreenBoxShowsTheWindowsModeEachTimeItOpens)
{
    auto options = OpenOptions();
    EXPECT_FALSE(options->GetFullScreenBox()->IsChecked());
    Click(kFullScreenX, kFullScreenY);
    Frame();
    EXPECT_TRUE(options->GetFullScreenBox()->IsChecked());
    Click(kCancelX, kButtonY);
    Frame();
    for (int i = 0; i < 100 && options->IsVisible(); ++i)
        Frame();
    widgets_.ShowWidget("WindowOptions");
    // Read directly after showing, before any frame: the tick dropped by Cancel must already be
    // gone when the window appears.
    EXPECT_FALSE(options->GetFullScreenBox()->IsChecked());
}

// The window may be full screen without the options having asked for it: a
// full-screen start, or Alt+Enter while the window is open. The box shows the
// window's own mode, so OK keeps it.
TEST_F(OptionsTest, TheFullScreenBoxFollowsTheWindowAtAFullScreenStartAndWhileOpen)
{
    IND_Render& render = engine_.screen.render;
    IND_Window& window = *render.GetWindow();
    const auto setMode = [&](bool fullScreen) {
        // Changes the mode behind the options window's back, keeping title and colour depth. A
        // failed assertion here leaves the lambda only; the test itself runs on.
        ASSERT_TRUE(render.Reset(window.GetTitle(), 1024, 768, window.GetBpp(), false, fullScreen));
    };
    setMode(true);
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    profiles_->GetActivePlayer()->SetFullScreen(true);
    auto options = OpenOptions();
    EXPECT_TRUE(options->GetFullScreenBox()->IsChecked()) << "a full-screen start";
    Click(kOkX, kButtonY);
    Frame();
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_TRUE(profiles_->GetActivePlayer()->IsFullScreen());

    for (int i = 0; i < 100 && options->IsVisible(); ++i)
        Frame();
    FadeIn(*options);
    setMode(false);  // as Alt+Enter does
    // One frame is enough for the open window to notice the new mode and untick its box.
    Frame();
    EXPECT_FALSE(options->GetFullScreenBox()->IsChecked());
    Click(kOkX, kButtonY);
    Frame();
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_FALSE(profiles_->GetActivePlayer()->IsFullScreen());
}

}  // namespace
