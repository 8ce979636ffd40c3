/*
 * Runs the main menu against a game that merely counts what the menu asks of it. The tests click
 * and press keys through the window fixture, step frame by frame, and then look at the menu, at
 * the windows it opens and at the counters. They cover pausing and resuming the game, the first
 * player, the greeting, and the exchange of menu and game music. Players, sounds and texts are set
 * up per test before the behaviour they affect, and the menu must be destroyed before the game it
 * refers to.
 */
#include "WindowFixture.h"

#include "core/UserPlayersManager.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIText.h"
#include "ui/WidgetDialog.h"
#include "ui/WidgetMainMenu.h"

#include <chrono>
#include <thread>

namespace {

using ostrel::WidgetDialog;
using ostrel::WidgetMainMenu;

// Screen points of the menu's buttons (the menu covers the logical screen).
constexpr int kPlayX = 512, kPlayY = 300;
constexpr int kOptionsX = 512, kOptionsY = 360;

// The game behind the menu, written down.
struct FakeGame : ostrel::MainMenuGame {
    void PauseForMenu() override { ++pauses; }
    bool IsGameStarted() const override { return started; }
    void ResumeFromMenu() override { ++resumes; }
    void DropActiveItem() override { ++drops; }
    void AskExit() override { ++exitQuestions; }
    // The bar is a member of the game, so the pointer is good only as long as the game lives.
    WidgetBase* GetSearchBar() override { return &searchBar; }

    bool started = true;
    int pauses = 0, resumes = 0, drops = 0, exitQuestions = 0;
    WidgetBase searchBar;
};

class MainMenuTest : public WindowFixture {
protected:
    // Hides the function of the base class, so that one has to be called here. It also writes the
    // menu's map, which the test with a damaged map relies on to put the file back.
    static void SetUpTestSuite()
    {
        WindowFixture::SetUpTestSuite();
        WriteTestFile("resources/maps/GUI/MainMenu.xml",
                      WindowMap(Node("ButtonPlay", "button", kPlayX, kPlayY) +
                                Node("ButtonOptions", "button", kOptionsX, kOptionsY) +
                                Node("ButtonCredits", "button", 512, 420) + Node("ButtonHelp", "button", 512, 480) +
                                Node("ButtonExit", "button", 512, 540) + Node("ButtonPlayers", "button", 200, 700) +
                                Node("ButtonsHover", "button", 512, 300) + Node("TextGreetings", "message", 200, 650)));
    }

    MainMenuTest()
    {
        // The key is spelled with three l's, and a key spelled otherwise would set another value.
        // The database is shared by the whole process, so the destructor clears it for the next
        // test.
        VarDatabase::Instance()->SetVal("OptionsFulllScreen", 0);
        profiles_ = std::make_unique<UserPlayersManager>();
        game_.searchBar.Init(0, 600, 1024, 168, 30, "Inventory");
    }
    // The widget manager belongs to the base class, whose members would outlive game_. It is
    // therefore taken down here by hand, and the fixture's own pointer to the menu is let go right
    // after it.
    ~MainMenuTest() override
    {
        // The menu talks to the game while it closes: both go before the game.
        WidgetManagerGone();
        menu_.reset();
        VarDatabase::Instance()->Clear();
    }

    // Called by the tests and not by the constructor, so that players, texts and volumes can be
    // set first. The menu opens other windows by name; plain dialogs under the names WindowOptions
    // and WindowPlayers stand in for the real ones.
    void MakeMenu()
    {
        menu_ = std::make_shared<WidgetMainMenu>(services_, *profiles_, game_);
        Register(menu_, "MainMenu");
        menu_->SetModal(true);
        for (const char* name : {"WindowOptions", "WindowPlayers"}) {
            auto window = std::make_shared<WidgetDialog>(services_, kTestWindow);
            Register(window, name);
            window->SetModal(true);
        }
    }
    // Stops after 100 frames if the fade never ends. ASSERT_TRUE leaves only this helper, so the
    // calling test goes on after a failure.
    void FadeInMenu()
    {
        widgets_.ShowWidget("MainMenu");
        for (int i = 0; i < 100 && !menu_->IsFadeFinished(); ++i)
            Frame();
        ASSERT_TRUE(menu_->IsFadeFinished());
    }
    bool Shown(const std::string& name) { return widgets_.GetWidget(name)->IsActive(); }

