/*
 * Checks the store of player profiles: which names it takes, what it writes to users.xml and to
 * saved games, and what it makes of a profiles file that is old, damaged or altered. A typical
 * test fills one manager, saves it to a temporary folder and loads that folder into a second
 * manager, as the next start of the game would. Fakes passed to Connect stand for the quest, the
 * search bar and the interface. Settings in VarDatabase and the C locale belong to the whole
 * process, so the fixture sets them up and puts them back around each test.
 */
#include "core/TextUtils.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "DummyEngine.h"
#include "ProfileFakes.h"
#include "os/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/WaitingOpen.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class UserPlayersManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        // As the program does at start: names reach the archive through the
        // C library's multibyte conversions.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        VarDatabase::Instance()->Clear();
    }
    void TearDown() override
    {
        // "C" is the locale a C program starts with, so other tests in this process find what they
        // would find without this fixture.
        std::setlocale(LC_CTYPE, "C");
        VarDatabase::Instance()->Clear();
    }

    // Path() ends with a separator, so file names are appended to it directly throughout these
    // tests.
    std::string ProfilesPath() const { return folder_.Path() + "users.xml"; }

    TempFolder folder_;
};

// Gives the names in the order of GetPlayers, which is sorted and not the order of adding;
// expected lists must be written in that order.
std::vector<std::wstring> Names(const UserPlayersManager& store)
{
    std::vector<std::wstring> names;
    for (const auto& entry : store.GetPlayers())
        names.push_back(entry.first);
    return names;
}

TEST_F(UserPlayersManagerTest, AddPlayerRefusesNamesWhoseFilesWouldClashAndNamesBeyondTheLimit)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> existing;
        int playersMax;  // 0: the setting is absent
        std::wstring name;
        bool added;
    };
    // Nine players are the limit when PlayersMax is not set, so a tenth is refused whatever its
    // name.
    const std::vector<std::wstring> nine = {L"P1", L"P2", L"P3", L"P4", L"P5", L"P6", L"P7", L"P8", L"P9"};
    // Two names clash when their ids are equal with case ignored, even if the names differ: "anna
    // maria" gets the id anna32maria and meets Anna32Maria, and "Con!" meets the id that the
    // device name "con" is given. Ids that match files of the game itself, such as users, are
    // refused with no player present.
    const Case cases[] = {
        {"a tenth of nine", nine, 0, L"P10", false},
        {"a fourth with PlayersMax 3", {L"A", L"B", L"C"}, 3, L"D", false},
        {"a third with PlayersMax 3", {L"A", L"B"}, 3, L"C", true},
        {"a name in other case", {L"Anna"}, 0, L"ANNA", false},
        {"a Cyrillic name in other case", {L"Анна"}, 0, L"АННА", false},
        {"the profiles file", {}, 0, L"users", false},
        {"the profiles file in capitals", {}, 0, L"USERS", false},
        {"the working state file", {}, 0, L"saveactivestategame", false},
        {"the developer mode's state file", {}, 0, L"DevState", false},
        {"the id of a name with a space", {L"Anna Maria"}, 0, L"Anna32Maria", false},
        {"a name with a space onto an id", {L"Anna32Maria"}, 0, L"anna maria", false},
        {"the id of a device name", {L"con"}, 0, L"Con!", false},
        {"spaces alone", {}, 0, L"   ", false},
        {"a name taken but for its spaces", {L"Quinn"}, 0, L" Quinn ", false},
        {"another name", {L"Anna"}, 0, L"Anna Maria", true},
        {"the first player", {}, 0, L"Anna", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VarDatabase::Instance()->Clear();
        // Zero leaves the setting out altogether, which tests the built-in limit and not a limit
        // of 0.
        if (c.playersMax)
            VarDatabase::Instance()->SetVal("PlayersMax", c.playersMax);
        UserPlayersManager store;
        for (const std::wstring& name : c.existing)
            ASSERT_TRUE(store.AddPlayer(name));
        EXPECT_EQ(store.AddPlayer(c.name), c.added);
        // A refused name must leave the list as it was.
        EXPECT_EQ(store.GetPlayers().size(), c.existing.size() + (c.added ? 1 : 0));
    }
}

TEST_F(UserPlayersManagerTest, NamesAreKeptWithoutSpacesAtTheirEndsAndSaidWhyTheyAreRefused)
{
    UserPlayersManager store;
    ASSERT_TRUE(store.AddPlayer(L"  Quinn  Ray \t"));
    EXPECT_EQ(Names(store), std::vector<std::wstring>{L"Quinn  Ray"});
    // The spaces at the ends are gone before the id is made, and each of the two inner spaces is
    // written as 32.
    EXPECT_EQ(store.GetPlayer(L"Quinn  Ray")->GetId(), L"Quinn3232Ray");
    using Refusal = UserPlayersManager::NameRefusal;
    EXPECT_EQ(store.CheckNewName(L"  "), Refusal::Empty);
    // The name is trimmed and compared without case before it is judged, so the trailing space and
    // the capitals do not make it new.
    EXPECT_EQ(store.CheckNewName(L"QUINN  RAY "), Refusal::Taken);
    EXPECT_EQ(store.CheckNewName(std::wstring(300, L'w')), Refusal::TooLong);
    EXPECT_EQ(store.CheckNewName(L"Zed"), Refusal::None);
    VarDatabase::Instance()->SetVal("PlayersMax", 1);
    // The limit is read when the name is checked, not when the manager is made: the same name
    // passed a moment ago, and with PlayersMax 1 the one player present fills the list.
    EXPECT_EQ(store.CheckNewName(L"Zed"), Refusal::Full);
}

