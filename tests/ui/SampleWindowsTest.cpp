/*
 * Opens the sample game's windows on a test screen and checks what they show, mostly by comparing
 * a drawn frame with a stored picture. The fixture supplies the interface texts and one player,
 * Anna; a test builds its window, registers and shows it, then runs frames until the fade has
 * ended. Input is given either as key presses and mouse clicks or by calling a window's handler
 * directly. Texts, settings and fonts live in singletons, so they are set up before the window
 * that reads them is built.
 */
#include "WindowFixture.h"

#include "core/BaseResources.h"
#include "core/UserPlayersManager.h"
#include "engine/IND_TTF_FontManager.h"
#include "scene/DiaryPages.h"
#include "support/GameStandIns.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIListBox.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUISlideBar.h"
#include "toolkit/GUIText.h"
#include "ui/WidgetCredits.h"
#include "ui/WidgetDialogBox.h"
#include "ui/WidgetMainMenu.h"
#include "ui/WidgetNotepad.h"
#include "ui/WidgetOptions.h"
#include "ui/WidgetPlayers.h"

namespace {

using ostrel::WidgetBaseOstrel;
using ostrel::WidgetCredits;
using ostrel::WidgetDialogBox;
using ostrel::WidgetMainMenu;
using ostrel::WidgetNotepad;
using ostrel::WidgetOptions;
using ostrel::WidgetPlayers;

// The sample game's windows with its interface texts, each opened through the
// registry, drawn once fully faded in and compared with its golden frame.
class SampleWindowsTest : public WindowFixture {
protected:
    // Failures here are reported with EXPECT, because googletest doesn't allow fatal assertions in
    // a constructor; the test body may still run after one.
    SampleWindowsTest() : WindowFixture(std::string(OSTREL_SOURCE_DIR) + "/")
    {
        EXPECT_TRUE(TextMap::Instance()->LoadTexts("resources/text/textui.xml", 0));
        VarDatabase::Instance()->SetVal("OptionsFulllScreen", 0);
        profiles_ = std::make_unique<UserPlayersManager>();
        EXPECT_TRUE(profiles_->AddPlayer(L"Anna"));
    }
    // The body of a destructor runs before the members are destroyed, so WidgetManagerGone is
    // called while profiles_ and game_, which windows were given, still exist. The shared settings
    // are cleared afterwards.
    ~SampleWindowsTest() override
    {
        WidgetManagerGone();
        VarDatabase::Instance()->Clear();
    }

    // Runs frames until the fade ends, at most 100, so a window stuck in its fade fails the test
    // instead of hanging it. One more frame is drawn after that, so the picture returned shows the
    // finished state. Some callers ignore the picture and use this just to wait.
    RgbaImage FadedIn(const WidgetBaseOstrel& window)
    {
        for (int i = 0; i < 100 && !window.IsFadeFinished(); ++i)
            Frame();
        EXPECT_TRUE(window.IsFadeFinished());
        Frame();
        return ReadFrame(engine_.screen.render);
    }

    // Checks that Escape closes the window, again with a limit of 100 frames for the fade after
    // the one that takes the key.
    void ClosesHeadless(WidgetBaseOstrel& window)
    {
        Press(IND_ESCAPE);
        Frame();
        for (int i = 0; i < 100 && window.IsVisible(); ++i)
            Frame();
        EXPECT_FALSE(window.IsVisible());
    }

    std::unique_ptr<UserPlayersManager> profiles_;
    NoGame game_;
};

TEST_F(SampleWindowsTest, MainMenu)
{
    // The watch starts before the menu is built, so warnings from its constructor count too.
    LogWatch log;
    auto menu = std::make_shared<WidgetMainMenu>(services_, *profiles_, game_);
    Register(menu, "MainMenu");
    menu->SetModal(true);
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
    // The greeting is already filled in with the active player's name before the window is shown.
    EXPECT_EQ(menu->GetGreeting()->GetText(), L"Welcome, Anna!");
    widgets_.ShowWidget("MainMenu");
    EXPECT_TRUE(MatchesGoldenFrame(FadedIn(*menu), "ui/MainMenu.png", 2));
    ClosesHeadless(*menu);
}

TEST_F(SampleWindowsTest, DialogBox)
{
    auto box = std::make_shared<WidgetDialogBox>(services_, "WindowChangePlayerHeader", WidgetDialogBox::kQuestion);
    box->Register();
    // The box is opened by ShowMessage, not through ShowWidget. The name given here is put into
    // the text of that id, which yields the question checked below; the answer's callback does
    // nothing.
    box->ShowMessage("WindowChangePlayerMessage", L"Anna", [] {});
    EXPECT_EQ(box->GetMessageText(), L"Play on as Anna?");
    EXPECT_TRUE(MatchesGoldenFrame(FadedIn(*box), "ui/DialogBox.png", 2));
    ClosesHeadless(*box);
}

// A long name wraps the question onto lines within the box: the whole name
// and the question after it show.
TEST_F(SampleWindowsTest, DeleteQuestionForALongName)
{
    const std::wstring name = L"Maximilian Alexander von Hohenzollern-Ro";
    // Guards the test's own premise: a shortened name might no longer wrap.
    ASSERT_EQ(name.size(), 40u);
    ASSERT_TRUE(profiles_->AddPlayer(name));
    auto players = std::make_shared<WidgetPlayers>(services_, "resources\\maps\\GUI\\WindowPlayers.xml",
                                                   ostrel::PlayersSources{*profiles_, nullptr});
    Register(players, "WindowPlayers");
    // Makes Anna the current player, so that the long name is one that may be deleted.
    ASSERT_TRUE(profiles_->SetActivePlayer(L"Anna"));
    widgets_.ShowWidget("WindowPlayers");
    FadedIn(*players);
    players->GetListBox()->SetSelected(1);
    players->OnDelete(nullptr, 0, 0, 1);
    const auto& question = players->GetDeleteQuestion();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->GetMessageText(), L"Delete the player " + name + L" and the progress of that player?");
    EXPECT_TRUE(MatchesGoldenFrame(FadedIn(*question), "ui/DeleteQuestionLongName.png", 2));
}

