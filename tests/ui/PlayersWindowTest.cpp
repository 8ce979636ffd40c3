// The players window through the registry: the first player, switching,
// adding up to the limit, deleting, and names shown as typed.
#include "ScreensFixture.h"

#include "core/DebugLog.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIEdit.h"
#include "toolkit/GUIListBox.h"
#include "toolkit/GUIText.h"
#include "ui/WidgetInputDialogBox.h"
#include "ui/WidgetMainMenu.h"
#include "ui/WidgetPlayers.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using ostrel::WidgetPlayers;

// Takes the place of the game behind the window: it counts the calls instead of acting on them, so
// a test can tell how often the window asked for a save or a start. With players set, a save also
// reaches the disk and can be read back.
class RecordingPlayersHost : public ostrel::PlayersWindowHost {
public:
    void SaveUsers() override
    {
        ++saves;
        if (players)
            players->Save(folder);
    }
    void StartGame() override { ++starts; }
    // Neither count is reset, so an expected value covers everything the window did since the test
    // began.
    int saves = 0, starts = 0;
    // When set, each save writes the players to the folder.
    UserPlayersManager* players = nullptr;
    // Read only when players is set, so a test that sets the one must set the other before the
    // first save.
    std::string folder;
};

// Registers one players window on top of ScreensFixture and drives it mostly by calling its
// handlers directly; a few tests send keys or clicks instead. Each test gets a new fixture and
// starts without players, so those it needs are added before Open.
class PlayersWindowTest : public ScreensFixture {
protected:
    static constexpr const char* kMap = "resources/maps/GUI/PlayersTest.xml";

    PlayersWindowTest()
    {
        // The map has to be on disk before the window is made from its path.
        WriteTestFile(kMap,
                      WindowMap(Node("MainFrame", "frame", 512, 384) + Node("TextHeader", "header", 200, 20) +
                                Node("ListBox", "message", 200, 90) + Node("ButtonNew", "button", 55, 150) +
                                Node("ButtonDelete", "button", 160, 150) + Node("ButtonOk", "button", 265, 150) +
                                Node("ButtonCancel", "button", 345, 185)));
        // The window is given the host by address, so a test can still set the host's fields after
        // this point.
        window_ = std::make_shared<WidgetPlayers>(services_, kMap, ostrel::PlayersSources{*players_, &host_});
        Register(window_, "WindowPlayers");
    }

    // ShowWidget starts the opening and Settle lets it finish, so the checks after Open see the
    // window at rest.
    void Open()
    {
        widgets_.ShowWidget("WindowPlayers");
        Settle();
    }
    // Marks the line whose text equals the name, case included, without pressing anything. A name
    // that is not listed leaves the selection as it was and fails no check, so a misspelled name
    // shows up later as a wrong result.
    void Select(const std::wstring& name)
    {
        GUIListBox* list = window_->GetListBox();
        for (int line = 0; line < list->GetLineCount(); ++line)
            if (list->GetLine(line) == name)
                list->SetSelected(line);
    }
    // Copies the lines in list order, which is by name and not by time of making: Zed made before
    // Yva still gives Yva, Zed. Expected lists must be written in that order.
    std::vector<std::wstring> Lines() const
    {
        std::vector<std::wstring> lines;
        GUIListBox* list = window_->GetListBox();
        for (int line = 0; line < list->GetLineCount(); ++line)
            lines.push_back(list->GetLine(line));
        return lines;
    }

    RecordingPlayersHost host_;
    std::shared_ptr<WidgetPlayers> window_;
};