    FakeGame game_;
    std::unique_ptr<UserPlayersManager> profiles_;
    std::shared_ptr<WidgetMainMenu> menu_;
};

TEST_F(MainMenuTest, WithoutAPlayerThePlayersWindowOpensAndPlayCannotLeave)
{
    MakeMenu();
    widgets_.ShowWidget("MainMenu");
    Frame();
    EXPECT_FALSE(Shown("WindowPlayers")) << "not while the menu fades in";
    FadeInMenu();
    Frame();
    EXPECT_TRUE(Shown("WindowPlayers"));
    // The modal window is hidden by hand so that the click reaches Play. Without a player, Play
    // must bring the window back and leave the menu open.
    widgets_.GetWidget("WindowPlayers")->SetVisible(false);
    Click(kPlayX, kPlayY);
    Frame();
    EXPECT_TRUE(Shown("WindowPlayers"));
    EXPECT_TRUE(menu_->IsActive());
}

TEST_F(MainMenuTest, OpeningPausesTheGameAndClosingResumesIt)
{
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    // The bar is active beforehand, so the checks can tell that the menu switches it off on
    // opening and on again when it closes.
    game_.searchBar.SetActive(true);
    MakeMenu();
    FadeInMenu();
    // Many frames have passed by now, and the game must still have been paused only once.
    EXPECT_EQ(game_.pauses, 1);
    EXPECT_EQ(game_.drops, 1);
    EXPECT_FALSE(game_.searchBar.IsActive());
    Click(kPlayX, kPlayY);
    Frame();
    EXPECT_FALSE(menu_->IsActive());
    EXPECT_EQ(game_.resumes, 1);
    EXPECT_TRUE(game_.searchBar.IsActive());
    EXPECT_TRUE(game_.searchBar.IsVisible());
}

TEST_F(MainMenuTest, EscapeClosesOnlyAfterTheFadeIn)
{
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    game_.started = false;
    MakeMenu();
    widgets_.ShowWidget("MainMenu");
    // Three frames are still within the fade-in, where Escape has no effect.
    Frames(3);
    Press(IND_ESCAPE);
    Frame();
    EXPECT_TRUE(menu_->IsActive());
    FadeInMenu();
    Press(IND_ESCAPE);
    Frame();
    EXPECT_FALSE(menu_->IsActive());
    EXPECT_EQ(game_.resumes, 0) << "a game that has not started is not resumed";
}

TEST_F(MainMenuTest, ButtonsOpenTheirWindowsAboveTheMenu)
{
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    MakeMenu();
    FadeInMenu();
    Click(kOptionsX, kOptionsY);
    Frame();
    EXPECT_TRUE(Shown("WindowOptions"));
    EXPECT_GT(widgets_.GetWidget("WindowOptions")->GetLayer(), menu_->GetLayer());
}

TEST_F(MainMenuTest, GreetingNamesTheCurrentPlayerAndFollowsASwitch)
{
    AddText("TextGreetings", "Welcome, %s!");
    MakeMenu();
    EXPECT_FALSE(menu_->GetGreeting()->IsVisible()) << "no player yet";
    EXPECT_FALSE(menu_->GetPlayersButton()->IsVisible());
    // The "%d" in the name must appear in the greeting as it is and not be read as a format.
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna%d"));
    ASSERT_TRUE(profiles_->AddPlayer(L"Bob"));
    menu_->UpdateGreeting();
    EXPECT_TRUE(menu_->GetGreeting()->IsVisible());
    // Adding Bob did not make him the current player: Anna, added first, stays so until
    // SetActivePlayer() is called.
    EXPECT_EQ(menu_->GetGreeting()->GetText(), L"Welcome, Anna%d!");
    EXPECT_EQ(menu_->GetPlayersButton()->GetText(), L" ");
    ASSERT_TRUE(profiles_->SetActivePlayer(L"Bob"));
    menu_->UpdateGreeting();
    EXPECT_EQ(menu_->GetGreeting()->GetText(), L"Welcome, Bob!");
}

// A long name would wrap the greeting over the buttons below it: it is
// shortened with an ellipsis so that the greeting keeps to one line.
TEST_F(MainMenuTest, ALongNameIsShortenedSoTheGreetingFitsItsLine)
{
    AddText("TextGreetings", "Welcome, %s!");
    MakeMenu();
    ASSERT_TRUE(profiles_->AddPlayer(std::wstring(200, L'w')));
    menu_->UpdateGreeting();
    GUIText* greeting = menu_->GetGreeting();
    const std::wstring text = greeting->GetText();
    // Guards the substr() calls below: nine characters of "Welcome, ", at least one letter of the
    // name, the ellipsis and the exclamation mark make twelve.
    ASSERT_GT(text.size(), 12u);
    EXPECT_EQ(text.substr(0, 10), L"Welcome, w");
    EXPECT_EQ(text.substr(text.size() - 2), L"\u2026!");
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    EXPECT_LE(fonts->GetTextWidth("MainMenuButtonFont", text), greeting->GetRect().Width());
    // One more letter before the ellipsis would be too wide, so the name is cut no shorter than it
    // has to be.
    EXPECT_GT(fonts->GetTextWidth("MainMenuButtonFont", text.substr(0, text.size() - 2) + L"w\u2026!"),
              greeting->GetRect().Width())
        << "no letter more would fit";
}

TEST_F(MainMenuTest, MissingMapStillOpensAndCloses)
{
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    WriteTestFile("resources/maps/GUI/MainMenu.xml", "<map><nodes><node item_id=");
    MakeMenu();
    // A map that cannot be read leaves the menu without a greeting; the steps below must cope with
    // the null pointer.
    EXPECT_EQ(menu_->GetGreeting(), nullptr);
    FadeInMenu();
    Press(IND_ESCAPE);
    Frame();
    for (int i = 0; i < 100 && menu_->IsVisible(); ++i)
        Frame();
    EXPECT_FALSE(menu_->IsVisible());
    // The map file is shared by the tests of the suite, so it is written anew after this one has
    // damaged it.
    SetUpTestSuite();
}

class MenuMusicTest : public MainMenuTest {
protected:
    // Waits for the slides of the music channels to end.
    float SettledVolume(const std::string& channel, float target)
    {
        // The volumes slide in real time and not by frames, hence the sleeping: at most 60 waits
        // of 50 ms, three seconds in all. If the target is not reached the last volume is
        // returned, so the caller's check reports it.
        for (int i = 0; i < 60 && std::abs(sound_.GetChannelVolume(channel) - target) > 0.01f; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sound_.GetChannelVolume(channel);
    }
};

TEST_F(MenuMusicTest, MenuMusicTakesOverAndTheGameMusicReturnsAtThePlayersVolume)
{
    StartSound({{"theme", "Music"}, {"Menu", "Menu"}, {"button_click", "Sound"}, {"button_target", "Sound"}});
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    // The player's volume differs from the channel's on purpose. The menu music takes over the 0.6
    // that was playing, while the game music comes back at the player's 0.3.
    profiles_->GetActivePlayer()->SetMusicVolume(0.3f);
    sound_.SetChannelVolume(0.6f, "Music");
    sound_.PlayChannel("Music");
    MakeMenu();
    widgets_.ShowWidget("MainMenu");
    EXPECT_EQ(menu_->GetSavedMusicVolume(), 0.6f);
    EXPECT_TRUE(sound_.IsPlaying("Menu", "Menu"));
    EXPECT_NEAR(SettledVolume("Menu", 0.6f), 0.6f, 0.01f);
    EXPECT_NEAR(SettledVolume("Music", 0.0f), 0.0f, 0.01f);

    menu_->SetActive(false);
    menu_->Close();
    EXPECT_NEAR(SettledVolume("Music", 0.3f), 0.3f, 0.01f);
    EXPECT_NEAR(SettledVolume("Menu", 0.0f), 0.0f, 0.01f);
    EXPECT_TRUE(sound_.IsPlaying("Menu", "Menu")) << "keeps looping, silent";
}

TEST_F(MenuMusicTest, MutedGameMusicHandsTheMenuItsOwnVolume)
{
    StartSound({{"theme", "Music"}, {"Menu", "Menu"}});
    sound_.SetChannelVolume(0.0f, "Music");
    sound_.SetChannelVolume(0.8f, "Menu");
    MakeMenu();
    widgets_.ShowWidget("MainMenu");
    // With the game music at zero there is no volume worth handing over, so the menu channel's own
    // 0.8 is kept and the menu music stays audible.
    EXPECT_EQ(menu_->GetSavedMusicVolume(), 0.8f);
}

TEST_F(MenuMusicTest, HoverSoundPlaysOncePerButtonEntered)
{
    StartSound({{"button_target", "Sound"}, {"button_click", "Sound"}});
    ASSERT_TRUE(profiles_->AddPlayer(L"Anna"));
    MakeMenu();
    FadeInMenu();
    const auto enteredAt = [&](int x, int y) {
        // Stopping the sound first means that a sound found playing afterwards was started by this
        // move.
        sound_.Stop("button_target", "Sound");
        MoveMouse(x, y);
        Frame();
        return sound_.IsPlaying("button_target", "Sound");
    };
    EXPECT_TRUE(enteredAt(kPlayX, kPlayY));
    EXPECT_FALSE(enteredAt(kPlayX + 10, kPlayY)) << "moving within the button";
    EXPECT_TRUE(enteredAt(kOptionsX, kOptionsY));
    EXPECT_FALSE(enteredAt(kOptionsX - 10, kOptionsY + 5));
    EXPECT_FALSE(enteredAt(900, 100)) << "outside every button";
    // Leaving for an empty spot ends the hover, so coming back to the same button counts as
    // entering it again.
    EXPECT_TRUE(enteredAt(kPlayX, kPlayY));
}

}  // namespace