// Every player "PlayersMax" allows has a line in the sample's list: each can
// be chosen by a click on its line, and each but the current one deleted by
// a click on its line, on Delete and on Yes.
TEST_F(SampleWindowsTest, NinePlayersAreEachChosenAndDeletedByMouse)
{
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    // The fonts are added before the window is built. The click positions below are worked out
    // from the line height of "WindowHeaderFont", so they depend on the size given here.
    fonts->AddFont("WindowTextFont", dejaVu + "DejaVuSans.ttf", 18, false, false);
    fonts->AddFont("WindowHeaderFont", dejaVu + "DejaVuSans-Bold.ttf", 26, false, false);
    const std::vector<std::wstring> names = {L"Anna", L"Bert", L"Cleo", L"Dan", L"Eva",
                                             L"Finn", L"Gus",  L"Hal",  L"Ines"};
    // Starts at 1 because the fixture has already added Anna. An index in names is thus also the
    // player's line in the list.
    for (size_t i = 1; i < names.size(); ++i)
        ASSERT_TRUE(profiles_->AddPlayer(names[i]));
    // Nine names fill the list exactly, which is why the New button is expected to be disabled
    // below.
    ASSERT_EQ(profiles_->GetPlayersMax(), 9);
    LogWatch log;
    auto players = std::make_shared<WidgetPlayers>(services_, "resources\\maps\\GUI\\WindowPlayers.xml",
                                                   ostrel::PlayersSources{*profiles_, nullptr});
    Register(players, "WindowPlayers");
    players->SetModal(true);
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
    widgets_.ShowWidget("WindowPlayers");
    FadedIn(*players);
    GUIListBox* list = players->GetListBox();
    ASSERT_NE(list, nullptr);
    // A line out of view couldn't be hit by the computed clicks, which take no scrolling into
    // account.
    EXPECT_GE(list->GetVisibleLines(), 9);
    EXPECT_FALSE(players->GetNewButton()->IsEnabled());

    // Screen points: the window's place plus the element's window point.
    const auto click = [this](const WidgetBase& window, const GUIRect& rect, int y) {
        Click(window.GetRect().x + (rect.left + rect.right) / 2, window.GetRect().y + y);
        Frame();
    };
    const int lineHeight = fonts->GetLineHeight("WindowHeaderFont");
    const auto clickLine = [&](int line) {
        click(*players, list->GetRect(), list->GetRect().top + line * lineHeight + lineHeight / 2);
    };
    // Elements are looked up by window name and element name joined together, as in
    // "WindowPlayers" + "ButtonDelete", in the window's own layer.
    const auto clickButton = [&](const WidgetBase& window, const std::string& element) {
        const GUIElement* button = GUIManager::Instance()->FindElement(window.GetName() + element, window.GetLayer());
        const GUIRect rect = button->GetRect();
        click(window, rect, (rect.top + rect.bottom) / 2);
    };
    for (int line = 0; line < 9; ++line) {
        clickLine(line);
        EXPECT_EQ(list->GetSelectedText(), names[size_t(line)]) << line;
    }
    for (int line = 8; line >= 1; --line) {
        SCOPED_TRACE(line);
        clickLine(line);
        ASSERT_EQ(list->GetSelectedText(), names[size_t(line)]);
        clickButton(*players, "ButtonDelete");
        // A copy of the pointer, not a reference, keeps the question alive while its closing is
        // watched below.
        const std::shared_ptr<WidgetDialogBox> question = players->GetDeleteQuestion();
        ASSERT_TRUE(question && question->IsActive());
        // The question has to be fully faded in before Yes is clicked.
        FadedIn(*question);
        clickButton(*question, "ButtonYes");
        // Waits until the question is gone, so that the next round's click goes to the player
        // list.
        for (int i = 0; i < 100 && question->IsVisible(); ++i)
            Frame();
        EXPECT_EQ(profiles_->GetPlayer(names[size_t(line)]), nullptr);
        EXPECT_EQ(list->GetLineCount(), line);
        EXPECT_TRUE(players->GetNewButton()->IsEnabled());
    }
    EXPECT_EQ(list->GetLine(0), L"Anna");
}