// With no player to return to, the name box opens in place of the window and its No is locked.
// Accepting a name makes that player the active one.
TEST_F(PlayersWindowTest, WithoutPlayersOnlyTheLockedNameBoxOpensAndMakesTheFirstPlayer)
{
    Open();
    EXPECT_FALSE(window_->IsVisible());
    const auto& nameBox = window_->GetNameBox();
    ASSERT_TRUE(nameBox);
    EXPECT_TRUE(nameBox->IsVisible());
    EXPECT_TRUE(nameBox->IsNoLocked());

    // Setting the field and calling OnAccept skips the keyboard; the Alt+Enter test covers the
    // typed path.
    nameBox->GetNameField()->SetText(L"Ada");
    nameBox->OnAccept();
    ASSERT_TRUE(players_->GetActivePlayer());
    EXPECT_EQ(players_->GetActivePlayer()->GetName(), L"Ada");
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Ada"});
    // No question and no game started yet; the new player is saved at once.
    EXPECT_FALSE(window_->GetChangeQuestion());
    EXPECT_EQ(host_.saves, 1);
    EXPECT_EQ(host_.starts, 0);
}

// Unlike the first player, one made while another is active also starts the game.
TEST_F(PlayersWindowTest, ANewNameSwitchesToItAfterSavingAndStartsTheGame)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    Open();
    EXPECT_TRUE(window_->IsVisible());
    // The button's handler is called directly, with no button passed.
    window_->OnNew(nullptr, 0, 0, 1);
    const auto& nameBox = window_->GetNameBox();
    EXPECT_FALSE(nameBox->IsNoLocked());
    nameBox->GetNameField()->SetText(L"Brom");
    nameBox->OnAccept();
    EXPECT_EQ(players_->GetActivePlayer()->GetName(), L"Brom");
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Ada", L"Brom"}));
    // One save covers both making Brom and switching to him.
    EXPECT_EQ(host_.saves, 1);
    EXPECT_EQ(host_.starts, 1);
    EXPECT_FALSE(window_->IsActive());
}

// Ada is added first and stays active when Brom is added, so the list opens with her line
// selected. OK on that line needs no question; OK on another line does.
TEST_F(PlayersWindowTest, OkOnAnotherPlayerAsksFirstAndSwitchesOnYes)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    ASSERT_TRUE(players_->AddPlayer(L"Brom"));
    Open();
    EXPECT_EQ(window_->GetListBox()->GetSelectedText(), L"Ada");

    window_->OnOk(nullptr, 0, 0, 1);  // the current player: just closes
    EXPECT_FALSE(window_->GetChangeQuestion());
    EXPECT_FALSE(window_->IsActive());

    Open();
    Select(L"Brom");
    window_->OnOk(nullptr, 0, 0, 1);
    const auto& question = window_->GetChangeQuestion();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->IsVisible());
    // Asking has changed nothing yet; the switch is made when the question is accepted.
    EXPECT_EQ(players_->GetActivePlayer()->GetName(), L"Ada");
    question->OnAccept();
    EXPECT_EQ(players_->GetActivePlayer()->GetName(), L"Brom");
    // The total for the whole test, so the earlier OK on the current player added no save and no
    // start.
    EXPECT_EQ(host_.saves, 1);
    EXPECT_EQ(host_.starts, 1);
}

// The game behind the main menu, which these tests do not watch.
struct QuietMenuGame : ostrel::MainMenuGame {
    void PauseForMenu() override { }
    bool IsGameStarted() const override { return true; }
    void ResumeFromMenu() override { }
    void DropActiveItem() override { }
    void AskExit() override { }
    WidgetBase* GetSearchBar() override { return nullptr; }
};

// The test never tells the menu about the switch: accepting the question must by itself bring the
// new name into the greeting, turning "Welcome, %s!" into "Welcome, Brom!".
TEST_F(PlayersWindowTest, TheMenuGreetingFollowsASwitch)
{
    // The text and the map both come before the menu is made, so that it finds them when it builds
    // its greeting.
    AddText("TextGreetings", "Welcome, %s!");
    WriteTestFile("resources/maps/GUI/MainMenu.xml",
                  WindowMap(Node("ButtonPlayers", "button", 200, 700) + Node("TextGreetings", "message", 200, 650)));
    // The registry may call the menu until the fixture ends.
    static QuietMenuGame game;
    auto menu = std::make_shared<ostrel::WidgetMainMenu>(services_, *players_, game);
    Register(menu, "MainMenu");
    ASSERT_TRUE(menu->GetGreeting());
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    ASSERT_TRUE(players_->AddPlayer(L"Brom"));
    Open();
    Select(L"Brom");
    window_->OnOk(nullptr, 0, 0, 1);
    window_->GetChangeQuestion()->OnAccept();
    EXPECT_EQ(menu->GetGreeting()->GetText(), L"Welcome, Brom!");
}

