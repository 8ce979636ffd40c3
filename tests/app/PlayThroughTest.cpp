// The sample game played in the real program by mouse and keys alone, as a
// player plays it: from the first start (logos, the first player's name, the
// tutorial) through chapter one to its ending, with a resume from the saved
// game halfway, the Shrine's three games solved on the way, and then the
// Study's chess box and its four piece games solved, the inventory never
// outgrowing the bar's slots; a start with a damaged
// saved game; and the game's files installed in other forms, where the chess
// box is skipped with the skip button.
#include "GameRunFixture.h"
#include "app/support/ChildGameSetup.h"
#include "app/support/CellarGamesPlay.h"
#include "app/support/ObservatoryPlay.h"
#include "app/support/SampleGamePlay.h"
#include "app/support/ShrinePlay.h"
#include "app/support/StudyPlay.h"

#include "app/GameMain.h"
#include "core/CIndieLib.h"
#include "core/PakInterface.h"
#include "engine/EngineClock.h"
#include "os/ProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace sample_play;

namespace {

const std::wstring kPlayer = L"Mira";

class PlayThroughTest : public GameRunFixture {
protected:
    // One run of the program in a child process, played by the steps; the
    // failures the driver reported, if any.
    // The game is given `seconds` of real time to play the steps.
    ::testing::AssertionResult Play(Steps steps, int seconds = 280)
    {
        const std::string report = folder_.Path() + "play-report.txt";
        fs::remove(report);
        const pid_t child = fork();
        if (child == 0) {
            os::SetProgramFolder(folder_.Path());
            UseWideDesktopAndManualClock();
            PlayDriver::Options options;
            options.goldenFolder = std::string(OSTREL_TEST_DATA) + "/app/";
            options.keptFrameFolder = std::string(OSTREL_BINARY_DIR) + "/";
            options.reportFile = report;
            options.watch = InventoryBeyondTheSlots;
            PlayDriver play(std::move(steps), options);
            std::exit(RunGame(play.Hooks()));
        }
        const std::optional<int> status = WaitForEnd(child, std::chrono::seconds(seconds));
        const std::string text = ReadWholeFile(report);
        if (!status)
            return ::testing::AssertionFailure() << "the game still ran after " << seconds << " s\n" << text;
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
            return ::testing::AssertionFailure() << "the game ended with status " << *status << "\n" << text;
        if (text != "done\n")
            return ::testing::AssertionFailure() << text;
        return ::testing::AssertionSuccess();
    }

    // The log's warnings, but for the window maps the sample game does not
    // have yet (each is reported when its window is made).
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        for (const std::string& line : LogLines())
            if (line.find("!Warning") != std::string::npos &&
                line != "!Warning: Game: Load map error: Can't open file: not found")
                warnings.push_back(line);
        return warnings;
    }

    std::string PlayerStateFile() const { return UserFolder() + "Mira.xml"; }
};

using Texts = std::vector<std::string>;

Step ExpectArchiveRead(bool read)
{
    return Expect(read ? "the game reads its archive" : "the game reads loose files", [read](PlayDriver& play) {
        play.Expect((GetPakInterface()->EntryCount() > 0) == read, read ? "no archive read" : "an archive read");
    });
}