// A name of invisible characters alone would show blank: Unicode's white
// space and the zero-width spaces are trimmed whatever the locale calls a
// space, and a name of them alone is refused as empty. Inside a name they stay.
TEST_F(UserPlayersManagerTest, InvisibleCharactersAreTrimmedInAnyLocale)
{
    struct Case {
        const char* what;
        std::wstring typed;
        std::wstring kept;  // empty: refused as empty
    };
    const Case cases[] = {
        {"no-break spaces", L"\u00A0\u00A0", L""},
        {"a zero-width space", L"\u200B", L""},
        {"the Ogham space mark", L"\u1680", L""},
        {"en quad to hair space", L"\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A", L""},
        {"line and paragraph separators", L"\u2028\u2029", L""},
        {"narrow no-break and medium mathematical spaces", L"\u202F\u205F", L""},
        {"the ideographic space", L"\u3000", L""},
        {"a zero-width no-break space", L"\uFEFF", L""},
        {"ASCII white space and next line", L" \t\n\v\f\r\x85", L""},
        {"a name between invisible characters", L"\u200B\u00A0Anna\u3000\uFEFF", L"Anna"},
        {"invisible characters inside a name", L"Anna\u00A0\u200BMaria", L"Anna\u00A0\u200BMaria"},
    };
    using Refusal = UserPlayersManager::NameRefusal;
    // The C library's iswspace answers by LC_CTYPE, so a trim resting on it alone could pass in
    // one of these locales and fail in the other. The full table therefore runs in both.
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_CTYPE, locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ", " + c.what);
            EXPECT_EQ(UserPlayersManager::TrimName(c.typed), c.kept);
            UserPlayersManager store;
            // The two sides are compared as booleans, so the test also fails when a name with
            // visible letters is refused as empty.
            EXPECT_EQ(store.CheckNewName(c.typed) == Refusal::Empty, c.kept.empty());
            EXPECT_EQ(store.AddPlayer(c.typed), !c.kept.empty());
        }
    }
}