// Two players meet a limit of 2, so New is off; deleting one leaves 1, below the limit, and New
// comes back without reopening the window.
TEST_F(PlayersWindowTest, NewIsDisabledAtTheLimitAndEnabledAgainAfterADeletion)
{
    VarDatabase::Instance()->SetVal("PlayersMax", 2);
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    ASSERT_TRUE(players_->AddPlayer(L"Brom"));
    Open();
    EXPECT_FALSE(window_->GetNewButton()->IsEnabled());

    // Brom has to be the one deleted: Ada is the active player, and deleting her gives an error
    // box instead of the question.
    Select(L"Brom");
    window_->OnDelete(nullptr, 0, 0, 1);
    const auto& question = window_->GetDeleteQuestion();
    ASSERT_TRUE(question);
    question->OnAccept();
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Ada"});
    EXPECT_TRUE(window_->GetNewButton()->IsEnabled());
}

// A player made or deleted is in the profiles file at once: a crash before
// the next room change neither loses the one nor brings back the other, and
// the deleted player's saved game goes with them.
TEST_F(PlayersWindowTest, MakingOrDeletingAPlayerWritesTheProfilesAtOnce)
{
    TempFolder folder;
    // Both host fields are set before the first Open, so that the very first save is written to
    // the folder.
    host_.players = players_.get();
    host_.folder = folder.Path();
    // Loads the folder into a new manager, so the names come from the disk and not from the live
    // players_, which would be right even if nothing had been saved.
    const auto saved = [&folder] {
        UserPlayersManager store;
        store.Load(folder.Path());
        std::vector<std::wstring> names;
        for (const auto& entry : store.GetPlayers())
            names.push_back(entry.first);
        return names;
    };
    // No players yet, so Open leads straight to the name box and no OnNew is needed.
    Open();
    window_->GetNameBox()->GetNameField()->SetText(L"Ada");
    window_->GetNameBox()->OnAccept();
    EXPECT_EQ(saved(), std::vector<std::wstring>{L"Ada"});

    Open();
    window_->OnNew(nullptr, 0, 0, 1);
    window_->GetNameBox()->GetNameField()->SetText(L"Brom");
    window_->GetNameBox()->OnAccept();
    EXPECT_EQ(saved(), (std::vector<std::wstring>{L"Ada", L"Brom"}));

    // Stands for Ada's saved game, found by her name. Its content is minimal because the test
    // checks only whether the file still exists.
    const std::string adasGame = folder.Write("Ada.xml", "<ActiveState/>");
    Open();
    // Ada may be deleted here because making Brom also made him the active player.
    Select(L"Ada");
    window_->OnDelete(nullptr, 0, 0, 1);
    window_->GetDeleteQuestion()->OnAccept();
    EXPECT_EQ(saved(), std::vector<std::wstring>{L"Brom"});
    EXPECT_FALSE(std::filesystem::exists(adasGame));
}

// Delete on the active player opens the error box and never reaches the question, so closing the
// box leaves both names in the list.
TEST_F(PlayersWindowTest, TheCurrentPlayerCannotBeDeleted)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    ASSERT_TRUE(players_->AddPlayer(L"Brom"));
    Open();
    Select(L"Ada");
    window_->OnDelete(nullptr, 0, 0, 1);
    ASSERT_TRUE(window_->GetDeleteErrorBox());
    EXPECT_TRUE(window_->GetDeleteErrorBox()->IsVisible());
    EXPECT_FALSE(window_->GetDeleteQuestion());
    window_->GetDeleteErrorBox()->OnAccept();
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Ada", L"Brom"}));
}