TEST_F(PlayThroughTest, FirstStartToTheEndingWithAResumeHalfway)
{
    Install(Form::Packed);
    // Halfway: in the Attic a second time, the amber disc just found.
    ASSERT_TRUE(Play(Join({{ExpectArchiveRead(true)}, FirstStart(kPlayer), WorkshopTutorial(), WorkshopToAttic(),
                           AtticFirstVisit(), BelfryFirstVisit(), AtticToTheDisc(), {CloseTheWindow()}})));
    EXPECT_EQ(Warnings(), Texts());
    EXPECT_EQ(LogLines().back(), "Finalizing: Close application.");
    EXPECT_NE(ReadWholeFile(PlayerStateFile()).find("activeRoomID=\"Attic\""), std::string::npos);

    // The same per-user folder: the game resumes where it was left.
    const Steps resumed = {
        ExpectRoom("Attic", 1),
        ExpectInventory({"at_amberdisc"}),
        ExpectHOList({{"HO_Tools", L" (1)"}, {"at_quill", L""}}, 3),
        Expect("the things found stay found",
               [](PlayDriver& play) {
                   const std::vector<std::string> found = FoundHOItems();
                   play.Expect(std::set<std::string>(found.begin(), found.end()) ==
                                   std::set<std::string>{"at_tweezers", "at_loupe", "at_amberdisc"},
                               "found: " + Ids({found.begin(), found.end()}));
               }),
        ExpectClickState("ws_clock", "running"),
        Expect("the things found are gone from the room",
               [](PlayDriver& play) {
                   for (const char* id : {"at_tweezers", "at_loupe", "at_amberdisc"}) {
                       const LMapNode* node = RoomNode(id);
                       play.Expect(!node || !node->IsShown(), std::string(id) + " shows");
                   }
               }),
    };
    // From the Belfry back into the finished Clockwork and through its
    // passage to the Shrine's games, then back and out to the Belfry again.
    const Steps shrine = Join({{ClickNode("bf_door"), WaitForRoom("Clockwork")}, FinishedClockwork(), ShrineSolved(),
                               ShrineToClockwork(), FinishedClockwork(),
                               {ClickNode("cw_door"), WaitForRoom("Belfry")}});
    ASSERT_TRUE(Play(Join({ResumeFromMainMenu(kPlayer), resumed, CellarGames(), AtticRestAndUp(), BelfryTakeAll(),
                           Clockwork(), shrine, BackToTheWorkshop(), Ending(), StudyChessBoxSolved(),
                           StudyPieceGames(), StudyToWorkshop(), UpToTheObservatory(), {CloseTheWindow()}}),
                     // Every room and mini-game of the sample game: minutes under the
                     // sanitizers on a small machine; the bound only tells a hang.
                     1500));
    // The window closed while the disc was fading out: the saved game keeps
    // the fade's counter, which the resumed game no longer has (the disc is
    // gone all the same). Its three values are reported, nothing else.
    EXPECT_EQ(Warnings(), Texts(3, "!Warning: bad CountersID     :at_amberdiscHOfound"));
    EXPECT_TRUE(LogHasInOrder({"Game: StartGame", "Game: QUItemManager: Load room: Attic",
                               "Game: QUItemManager: Load room: Cellar", "Game: QUItemManager: Load room: Belfry",
                               "Game: QUItemManager: Load room: Clockwork",
                               "Game: QUItemManager: Load room: Workshop", "Finalizing: Close application."}));
}

// The player's saved game garbled between two runs: the game starts the
// first room afresh, the player keeps the name and the options, and the
// garbled file is kept aside.
TEST_F(PlayThroughTest, DamagedSavedGameStartsTheRoomFreshAndThePlayerStays)
{
    Install(Form::Packed);
    ASSERT_TRUE(Play(Join({FirstStart(kPlayer), WorkshopTutorial(), WorkshopToAttic(), {CloseTheWindow()}})));
    const std::string garbled = "<ActiveState><Rooms activeRoomID=\"Att";
    std::ofstream(PlayerStateFile(), std::ios::trunc) << garbled;

    const Steps fresh = {
        // The fresh Workshop opens the tutorial again.
        WaitForWindow("WindowTutorial"),
        ExpectRoom("Workshop", 0),
        ExpectInventory({}),
        ExpectClickState("ws_lamp", "unlit"),
        ExpectClickState("ws_hatch", "locked"),
        ExpectSoundVolume(0.4f),
    };
    ASSERT_TRUE(Play(Join({ResumeFromMainMenu(kPlayer), fresh, {CloseTheWindow()}})));
    EXPECT_EQ(Warnings(), Texts({"!Warning: LoadActiveState: cannot read a saved state from " + PlayerStateFile(),
                                 "!Warning: IndBoard: can't load the saved state " + PlayerStateFile() +
                                     ", starting in the first room; the file is kept as " + PlayerStateFile() +
                                     ".damaged"}));
    EXPECT_EQ(ReadWholeFile(PlayerStateFile() + ".damaged"), garbled);
    // The fresh game is the player's saved game now.
    EXPECT_NE(ReadWholeFile(PlayerStateFile()).find("activeRoomID=\"Workshop\""), std::string::npos);
}