// A player's saved game is named after the player: a name whose file the
// file system cannot hold would lose every save, so it is refused when made.
// Spaces (written as "32") and letters beyond ASCII (two or more bytes each)
// reach the limit sooner than plain letters.
TEST_F(UserPlayersManagerTest, ANameIsAcceptedExactlyWhenItsSavedGameCanBeWritten)
{
    const auto repeat = [](const std::wstring& part, size_t times) {
        std::wstring text;
        for (size_t i = 0; i < times; ++i)
            text += part;
        return text;
    };
    // Worked limit: 255 - 4 - 4 leaves 247 bytes for the id. Ω takes two bytes and a space becomes
    // "32", so "Ωa" is 3 bytes and each " Ωa" is 5: 3 + 48 * 5 + 4 gives 247, and a fifth w is one
    // too many. Likewise "a" with 82 times " a" is 1 + 82 * 3 = 247, and one more part makes 250.
    struct Case {
        const char* what;
        std::wstring name;
        bool accepted;
    };
    // Every file name below is its id's bytes + ".xml" (4), at most 255 with
    // the save's temporary ending ".tmp" (4).
    const Case cases[] = {
        {"247 letters: a name of 251 bytes", repeat(L"w", 247), true},
        {"248 letters", repeat(L"w", 248), false},
        {"270 letters", repeat(L"w", 270), false},
        {"Greek and spaces at the limit", L"Ωa" + repeat(L" Ωa", 48) + L"wwww", true},
        {"Greek and spaces past it", L"Ωa" + repeat(L" Ωa", 48) + L"wwwww", false},
        {"spaces between letters at the limit", L"a" + repeat(L" a", 82), true},
        {"spaces between letters past it", L"a" + repeat(L" a", 83), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserPlayersManager store;
        FakeGameStateSaver quest;
        store.Connect({&quest, nullptr, nullptr});
        EXPECT_EQ(store.AddPlayer(c.name), c.accepted);
        // The limit is the file system's own: the file is written exactly
        // when the name is accepted.
        const std::string file = folder_.Path() + WideToUtf8(UserPlayer(c.name).GetId()) + ".xml";
        // The write uses the file name the game would use. A limit set too low shows as a refused
        // name whose file can be written, one set too high as an accepted name whose file cannot.
        EXPECT_EQ(os::ReplaceFileAtomically(file, "<ActiveState/>"), c.accepted);
        if (c.accepted) {
            // Not the new player's game: it would be kept aside.
            std::filesystem::remove(file);
            EXPECT_TRUE(store.Save(folder_.Path()));
            // The quest is asked to write to exactly the path worked out above, so the name tested
            // is the name really used.
            EXPECT_EQ(quest.paths, std::vector<std::string>{file});
        }
    }
}

TEST_F(UserPlayersManagerTest, AFailedSaveIsToldToThePlayerAndReported)
{
    FakeGameStateSaver quest;
    FakeSaveFailureListener interface;
    UserPlayersManager store;
    // The fourth member is the listener told about failed saves.
    store.Connect({&quest, nullptr, nullptr, &interface});
    ASSERT_TRUE(store.AddPlayer(L"Anna"));
    EXPECT_TRUE(store.Save(folder_.Path()));
    EXPECT_EQ(interface.told, 0);

    // The first way to fail: the quest cannot write the game, while the folder is in order.
    quest.writes = false;
    EXPECT_FALSE(store.Save(folder_.Path()));
    EXPECT_EQ(interface.told, 1);

    quest.writes = true;
    // The second way: the quest writes, but the folder does not exist, so the profiles cannot be
    // saved. Each failed Save tells the listener once, and the earlier good save told it nothing.
    EXPECT_FALSE(store.Save(folder_.Path() + "missing/"));
    EXPECT_EQ(interface.told, 2);
}

TEST_F(UserPlayersManagerTest, FirstPlayerTakesTheDefaultsLaterOnesTheCurrentOptionsAndThePagesSeen)
{
    UserPlayersManager store;
    FakeDiaryPageListener searchBar;
    store.Connect({nullptr, nullptr, &searchBar});
    // With no players yet, the current player is the default one, so callers get options to work
    // with and no null pointer.
    EXPECT_EQ(store.GetCurrentPlayer(), &store.GetDefaultPlayer());

    ASSERT_TRUE(store.AddPlayer(L"Anna"));
    const std::shared_ptr<UserPlayer> anna = store.GetPlayer(L"Anna");
    // The first player made becomes the active one; adding Bob below leaves Anna active.
    EXPECT_EQ(store.GetActivePlayer(), anna);
    EXPECT_TRUE(anna->IsFullScreen());
    EXPECT_FLOAT_EQ(anna->GetMusicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(anna->GetSoundVolume(), 0.75f);
    EXPECT_TRUE(anna->IsTutorialEnabled());
    EXPECT_EQ(anna->GetHOItemGroupID(), "1");

    // Values unlike the defaults, so that Bob's options can be traced to Anna and not to the
    // default player.
    anna->SetFullScreen(false);
    anna->SetMusicVolume(0.25f);
    anna->SetSoundVolume(0.5f);
    for (const char* page : {"page1", "page2", "page3", "page2"})
        store.AddDiaryPage(page);
    ASSERT_TRUE(store.AddPlayer(L"Bob"));
    const std::shared_ptr<UserPlayer> bob = store.GetPlayer(L"Bob");
    EXPECT_EQ(store.GetActivePlayer(), anna);
    EXPECT_FALSE(bob->IsFullScreen());
    EXPECT_FLOAT_EQ(bob->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(bob->GetSoundVolume(), 0.5f);
    // Pages given to the store are handed on to players made later, in the order first seen and
    // without the repeated page2.
    EXPECT_EQ(bob->GetDiaryPages(), (std::vector<std::string>{"page1", "page2", "page3"}));
    EXPECT_EQ(bob->GetCurrentDiaryPage(), "page3");
    // The search bar hears each page twice, once when Anna gets it and once when Bob does.
    EXPECT_EQ(searchBar.added, (std::vector<std::string>{"page1", "page2", "page3", "page1", "page2", "page3"}));

    // The volumes are percentages: 40 becomes 0.4 and 100 becomes 1.0. They are set before the
    // manager is made, whose default player then carries them.
    VarDatabase::Instance()->SetVal("OptionsFulllScreen", 0);
    VarDatabase::Instance()->SetVal("OptionsMusicVolume", 40);
    VarDatabase::Instance()->SetVal("OptionsSoundVolume", 100);
    UserPlayersManager configured;
    EXPECT_FALSE(configured.GetDefaultPlayer().IsFullScreen());
    EXPECT_FLOAT_EQ(configured.GetDefaultPlayer().GetMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(configured.GetDefaultPlayer().GetSoundVolume(), 1.0f);
}

// At the first start the game's first room is entered before its player has
// a name: pages it adds for the active player wait for the first player
// made, who plays on in that game; a later player starts a game of its own.
TEST_F(UserPlayersManagerTest, PagesAddedBeforeTheFirstPlayerExistsAreTheFirstPlayers)
{
    UserPlayersManager store;
    FakeDiaryPageListener searchBar;
    store.Connect({nullptr, nullptr, &searchBar});
    store.AddActivePlayerDiaryPage("arrival");
    ASSERT_TRUE(store.AddPlayer(L"Anna"));
    const std::shared_ptr<UserPlayer> anna = store.GetPlayer(L"Anna");
    EXPECT_EQ(anna->GetDiaryPages(), (std::vector<std::string>{"arrival"}));
    EXPECT_EQ(anna->GetCurrentDiaryPage(), "arrival");
    // The page is announced once, not once when it is added and again when Anna receives it.
    EXPECT_EQ(searchBar.added, (std::vector<std::string>{"arrival"}));

    store.AddActivePlayerDiaryPage("note");
    EXPECT_EQ(anna->GetDiaryPages(), (std::vector<std::string>{"arrival", "note"}));
    ASSERT_TRUE(store.AddPlayer(L"Bob"));
    // Unlike pages given through AddDiaryPage, those added for the active player stay with that
    // player, so Bob starts with none.
    EXPECT_TRUE(store.GetPlayer(L"Bob")->GetDiaryPages().empty());
}

// A deleted player's saved game goes once the profiles no longer list the
// player: a crash in between leaves a file without a player, never a player
// without its game.
TEST_F(UserPlayersManagerTest, RemovingAPlayerRemovesItsSavedGameOnceTheProfilesAreWritten)
{
    UserPlayersManager store;
    FakeGameStateSaver quest;
    store.Connect({&quest, nullptr, nullptr});
    for (const wchar_t* name : {L"Anna", L"Bob", L"Cid", L"Dora"})
        ASSERT_TRUE(store.AddPlayer(name));
    ASSERT_TRUE(store.SetActivePlayer(L"Bob"));
    const std::string bobsGame = folder_.Write("Bob.xml", "<ActiveState/>");
    const std::string dorasGame = folder_.Write("Dora.xml", "<ActiveState/>");
    // Where Cid's game belongs, something that is not a file.
    folder_.Write("Cid.xml/inside", "x");

    // Bob is the active player and cannot be removed until Anna takes his place; an unknown name
    // is refused as well.
    EXPECT_FALSE(store.RemovePlayer(L"Bob"));
    EXPECT_FALSE(store.RemovePlayer(L"Nobody"));
    EXPECT_TRUE(store.SetActivePlayer(L"Anna"));
    for (const wchar_t* name : {L"Bob", L"Cid", L"Dora"})
        EXPECT_TRUE(store.RemovePlayer(name));
    // Dora is made anew before the save: her file is hers again.
    ASSERT_TRUE(store.AddPlayer(L"Dora"));
    EXPECT_TRUE(std::filesystem::exists(bobsGame)) << "not before the profiles are written";

    // The profiles cannot be written: the games stay.
    folder_.Write("users.xml.tmp/inside", "x");
    // A folder stands where the temporary profiles file has to go, so the write fails. The file on
    // disk still lists Bob, and his game must therefore stay.
    EXPECT_FALSE(store.Save(folder_.Path()));
    EXPECT_TRUE(std::filesystem::exists(bobsGame));
    std::filesystem::remove_all(ProfilesPath() + ".tmp");

    LogMark log;
    // The same manager tries again once the obstacle is gone, and now carries out the removals it
    // had put off.
    EXPECT_TRUE(store.Save(folder_.Path()));
    EXPECT_FALSE(std::filesystem::exists(bobsGame));
    // Dora was deleted and then made anew, so her file no longer counts as a deleted player's.
    EXPECT_TRUE(std::filesystem::exists(dorasGame));
    // What cannot be removed is left alone and only logged; Save still succeeds, as the profiles
    // themselves are written.
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() + "Cid.xml/inside"));
    EXPECT_NE(log.Text().find("!Warning: Players: the saved game " + folder_.Path() +
                              "Cid.xml of a deleted player could not be removed (not a file)"),
              std::string::npos)
        << log.Text();

    UserPlayersManager loaded;
    loaded.Load(folder_.Path());
    EXPECT_EQ(Names(loaded), (std::vector<std::wstring>{L"Anna", L"Dora"}));
}

TEST_F(UserPlayersManagerTest, SavedProfilesComeBackWithTheActivePlayerAndNonAsciiNames)
{
    FakeGameStateSaver quest;
    FakeDiaryPageListener searchBar;
    {
        UserPlayersManager store;
        store.Connect({&quest, nullptr, &searchBar});
        for (const wchar_t* name : {L"Анна Каренина", L"Zoë Müller", L"Bob"})
            ASSERT_TRUE(store.AddPlayer(name));
        // Only the active player's game is saved, which is why the quest is given a single path
        // below although there are three players.
        ASSERT_TRUE(store.SetActivePlayer(L"Zoë Müller"));
        const std::shared_ptr<UserPlayer> zoe = store.GetActivePlayer();
        zoe->AddDiaryPage("diary_01");
        zoe->AddDiaryPage("diary_02");
        zoe->SelectDiaryPage("diary_01");
        zoe->SetMusicVolume(0.3f);
        // Turning the group drops the two pages added so far and ends the tutorial. Only diary_03,
        // added afterwards, is expected back, along with group 2.
        zoe->NextHOItemGroup();
        zoe->AddDiaryPage("diary_03");
        store.GetPlayer(L"Bob")->SetSoundVolume(0.1f);
        store.Save(folder_.Path());
    }
    const std::string zoesGame = folder_.Path() + "Zoë32Müller.xml";
    EXPECT_EQ(quest.paths, std::vector<std::string>{zoesGame});
    // The text on disk is checked as well as the loaded players, because a name garbled the same
    // way in writing and reading would still come back right.
    const std::string text = ReadWholeFile(ProfilesPath());
    EXPECT_NE(text.find("signature=\"serialization::archive\""), std::string::npos);
    EXPECT_NE(text.find("<cPManager "), std::string::npos);
    EXPECT_NE(text.find("<mName>Zoë Müller</mName>"), std::string::npos) << "names are UTF-8 on disk";

    UserPlayersManager loaded;
    FakeDiaryPageListener laterSearchBar;
    loaded.Connect({nullptr, nullptr, &laterSearchBar});
    loaded.Load(folder_.Path());
    // Sorted by character code: B and Z come before the Cyrillic А.
    EXPECT_EQ(Names(loaded), (std::vector<std::wstring>{L"Bob", L"Zoë Müller", L"Анна Каренина"}));
    const std::shared_ptr<UserPlayer> zoe = loaded.GetPlayer(L"Zoë Müller");
    ASSERT_TRUE(zoe);
    EXPECT_EQ(loaded.GetActivePlayer(), zoe) << "the active player is one of the players, not a copy";
    EXPECT_EQ(zoe->GetId(), L"Zoë32Müller");
    // The last save recorded at Save comes back too, so the next start can find the game.
    EXPECT_EQ(zoe->GetLastSave(), zoesGame);
    EXPECT_EQ(zoe->GetDiaryPages(), std::vector<std::string>{"diary_03"});
    EXPECT_EQ(zoe->GetCurrentDiaryPage(), "diary_03");
    EXPECT_FLOAT_EQ(zoe->GetMusicVolume(), 0.3f);
    EXPECT_TRUE(zoe->IsFullScreen());
    EXPECT_FALSE(zoe->IsTutorialEnabled());
    EXPECT_EQ(zoe->GetHOItemGroupID(), "2");
    EXPECT_FLOAT_EQ(loaded.GetPlayer(L"Bob")->GetSoundVolume(), 0.1f);
    EXPECT_TRUE(loaded.GetPlayer(L"Bob")->IsTutorialEnabled());
    EXPECT_EQ(loaded.GetPlayer(L"Анна Каренина")->GetId(), L"Анна32Каренина");

    zoe->AddDiaryPage("diary_04");
    // The hooks were given to the manager before it loaded any player, and still reach those it
    // made from the file.
    EXPECT_EQ(laterSearchBar.added, std::vector<std::string>{"diary_04"}) << "loaded players reach the search bar";
}

// A saved game with no player in the profiles (the profiles lost or set
// aside, a player left out, a game copied in, a deleted player's after a
// crash) is kept aside when a player of its name is made, never written over;
// the player's own game, once written, is saved over as usual.
TEST_F(UserPlayersManagerTest, ANewPlayersGameNeverReplacesASavedGameFoundInItsPlace)
{
    FakeGameStateSaver quest;
    const std::string annas = folder_.Write("Anna.xml", "Anna in the Study");
    const std::string bobs = folder_.Write("Bob.xml", "Bob in the Attic");
    // The quest writes the game as it saves it.
    const auto save = [&quest](UserPlayersManager& store, const std::string& folder, const std::string& game) {
        // Clearing first leaves only the paths of this one save, so the game's text is written to
        // the files this save named and to no others.
        quest.paths.clear();
        const bool saved = store.Save(folder);
        for (const std::string& path : quest.paths)
            std::ofstream(path) << game;
        return saved;
    };
    {
        UserPlayersManager store;
        store.Connect({&quest, nullptr, nullptr});
        ASSERT_TRUE(store.AddPlayer(L"Anna"));
        LogMark log;
        // Anna.xml was there before Anna was made. Her first save moves it to .kept before the
        // path is handed to the quest, so both games survive.
        EXPECT_TRUE(save(store, folder_.Path(), "Anna in the Workshop"));
        EXPECT_EQ(quest.paths, std::vector<std::string>{annas});
        EXPECT_EQ(ReadWholeFile(annas + ".kept"), "Anna in the Study");
        EXPECT_EQ(ReadWholeFile(annas), "Anna in the Workshop");
        EXPECT_EQ(store.GetActivePlayer()->GetLastSave(), annas);
        EXPECT_NE(log.Text().find("!Warning: Players: the saved game " + annas +
                                  " was there before \"Anna\" was made; it is kept as " + annas + ".kept"),
                  std::string::npos)
            << log.Text();

        // Anna's own game from now on; Bob's is found when Bob is chosen.
        EXPECT_TRUE(save(store, folder_.Path(), "Anna in the Attic"));
        // Making Bob does not touch the file found under his name. It is moved aside only when he
        // is active and his own game is about to take its place.
        ASSERT_TRUE(store.AddPlayer(L"Bob"));
        EXPECT_TRUE(std::filesystem::exists(bobs)) << "Bob has not played yet";
        ASSERT_TRUE(store.SetActivePlayer(L"Bob"));
        EXPECT_TRUE(save(store, folder_.Path(), "Bob in the Workshop"));
        EXPECT_EQ(ReadWholeFile(bobs + ".kept"), "Bob in the Attic");
    }
    // The next start: both games are the players' own.
    UserPlayersManager next;
    next.Connect({&quest, nullptr, nullptr});
    next.Load(folder_.Path());
    ASSERT_TRUE(next.SetActivePlayer(L"Anna"));
    // Anna's profile was loaded from the file together with her last save, so the game on disk is
    // known as hers and is written over without another copy.
    EXPECT_TRUE(save(next, folder_.Path(), "Anna in the Belfry"));
    EXPECT_EQ(ReadWholeFile(annas + ".kept"), "Anna in the Study");
    EXPECT_FALSE(std::filesystem::exists(annas + ".kept-2"));
    EXPECT_EQ(ReadWholeFile(annas), "Anna in the Belfry");
}

// A game state that could not be written is not recorded as the player's
// last save; an earlier one stays recorded.
TEST_F(UserPlayersManagerTest, AFailedGameSaveIsNotRecordedAsTheLastSave)
{
    FakeGameStateSaver quest;
    quest.writes = false;
    UserPlayersManager store;
    store.Connect({&quest, nullptr, nullptr});
    ASSERT_TRUE(store.AddPlayer(L"Anna"));
    ASSERT_TRUE(store.SetActivePlayer(L"Anna"));
    // A path no save here would produce, so it shows whether the failed save touched the record.
    store.GetActivePlayer()->SetLastSave("/saves/earlier.xml");
    store.Save(folder_.Path());
    // The quest was asked to write, so the unchanged record below comes from its failure and not
    // from a save that never got that far.
    EXPECT_EQ(quest.paths.size(), 1u);
    EXPECT_EQ(store.GetActivePlayer()->GetLastSave(), "/saves/earlier.xml");
    quest.writes = true;
    store.Save(folder_.Path());
    EXPECT_EQ(store.GetActivePlayer()->GetLastSave(), folder_.Path() + "Anna.xml");
}

TEST_F(UserPlayersManagerTest, ProfilesOfClassVersionOneTakeTheTutorialAndTheQuestsItemGroup)
{
    const std::string fixture = ReadWholeFile(std::string(OSTREL_TEST_DATA) + "/core/users_v1.xml");
    ASSERT_FALSE(fixture.empty());
    folder_.Write("users.xml", fixture);

    FakeQuestHOItemGroup quest;
    // Not the group a new player starts with, so finding "3" in the profiles shows that it came
    // from the quest.
    quest.group = "3";
    UserPlayersManager store;
    // The second member is the quest's item group. It is connected before Load, which needs it to
    // fill in what profiles of class version one do not hold.
    store.Connect({nullptr, &quest, nullptr});
    store.Load(folder_.Path());
    ASSERT_EQ(Names(store), (std::vector<std::wstring>{L"Marta", L"Олег"}));
    EXPECT_EQ(store.GetActivePlayer(), store.GetPlayer(L"Олег"));
    for (const auto& [name, player] : store.GetPlayers()) {
        EXPECT_TRUE(player->IsTutorialEnabled());
        EXPECT_EQ(player->GetHOItemGroupID(), "3");
    }
    const std::shared_ptr<UserPlayer> marta = store.GetPlayer(L"Marta");
    EXPECT_EQ(marta->GetDiaryPages(), (std::vector<std::string>{"diary_01", "diary_02"}));
    // The current page comes back with the pages, and options the old file does hold are taken
    // from it.
    EXPECT_EQ(marta->GetCurrentDiaryPage(), "diary_02");
    EXPECT_FALSE(marta->IsFullScreen());
    EXPECT_FLOAT_EQ(marta->GetMusicVolume(), 0.5f);

    // Read at start-up, before the quest exists: the quest's starting group.
    VarDatabase::Instance()->SetText("HOItemGroupID", "2");
    // Nothing is connected here, so Load falls back to the group set in VarDatabase.
    UserPlayersManager atStartUp;
    atStartUp.Load(folder_.Path());
    ASSERT_EQ(atStartUp.GetPlayers().size(), 2u);
    EXPECT_EQ(atStartUp.GetPlayer(L"Marta")->GetHOItemGroupID(), "2");
}

TEST_F(UserPlayersManagerTest, AMissingFileLeavesNoPlayers)
{
    UserPlayersManager store;
    store.Load(folder_.Path());
    EXPECT_TRUE(store.GetPlayers().empty());
    EXPECT_EQ(store.GetCurrentPlayer(), &store.GetDefaultPlayer());
}

// A file that cannot be read is kept aside whole; the game starts without
// players and the next save writes a fresh file.
TEST_F(UserPlayersManagerTest, ADamagedFileIsKeptAsideAndTheGameStartsWithoutPlayers)
{
    // A whole file written by the game, from which the cases below cut or alter one place each.
    std::string good;
    {
        UserPlayersManager store;
        ASSERT_TRUE(store.AddPlayer(L"Anna"));
        store.GetActivePlayer()->AddDiaryPage("diary_01");
        store.GetActivePlayer()->AddDiaryPage("diary_02");
        store.Save(folder_.Path());
        good = ReadWholeFile(ProfilesPath());
    }
    // Changes the first place where the text occurs. When it does not occur the expectation fails,
    // so a case cannot go by with the file unaltered after the format has changed.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases run from files that are no archive at all to archives with one wrong value. The
    // name with a NUL byte gives its length, 12, because a string made from the literal alone
    // would end at the NUL.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "MZ\x90\x00\x03 garbage"},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the last closing tag", good.substr(0, good.rfind("</boost_serialization>"))},
        {"another archive", replaced("serialization::archive", "something::else")},
        {"a page count far beyond its pages", replaced("<count>2</count>", "<count>4000000000</count>")},
        {"a player of a newer class version", replaced("version=\"2\"", "version=\"3\"")},
        {"an active player naming no object", replaced("object_id_reference=\"_0\"", "object_id_reference=\"_7\"")},
        // Each of these once crashed, hung or leaked in the library's reader.
        {"a NUL byte inside a name", replaced("<mName>Anna", std::string("<mName>An\0na", 12))},
        {"an end tag longer than its start tag", replaced("</mName>", "</mName_and_a_good_deal_more>")},
        {"a player that is not tracked", replaced("tracking_level=\"1\"", "tracking_level=\"0\"")},
        {"a broken XML declaration", replaced("standalone=\"yes\" ?>", "standalone=\"yes ?>")},
        {"an element name of a megabyte", replaced("<mName>", "<" + std::string(1000000, 'n') + ">")},
        {"a player count of a billion", replaced("<count>1</count>", "<count>1000000000</count>")},
        {"an element after the players", replaced("</cPManager>", "</cPManager><more/>")},
        {"a player defined as the active one", replaced("class_id_reference=\"", "class_id_reference=\"9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case: a .damaged file left by the case before would make this one go
        // to .damaged-2.
        TempFolder folder;
        const std::string path = folder.Write("users.xml", c.text);
        LogMark log;

        UserPlayersManager store;
        store.Load(folder.Path());
        EXPECT_TRUE(store.GetPlayers().empty());
        EXPECT_EQ(store.GetCurrentPlayer(), &store.GetDefaultPlayer());
        // The file is moved, not copied, so the next save finds its place free. The copy kept must
        // match what was written byte for byte.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(ReadWholeFile(path + ".damaged"), c.text);
        EXPECT_NE(log.Text().find("!Warning: Players: " + path + " cannot be read"), std::string::npos)
            << log.Text();

        // The game can go on from here: a player is made and saved, the new file loads, and the
        // damaged one stays as it was.
        ASSERT_TRUE(store.AddPlayer(L"Bob"));
        store.Save(folder.Path());
        UserPlayersManager next;
        next.Load(folder.Path());
        EXPECT_EQ(Names(next), std::vector<std::wstring>{L"Bob"});
        EXPECT_EQ(ReadWholeFile(path + ".damaged"), c.text);
    }
}

// The game sets a UTF-8 locale of its own; tools and tests do not. Names
// are read as written (UTF-8, spaces kept) in any locale.
TEST_F(UserPlayersManagerTest, ProfilesReadTheSameInThePlainLocaleAndKeepTheirSpaces)
{
    {
        UserPlayersManager store;
        ASSERT_TRUE(store.AddPlayer(L"Zoë  Lee"));
        store.Save(folder_.Path());
    }
    // Switched after saving, so a file written under the UTF-8 locale is read under the plain one.
    std::setlocale(LC_CTYPE, "C");
    UserPlayersManager loaded;
    loaded.Load(folder_.Path());
    EXPECT_EQ(Names(loaded), std::vector<std::wstring>{L"Zoë  Lee"});

    // The same for a file of the older class version, whose names also go beyond ASCII.
    folder_.Write("users.xml", ReadWholeFile(std::string(OSTREL_TEST_DATA) + "/core/users_v1.xml"));
    UserPlayersManager older;
    older.Load(folder_.Path());
    EXPECT_EQ(Names(older), (std::vector<std::wstring>{L"Marta", L"Олег"}));
}

// A folder in the file's place once ended every start with an uncaught
// stream exception; a named pipe stopped it before the window opened.
TEST_F(UserPlayersManagerTest, AnythingButAFileWhereTheProfilesBelongIsKeptAsideAndTheGameGoesOn)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        // Puts something other than a regular file at the path; kind is what should be found there
        // after the move.
        std::function<void(const std::string&)> make;
        fs::file_type kind;
    } cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }, fs::file_type::directory},
        {"a named pipe", [](const std::string& path) { MakeNamedPipe(path); }, fs::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.Path() + "users.xml";
        c.make(path);
        LogMark log;
        UserPlayersManager store;
        // Opening a named pipe for reading normally waits until something opens it for writing.
        // Load has to return without such a wait.
        EXPECT_TRUE(ReturnsWithoutWaitingOn(path, O_WRONLY, [&] { store.Load(folder.Path()); }));
        EXPECT_TRUE(store.GetPlayers().empty());
        EXPECT_NE(log.Text().find("!Warning: Players: " + path + " cannot be read (not a readable file); kept as " +
                                  path + ".damaged"),
                  std::string::npos)
            << log.Text();
        // The type shows that the folder or pipe itself was moved. symlink_status only looks at
        // the path and does not open the pipe, so the check cannot hang.
        EXPECT_EQ(fs::symlink_status(path + ".damaged").type(), c.kind);

        ASSERT_TRUE(store.AddPlayer(L"Bob"));
        store.Save(folder.Path());
        UserPlayersManager next;
        next.Load(folder.Path());
        EXPECT_EQ(Names(next), std::vector<std::wstring>{L"Bob"});
    }
}