// "ada" is refused beside "Ada": names that differ only in case count as the same.
TEST_F(PlayersWindowTest, ARefusedNameGivesTheNoticeAndChangesNothing)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    Open();
    window_->OnNew(nullptr, 0, 0, 1);
    window_->GetNameBox()->GetNameField()->SetText(L"ada");
    window_->GetNameBox()->OnAccept();  // the notice has no callback to run
    ASSERT_TRUE(window_->GetNewErrorBox());
    EXPECT_TRUE(window_->GetNewErrorBox()->IsVisible());
    window_->GetNewErrorBox()->OnAccept();
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Ada"});
    EXPECT_EQ(host_.starts, 0);
}

// A taken name and one that is too long have messages of their own; "users" is refused for another
// reason and gets the general one. The name in the message is the trimmed one, so " ada " is
// reported as "ada".
TEST_F(PlayersWindowTest, ARefusedNameSaysWhyAndTheNextQuestionStartsFromThePreset)
{
    AddText("WindowNewErrorMessage", "A player named %s cannot be made.");
    AddText("WindowNewErrorTakenMessage", "There is already a player named %s.");
    AddText("WindowNewErrorLongMessage", "That name is too long.");
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    Open();
    const struct {
        std::wstring typed;
        std::wstring message;
    } cases[] = {
        {L" ada ", L"There is already a player named ada."},
        {std::wstring(270, L'w'), L"That name is too long."},
        {L"users", L"A player named users cannot be made."},
    };
    for (const auto& c : cases) {
        // Each round asks again after a refusal, so from the second round on the preset check
        // proves that the refused text is gone.
        window_->OnNew(nullptr, 0, 0, 1);
        const auto& nameBox = window_->GetNameBox();
        EXPECT_EQ(nameBox->GetName(), L"Player 1") << "the preset, whatever was typed before";
        nameBox->GetNameField()->SetText(c.typed);
        nameBox->OnAccept();
        ASSERT_TRUE(window_->GetNewErrorBox());
        EXPECT_TRUE(window_->GetNewErrorBox()->IsVisible());
        EXPECT_EQ(window_->GetNewErrorBox()->GetMessageText(), c.message);
        window_->GetNewErrorBox()->OnAccept();
    }
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"Ada"});
    EXPECT_EQ(host_.starts, 0);
}

// "  Quinn " becomes "Quinn" before the player is made, so the list, the active player and the
// selected line agree on the short form.
TEST_F(PlayersWindowTest, ANameIsMadeWithoutTheSpacesAroundIt)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    Open();
    window_->OnNew(nullptr, 0, 0, 1);
    window_->GetNameBox()->GetNameField()->SetText(L"  Quinn ");
    window_->GetNameBox()->OnAccept();
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Ada", L"Quinn"}));
    EXPECT_EQ(players_->GetActivePlayer()->GetName(), L"Quinn");
    EXPECT_EQ(window_->GetListBox()->GetSelectedText(), L"Quinn");
}