// Every new player's game starts behind the main menu, which runs the first
// room's entry list there. Whatever the players do in the menu first (make
// another player, switch back and forth), each sees the tutorial on their
// first Play; and a player who has seen it does not get it from the fresh
// game of the player switched away from.
TEST_F(PlayThroughTest, EveryNewPlayerSeesTheTutorialOnTheFirstPlay)
{
    Install(Form::Packed);
    const Step noTutorial = Expect("no tutorial", [](PlayDriver& play) {
        play.Expect(!Tutorial() || !Tutorial()->IsVisible(), "the tutorial is open");
    });
    ASSERT_TRUE(Play(Join({StartToMainMenu(), NameThePlayer(L"Anna"), NewPlayerFromTheMenu(L"Bo"),
                           ChangePlayerFromTheMenu(L"Anna"), PlayFromTheMenu(), {WaitForWindow("WindowTutorial")},
                           SkipTheTutorial(), OpenTheMenu(), ChangePlayerFromTheMenu(L"Bo"),
                           ChangePlayerFromTheMenu(L"Anna"), {noTutorial}, PlayFromTheMenu(), {Wait(2000), noTutorial},
                           OpenTheMenu(), ChangePlayerFromTheMenu(L"Bo"), PlayFromTheMenu(),
                           {WaitForWindow("WindowTutorial"), CloseTheWindow()}})));
}

// How the game's files lie beside the program. The packed archive alone is
// how the game ships, played through above; these play far enough to show
// that the rooms, windows and pictures come from loose files the same way.
struct InstallCase {
    const char* name;
    Form form;
    // The archive lies beside the loose files too.
    bool withArchive;
    // OSTREL_ARCHIVE_KEY for the run; none: the key the archive was made with.
    const char* archiveKey;
    // The one warning the run logs, if any.
    const char* warning;
};

const InstallCase kInstalls[] = {
    {"LooseFiles", Form::Loose, false, nullptr, nullptr},
    // The archive cannot be read with another key: the loose files serve.
    {"WrongArchiveKey", Form::Loose, true, "not the key of this archive",
     "!Warning: Resources: <folder>resources.pak: Invalid File or Invalid Password! The loose files serve."},
};

// The case's name in test names and messages.
void PrintTo(const InstallCase& install, std::ostream* out)
{
    *out << install.name;
}

class InstalledPlayThroughTest : public PlayThroughTest, public ::testing::WithParamInterface<InstallCase> {
protected:
    void TearDown() override
    {
        unsetenv("OSTREL_ARCHIVE_KEY");
        PlayThroughTest::TearDown();
    }
};

TEST_P(InstalledPlayThroughTest, TheGamePlaysTheSameFromItsFiles)
{
    const InstallCase& install = GetParam();
    Install(install.form);
    if (install.withArchive)
        fs::copy(kBuiltResources + "/resources.pak", folder_.Path() + "resources/");
    if (install.archiveKey)
        setenv("OSTREL_ARCHIVE_KEY", install.archiveKey, 1);

    // On the way, the chess box in the Study skipped.
    ASSERT_TRUE(Play(Join({{ExpectArchiveRead(false)}, FirstStart(kPlayer), WorkshopTutorial(), StudyChessBoxSkipped(),
                           StudyToWorkshop(), WorkshopToAttic(), AtticArrival(), {CloseTheWindow()}})));
    Texts warnings;
    if (install.warning) {
        std::string warning = install.warning;
        warning.replace(warning.find("<folder>"), 8, folder_.Path() + "resources/");
        warnings.push_back(warning);
    }
    EXPECT_EQ(Warnings(), warnings);
    EXPECT_EQ(LogLines().back(), "Finalizing: Close application.");
    EXPECT_NE(ReadWholeFile(PlayerStateFile()).find("activeRoomID=\"Attic\""), std::string::npos);
    EXPECT_NE(ReadWholeFile(UserFolder() + "users.xml").find("Mira"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Installs, InstalledPlayThroughTest, ::testing::ValuesIn(kInstalls),
                         [](const ::testing::TestParamInfo<InstallCase>& info) { return info.param.name; });

}  // namespace