TEST_F(UserPlayersManagerTest, ASecondDamagedFileIsKeptBesideTheFirst)
{
    folder_.Write("users.xml.damaged", "first");
    folder_.Write("users.xml", "second");
    UserPlayersManager store;
    store.Load(folder_.Path());
    // The first damaged file may be a player's only copy, so it is never overwritten; the next one
    // gets a number, starting at 2.
    EXPECT_EQ(ReadWholeFile(ProfilesPath() + ".damaged"), "first");
    EXPECT_EQ(ReadWholeFile(ProfilesPath() + ".damaged-2"), "second");
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text. Starting again at the same place would never end
    // where the replacement contains the text sought, as in replacing "a" by "aa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Players copy profiles between machines and from one another: an id or a
// last save read from the file must not lead the game's files out of the
// per-user folder, nor onto another file of it.
TEST_F(UserPlayersManagerTest, AnIdOrLastSaveFromTheFileNamesOnlyThePlayersOwnFileInTheFolder)
{
    struct Case {
        const char* what;
        std::string name;
        std::string id;
        std::string lastSave;  // after "<folder>", the per-user folder
        std::wstring madeId;   // the id kept or made
        bool saved;            // the player has a last save, in the folder under that id
    };
    // An id is kept if the game could have given it to this player; otherwise it is made from the
    // name. If that id is reserved or belongs to another player a number is added, as in
    // anna32maria!2. Of a last save only its presence counts: whatever path it names, it becomes
    // the player's own file in this folder.
    const Case cases[] = {
        {"an id that climbs out", "Eve", "../../../escaped", "<folder>../../../escaped.xml", L"Eve", true},
        {"an absolute id", "Eve", "/tmp/escaped", "/tmp/escaped.xml", L"Eve", true},
        {"the profiles file's id", "Eve", "users", "<folder>users.xml", L"Eve", true},
        {"the working state's id in capitals", "Eve", "SAVEACTIVESTATEGAME", "", L"Eve", false},
        {"the developer mode's state's id", "Eve", "devstate", "<folder>devstate.xml", L"Eve", true},
        {"a device's id", "Eve", "con", "", L"Eve", false},
        {"an empty id", "Eve", "", "", L"Eve", false},
        {"an id that is not UTF-8", "Eve", "E\xFF", "", L"Eve", false},
        {"a name whose id is reserved", "SaveActiveStateGame", "SaveActiveStateGame", "", L"SaveActiveStateGame!2",
         false},
        {"a name whose id another player has", "anna maria", "../x", "", L"anna32maria!2", false},
        {"a last save of a text file elsewhere", "Eve", "Eve", "/home/someone/notes.txt", L"Eve", true},
        {"a last save on another file of the folder", "Eve", "Eve", "<folder>users.xml", L"Eve", true},
        {"a last save in a home folder moved",
         "Eve", "Eve", "/home/old/.local/share/Harrowmint/Ostrel - Amberdisc/Eve.xml", L"Eve", true},
        {"a last save written on Windows",
         "Eve", "Eve", "C:\\Users\\eve\\AppData\\Roaming\\Harrowmint\\Ostrel - Amberdisc\\Eve.xml", L"Eve", true},
        {"a last save without a folder", "Eve", "Eve", "Eve.xml", L"Eve", true},
        {"no last save", "Eve", "Eve", "", L"Eve", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        FakeGameStateSaver quest;
        std::string text;
        {
            UserPlayersManager store;
            store.Connect({&quest, nullptr, nullptr});
            // There for the case "anna maria", whose id would meet this player's; in all cases it
            // must keep its own id.
            ASSERT_TRUE(store.AddPlayer(L"Anna32Maria"));
            ASSERT_TRUE(store.AddPlayer(L"Eve"));
            ASSERT_TRUE(store.SetActivePlayer(L"Eve"));
            ASSERT_TRUE(store.Save(folder.Path()));
            text = ReadWholeFile(folder.Path() + "users.xml");
        }
        const std::string lastSave = ReplacedAll(c.lastSave, "<folder>", folder.Path());
        // The order matters: the last line replaces ">Eve</" wherever it stands, which includes
        // the id's element. Replacing the name first would change the id along with it, and the
        // id's own replacement would then find nothing.
        text = ReplacedAll(text, "<mLastSave>" + folder.Path() + "Eve.xml</mLastSave>",
                           "<mLastSave>" + lastSave + "</mLastSave>");
        text = ReplacedAll(text, "<mId>Eve</mId>", "<mId>" + c.id + "</mId>");
        text = ReplacedAll(text, ">Eve</", ">" + c.name + "</");
        folder.Write("users.xml", text);

        LogMark log;
        UserPlayersManager store;
        quest.paths.clear();
        store.Connect({&quest, nullptr, nullptr});
        store.Load(folder.Path());
        const std::shared_ptr<UserPlayer> player = store.GetActivePlayer();
        ASSERT_TRUE(player);
        // The name is kept as the file has it, even when the id has to change.
        EXPECT_EQ(player->GetName(), Utf8ToWide(c.name));
        EXPECT_EQ(player->GetId(), c.madeId);
        const std::string ownFile = folder.Path() + WideToUtf8(c.madeId) + ".xml";
        EXPECT_EQ(player->GetLastSave(), c.saved ? ownFile : "");
        EXPECT_EQ(store.GetPlayer(L"Anna32Maria")->GetId(), L"Anna32Maria");
        // The warning is expected exactly when the id changed, so a sound id that is reported
        // fails the test as much as a bad one passed over in silence.
        const bool madeAnew = WideToUtf8(c.madeId) != c.id;
        EXPECT_EQ(log.Text().find("!Warning: Players: the id \"") != std::string::npos, madeAnew) << log.Text();
        if (madeAnew) {
            EXPECT_NE(log.Text().find("; it is made anew as \"" + WideToUtf8(c.madeId) + "\""), std::string::npos);
        }

        // The player plays on: its game is written to its own file, and the
        // profiles file stays the profiles file.
        EXPECT_TRUE(store.Save(folder.Path()));
        // The quest gets the one path under the new id, wherever the file's id or last save
        // pointed.
        EXPECT_EQ(quest.paths, std::vector<std::string>{ownFile});
        UserPlayersManager next;
        next.Load(folder.Path());
        ASSERT_TRUE(next.GetActivePlayer());
        // The new id was saved, and the next start accepts it. A made id that was itself refused
        // would change at every start and lose the saved game.
        EXPECT_EQ(next.GetActivePlayer()->GetId(), c.madeId);
    }
}

// Whatever the names, the ids the game gives are read back as they are, and
// so are the saved games they name.
TEST_F(UserPlayersManagerTest, IdsAndLastSavesTheGameWroteLoadUnchanged)
{
    FakeGameStateSaver quest;
    // Names whose ids differ from them in various ways: "con" becomes con!, ".." becomes ..! and
    // a/b\c:d becomes a47b92c58d. The check on loading must know all such ids as the game's own.
    const std::vector<std::wstring> names = {L"Anna Maria", L"Zoë Müller", L"Анна", L"con",    L"..",
                                             L"a/b\\c:d",   L"users.bak",  L"com10", L"%n&<x>"};
    {
        UserPlayersManager store;
        store.Connect({&quest, nullptr, nullptr});
        for (const std::wstring& name : names) {
            ASSERT_TRUE(store.AddPlayer(name));
            // Each player is made active and saved in turn, because only the active player's game
            // is written and recorded as a last save.
            ASSERT_TRUE(store.SetActivePlayer(name));
            ASSERT_TRUE(store.Save(folder_.Path()));
        }
    }
    LogMark log;
    UserPlayersManager loaded;
    loaded.Load(folder_.Path());
    ASSERT_EQ(loaded.GetPlayers().size(), names.size());
    for (const std::wstring& name : names) {
        const std::wstring id = MakeFileSafeName(name, false);
        EXPECT_EQ(loaded.GetPlayer(name)->GetId(), id);
        EXPECT_EQ(loaded.GetPlayer(name)->GetLastSave(), folder_.Path() + WideToUtf8(id) + ".xml");
    }
    // No line of the store may appear, since nothing in a file it wrote itself needs changing.
    EXPECT_EQ(log.Text().find("Players:"), std::string::npos) << log.Text();
}

// One bad entry costs only itself: the others load, the entry is named in
// the log, and the file as read is copied aside.
TEST_F(UserPlayersManagerTest, ThreePlayersWithOneBadEntryLoadTheOtherTwo)
{
    struct Case {
        const char* what;
        // The player active when the file was written; activeAfter is the one expected after
        // loading.
        std::wstring active;
        // Replacements in the written file of Anna, Bob and Cid.
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::wstring> loaded;
        std::wstring activeAfter;
        std::string logged;  // the line naming the entry left out
    };
    // Entries are counted from 1 in the order of the file. A byte that is not UTF-8 is written out
    // as \xFF in the log, which keeps the log itself readable.
    const std::string twice = "player 2 of 3 \"Anna\" is left out: a player before it has that name";
    const std::string notUtf8 = "player 2 of 3 \"B\\xFFb\" is left out: its name is not UTF-8";
    // ">Bob<" changes each element holding the name, "<mName>Bob<" only the profile's own; the
    // rest of that entry still says Bob, which is the name logged. The literal is split after \xFF
    // because b is a hex digit and would be read as part of the escape. Of two blank names the
    // first loads and the second counts as a repeat.
    const Case cases[] = {
        {"a name given twice", L"Anna", {{">Bob<", ">Anna<"}}, {L"Anna", L"Cid"}, L"Anna", twice},
        {"a name that is not UTF-8", L"Anna", {{">Bob<", ">B\xFF" "b<"}}, {L"Anna", L"Cid"}, L"Anna", notUtf8},
        {"a profile's own name that is not UTF-8",
         L"Anna",
         {{"<mName>Bob<", "<mName>B\xFF" "b<"}},
         {L"Anna", L"Cid"},
         L"Anna",
         "player 2 of 3 \"Bob\" is left out: its name is not UTF-8"},
        {"two blank names",
         L"Cid",
         {{">Anna<", "><"}, {">Bob<", "><"}},
         {L"", L"Cid"},
         L"Cid",
         "player 2 of 3 \"\" is left out: a player before it has that name"},
        // The active player left out: the player of its name, else the first.
        {"the active player's name given twice", L"Bob", {{">Bob<", ">Anna<"}}, {L"Anna", L"Cid"}, L"Anna", twice},
        {"the active player's name not UTF-8", L"Bob", {{">Bob<", ">B\xFF" "b<"}}, {L"Anna", L"Cid"}, L"Anna",
         notUtf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::string text;
        {
            UserPlayersManager store;
            for (const wchar_t* name : {L"Anna", L"Bob", L"Cid"})
                ASSERT_TRUE(store.AddPlayer(name));
            ASSERT_TRUE(store.SetActivePlayer(c.active));
            ASSERT_TRUE(store.Save(folder.Path()));
            text = ReadWholeFile(folder.Path() + "users.xml");
        }
        for (const auto& [from, to] : c.edits)
            text = ReplacedAll(text, from, to);
        const std::string path = folder.Write("users.xml", text);

        LogMark log;
        UserPlayersManager store;
        store.Load(folder.Path());
        EXPECT_EQ(Names(store), c.loaded);
        ASSERT_TRUE(store.GetActivePlayer());
        // Compares pointers: after an entry is left out, the active player must be one of those in
        // the list.
        EXPECT_EQ(store.GetActivePlayer(), store.GetPlayer(c.activeAfter));
        EXPECT_NE(log.Text().find("!Warning: Players: " + path + ": " + c.logged), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("!Warning: Players: " + path + " as read is kept as " + path + ".damaged"),
                  std::string::npos);
        // Unlike a file that cannot be read at all, this one stays in place and is copied, as the
        // players loaded from it are still in use.
        EXPECT_EQ(ReadWholeFile(path), text);
        EXPECT_EQ(ReadWholeFile(path + ".damaged"), text);

        // The next save writes the players kept; they load without a word.
        ASSERT_TRUE(store.Save(folder.Path()));
        // A mark set after the save, so that only the second load is judged. It must be silent,
        // for the bad entry is no longer in the file.
        LogMark later;
        UserPlayersManager next;
        next.Load(folder.Path());
        EXPECT_EQ(Names(next), c.loaded);
        EXPECT_EQ(later.Text().find("!Warning"), std::string::npos) << later.Text();
        // The copy still holds the entry left out, even after users.xml has been written anew.
        EXPECT_EQ(ReadWholeFile(path + ".damaged"), text);
    }
}

// The process dies while the new profiles are being written (it runs out of
// the file size it may write): the previous file must still be whole.
TEST_F(UserPlayersManagerTest, AProcessKilledWhileSavingLeavesThePreviousFileWhole)
{
    {
        UserPlayersManager store;
        ASSERT_TRUE(store.AddPlayer(L"Anna"));
        store.Save(folder_.Path());
    }
    const std::string previous = ReadWholeFile(ProfilesPath());
    ASSERT_FALSE(previous.empty());
    // The size of the file already there: any larger file cannot be written in full under this
    // limit.
    const rlim_t limit = previous.size();

    // The save is cut off in a child process, so the limit and the signal do not touch the test
    // program itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGXFSZ ends a process with a core dump by default; a size of 0 keeps the child from
        // leaving one.
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        UserPlayersManager store;
        store.Load(folder_.Path());
        // Eight more players make nine, the most the store takes by default. With their pages the
        // new file is sure to outgrow the old one and so to run into the limit.
        for (int i = 0; i < 8; ++i) {
            store.AddPlayer(L"Player " + std::to_wstring(i));
            store.AddDiaryPage("diary_page_with_a_long_name_" + std::to_string(i));
        }
        // Set only now, so that loading and adding run without it and the save alone is cut off.
        const rlimit fileSize = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        store.Save(folder_.Path());
        // Reached only if the save was not cut off, in which case the parent's check for a signal
        // fails. _exit ends the child without running the test program's own exit handlers.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was meant to be cut off";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    // The same bytes as before, which holds only if the save does not write into users.xml itself
    // before the new content is complete.
    EXPECT_EQ(ReadWholeFile(ProfilesPath()), previous);
    UserPlayersManager store;
    store.Load(folder_.Path());
    EXPECT_EQ(Names(store), std::vector<std::wstring>{L"Anna"});
    // Whatever the killed save left behind must not stand in the way of this one: Anna and three
    // new players make the four expected below.
    for (int i = 0; i < 3; ++i)
        store.AddPlayer(L"Player " + std::to_wstring(i));
    store.Save(folder_.Path());
    UserPlayersManager next;
    next.Load(folder_.Path());
    EXPECT_EQ(next.GetPlayers().size(), 4u) << "a later save replaces the file again";
}

}  // namespace