// A name that draws nothing is no name: typed into a fresh box, white space,
// format characters, the braille blank, the Hangul fillers and variation
// selectors, alone or together, get the "type a name" notice. Beside a
// character that shows they stay in the name.
TEST_F(PlayersWindowTest, ANameThatDrawsNothingIsAskedForAgain)
{
    AddText("WindowEmptyErrorMessage", "Please type a name first.");
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    const struct {
        const char* what;
        std::wstring typed;
        bool made;
    } cases[] = {
        {"a no-break space", L"\u00A0", false},
        {"a zero-width space", L"\u200B", false},
        {"a soft hyphen", L"\u00AD", false},
        {"zero-width non-joiner and joiner", L"\u200C\u200D", false},
        {"a left-to-right mark", L"\u200E", false},
        {"a word joiner", L"\u2060", false},
        {"a right-to-left override", L"\u202E", false},
        {"the braille blank", L"\u2800", false},
        {"the Hangul fillers", L"\u115F\u1160\u3164\uFFA0", false},
        {"variation selectors", L"\uFE0F\U000E0100", false},
        {"all kinds between spaces", L" \u00AD\u2800\u3164\uFE0F\u202E\u3000", false},
        {"around and inside a name", L"\u202E\u2800Zo\u00ADe\u2060y\u200D\uFE0F", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes whatever the previous case left open, so that each case types into a fresh box,
        // where the first input replaces the preset. Otherwise the text could be added to an older
        // name and no longer be empty.
        widgets_.HideAll();
        Settle();
        Open();
        window_->OnNew(nullptr, 0, 0, 1);
        Settle();
        const auto& nameBox = window_->GetNameBox();
        // Counted anew in each case, so the expected size does not depend on the order of the
        // table.
        const size_t before = players_->GetPlayers().size();
        Type(c.typed);
        Frame();
        Press(IND_RETURN);
        Frame();
        if (c.made) {
            EXPECT_EQ(players_->GetPlayers().size(), before + 1);
            // Looked up with the full typed text, which shows that the invisible characters were
            // kept in the name.
            EXPECT_TRUE(players_->GetPlayer(c.typed));
            continue;
        }
        EXPECT_EQ(players_->GetPlayers().size(), before);
        // The manager, asked directly, must give the same verdict as the window, and Empty in
        // particular, not another refusal.
        EXPECT_EQ(players_->CheckNewName(c.typed), UserPlayersManager::NameRefusal::Empty);
        const auto& notice = nameBox->GetEmptyNameBox();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->IsActive());
        EXPECT_EQ(notice->GetMessageText(), L"Please type a name first.");
        // The name box stays open beneath the notice, so the player can type again once the notice
        // is closed.
        EXPECT_TRUE(nameBox->IsActive());
        notice->OnAccept();
    }
}

// Alt+Enter switches the screen mode (the board's listener does that); in
// the name box it must neither accept the name nor count as the first key:
// the first letter typed afterwards still replaces the preset. Enter alone
// accepts.
TEST_F(PlayersWindowTest, AltEnterInTheNameBoxAcceptsNothingAndKeepsThePresetForTyping)
{
    // The box is reached in two ways, by opening the window without players and by New once Zed
    // exists; both must treat the keys alike.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first player" : "Players, New");
        if (first) {
            Open();
        } else {
            widgets_.HideAll();
            Settle();
            Open();
            window_->OnNew(nullptr, 0, 0, 1);
            Settle();
        }
        const auto& nameBox = window_->GetNameBox();
        ASSERT_TRUE(nameBox->IsVisible());
        const size_t before = players_->GetPlayers().size();
        // A modifier alone does not replace the preset either.
        input_.Inject({InputEvent::Type::KeyDown, IND_LALT});
        Frame();
        EXPECT_EQ(nameBox->GetName(), L"Player 1");
        // Enter goes down and up while Alt is still held, all within one frame, so the box has to
        // notice the modifier along with the key.
        input_.Inject({InputEvent::Type::KeyDown, IND_RETURN});
        input_.Inject({InputEvent::Type::KeyUp, IND_RETURN});
        input_.Inject({InputEvent::Type::KeyUp, IND_LALT});
        Frame();
        EXPECT_EQ(players_->GetPlayers().size(), before);
        EXPECT_TRUE(nameBox->IsActive());
        EXPECT_EQ(nameBox->GetName(), L"Player 1");
        const std::wstring name = first ? L"Zed" : L"Yva";
        // The key press is sent along with the text. Getting exactly "Zed" shows that the first
        // letter replaced "Player 1" and the next two were added to it.
        input_.Inject({InputEvent::Type::KeyDown, first ? IND_Z : IND_Y});
        Type(name);
        Frame();
        EXPECT_EQ(nameBox->GetName(), name);

        Press(IND_RETURN);
        Frame();
        EXPECT_EQ(players_->GetPlayers().size(), before + 1);
        EXPECT_FALSE(nameBox->IsActive());
    }
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"Yva", L"Zed"}));
}