// With the sample's settings, 2.5 seconds into the scrolling: the first line
// has risen to the message's height and faded out on the way, the lines after
// it fade out below the message.
TEST_F(SampleWindowsTest, CreditsFadeOutBelowTheMessage)
{
    BaseResources sample(std::string(OSTREL_SOURCE_DIR) + "/resources/");
    ASSERT_TRUE(sample.LoadSettings());
    // The window's defaults where the settings file is silent.
    const std::pair<const char*, int> band[] = {
        {"CreditsTopEdge", 100}, {"CreditsBottomEdge", 300}, {"CreditsFadeSpeed", 30}, {"CreditsScrollSpeed", 100}};
    // LoadSettings fills the shared database, while the window is built on the fixture's
    // settings_, so the four values are copied over before the window exists.
    for (const auto& [name, fallback] : band)
        settings_.SetVal(name, VarDatabase::Instance()->GetVal(name, fallback));
    auto credits = std::make_shared<WidgetCredits>(services_, "resources\\maps\\GUI\\WindowCredits.xml");
    Register(credits, "WindowCredits");
    credits->SetModal(true);
    widgets_.ShowWidget("WindowCredits");
    FadedIn(*credits);
    // A fixed number of frames, counted from the end of the fade, brings the lines to the same
    // height on each run, as the stored picture needs.
    Frames(160);
    EXPECT_TRUE(MatchesGoldenFrame(ReadFrame(engine_.screen.render), "ui/CreditsScrolled.png", 2));
}

TEST_F(SampleWindowsTest, Options)
{
    auto options = std::make_shared<WidgetOptions>(services_, "resources\\maps\\GUI\\WindowOptions.xml", *profiles_);
    Register(options, "WindowOptions");
    options->SetModal(true);
    ASSERT_NE(options->GetSoundSlider(), nullptr);
    ASSERT_NE(options->GetMusicSlider(), nullptr);
    widgets_.ShowWidget("WindowOptions");
    // Set after ShowWidget, so these values replace whatever the controls held on opening. The two
    // sliders get different values, so mixing them up would show in the picture.
    options->GetSoundSlider()->SetValue(0.7f);
    options->GetMusicSlider()->SetValue(0.4f);
    options->GetFullScreenBox()->SetChecked(true);
    EXPECT_TRUE(MatchesGoldenFrame(FadedIn(*options), "ui/Options.png", 2));
    ClosesHeadless(*options);
}

// A new player's diary opens on the arrival page, its title written over
// the page's brass line.
TEST_F(SampleWindowsTest, DiaryArrivalPage)
{
    LogWatch log;
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
    IND_TTF_FontManager::Instance()->AddFont("WindowTextFont", dejaVu + "DejaVuSans.ttf", 18, false, false);
    IND_TTF_FontManager::Instance()->AddFont("WindowHeaderFont", dejaVu + "DejaVuSans-Bold.ttf", 26, false, false);
    ASSERT_TRUE(TextMap::Instance()->LoadTexts("resources/text/textDiary.xml", 4));
    DiaryPageMaps pages;
    ASSERT_TRUE(LoadDiaryPages(pages, "resources/maps/diary/DiaryPages.xml", engine_.services));
    // The page is added to the active player before the notepad is built and shown, so the diary
    // has a page to open on.
    profiles_->GetActivePlayer()->AddDiaryPage("DiaryPage_Arrival");
    auto notepad = std::make_shared<WidgetNotepad>(services_, "resources\\maps\\GUI\\WindowNotepad.xml",
                                                   ostrel::NotepadSources{*profiles_, pages, nullptr});
    Register(notepad, "WindowNotepad");
    widgets_.ShowWidget("WindowNotepad");
    EXPECT_TRUE(MatchesGoldenFrame(FadedIn(*notepad), "ui/DiaryArrival.png", 2));
    // Checked after the frame was drawn, so warnings from loading the pages, opening the window
    // and drawing it are covered together.
    EXPECT_EQ(log.Count("!Warning"), 0) << log.NewText();
    ClosesHeadless(*notepad);
}

}  // namespace