// The list does not scroll: a maker's "PlayersMax" beyond the lines it shows
// would make players that cannot be seen or chosen.
TEST_F(PlayersWindowTest, NoMorePlayersAreMadeThanTheListShows)
{
    // The fixture's own window was made before this value was set, so a second window from the
    // same map is made to meet the 50 from its start.
    VarDatabase::Instance()->SetVal("PlayersMax", 50);
    auto window = std::make_shared<WidgetPlayers>(services_, kMap, ostrel::PlayersSources{*players_, &host_});
    Register(window, "WindowPlayersLarge");
    const int lines = window->GetListBox()->GetVisibleLines();
    // With 50 or more visible lines there would be nothing to cut, and the checks below would
    // prove nothing.
    ASSERT_LT(lines, 50);
    EXPECT_EQ(window->PlayersLimit(), lines);
    std::ifstream in(DebugLog::Instance()->Path(), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("!Warning: WidgetPlayers: the list shows " + std::to_string(lines) +
                       " players, fewer than PlayersMax 50; no more players are made than it shows"),
              std::string::npos);
    // Fills up to exactly the limit through the manager, behind the window's back, so RefreshList
    // has to be called before the button shows it.
    for (int i = 0; i < lines; ++i)
        ASSERT_TRUE(players_->AddPlayer(L"P" + std::to_wstring(i)));
    window->RefreshList();
    EXPECT_FALSE(window->GetNewButton()->IsEnabled());
    // Calling the handler gets past the disabled button: the limit must also hold when a name is
    // accepted, not just in the button's state.
    window->OnNew(nullptr, 0, 0, 1);
    window->GetNameBox()->GetNameField()->SetText(L"One more");
    window->GetNameBox()->OnAccept();
    EXPECT_EQ(static_cast<int>(players_->GetPlayers().size()), lines);
    EXPECT_TRUE(window->GetNewErrorBox()->IsVisible());
}

// A name is data, not a format. Only the %s of the message is replaced, giving "Play as %n%s%d?";
// if the name itself were read as a format, its marks would call for arguments that do not exist.
TEST_F(PlayersWindowTest, ANameWithPercentSignsShowsAsTyped)
{
    AddText("WindowChangePlayerMessage", "Play as %s?");
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    ASSERT_TRUE(players_->AddPlayer(L"%n%s%d"));
    Open();
    // The percent sign sorts before the letter A, so this name comes first although Ada was added
    // first.
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"%n%s%d", L"Ada"}));
    Select(L"%n%s%d");
    window_->OnOk(nullptr, 0, 0, 1);
    ASSERT_TRUE(window_->GetChangeQuestion());
    EXPECT_EQ(window_->GetChangeQuestion()->GetMessageText(), L"Play as %n%s%d?");
}

TEST_F(PlayersWindowTest, CancelAndEscapeCloseTheWindowWithAFade)
{
    ASSERT_TRUE(players_->AddPlayer(L"Ada"));
    Open();
    // The element's name is the window's registered name followed by the node's name in the map.
    const GUIRect cancel =
        GUIManager::Instance()->FindElement("WindowPlayersButtonCancel", window_->GetLayer())->GetRect();
    // Clicks the middle of the button. Its rectangle is counted from a point at 312, 284 on
    // screen, which is 200 left of and 100 above the frame node's 512, 384.
    Click(312 + (cancel.left + cancel.right) / 2, 284 + (cancel.top + cancel.bottom) / 2);
    Frame();
    // Closing has two stages: the window stops being active at once but stays visible while it
    // fades, and Settle runs the fade to its end.
    EXPECT_FALSE(window_->IsActive());
    EXPECT_TRUE(window_->IsVisible());
    Settle();
    EXPECT_FALSE(window_->IsVisible());

    Open();
    // Escape must end in the same hidden state as the Cancel button.
    Press(IND_ESCAPE);
    Frame();
    Settle();
    EXPECT_FALSE(window_->IsVisible());
}

}  // namespace
