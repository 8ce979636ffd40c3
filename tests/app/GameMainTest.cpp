/*
 * Runs the whole game in forked children and judges each run from outside, by its wait status, its
 * log and small marker files. A child that plays points the program folder at the test's folder,
 * switches to the manual clock and calls RunGame with hooks; the hook before input moves the clock
 * 16 ms a frame, watches the board and injects input. Nothing set in a child's memory comes back
 * to the parent, so what a test wants to know goes into the shared folder. Exit status 99 stands
 * for a run past its frame limit.
 */
#include "app/GameMain.h"
#include "app/WidgetCatalogue.h"
#include "app/support/ChildGameSetup.h"
#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/UserPlayersManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/InputEvent.h"
#include "os/ProgramFolder.h"
#include "os/SingleInstance.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "GameRunFixture.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The whole game run in a child process, headless, on the manual clock.
class GameMainTest : public GameRunFixture {
protected:
    // Runs the game until it has started and a few frames more, then closes
    // its window; the child's exit status.
    int RunGameUntilClosed(int framesAfterStart = 3)
    {
        pid_t child = fork();
        if (child == 0) {
            os::SetProgramFolder(folder_.Path());
            UseWideDesktopAndManualClock();
            int startedAt = -1;
            bool loadingStarted = false;
            GameHooks hooks;
            hooks.beforeInput = [&](int frame) {
                EngineClock::Advance(16);
                // Counts frames, not real time: 20000 frames of 16 ms are 320 seconds on the
                // game's clock, after which a stuck run ends instead of hanging the test.
                if (frame > 20000)
                    std::_Exit(99);  // never reached the running state
                // The loading thread begins its work, and says so, once the
                // logos are over.
                if (!loadingStarted && LogHas("Loading: Load Resources ...")) {
                    loadingStarted = true;
                    folder_.Write("loading-at-frame", std::to_string(frame));
                    // _Exit skips the game's shutdown and the static destructors, so such a run
                    // writes no finalizing lines.
                    if (endOnceLoading_)
                        std::_Exit(0);
                }
                if (startedAt < 0 && INDBoard::Instance()->IsGameStarted()) {
                    startedAt = frame;
                    folder_.Write("started-at-frame", std::to_string(startedAt));
                }
                if (clickEveryFrame_ && startedAt < 0) {
                    CIndieLib::Instance()->Input->Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
                    CIndieLib::Instance()->Input->Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
                }
                // With the default of 3, a game started in frame 500 is sent the close from frame
                // 503 on, in every frame until the loop ends.
                if (startedAt >= 0 && frame >= startedAt + framesAfterStart)
                    CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
            };
            // The child has to leave through an exit: returning would make it carry on with the
            // parent's remaining tests.
            const int code = RunGame(hooks);
            // The resource manager was a local object of the run: nothing may
            // still point at it.
            std::exit(BaseResources::Published() ? 8 : code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal counts as 128 plus the signal's number: SIGSEGV, 11, gives
        // 139, so a crash is never reported as 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The frame in which the last run started the game.
    int StartedAtFrame() const { return std::atoi(ReadWholeFile(folder_.Path() + "started-at-frame").c_str()); }
    // The frame in which the last run's loading thread had begun its work.
    int LoadingAtFrame() const { return std::atoi(ReadWholeFile(folder_.Path() + "loading-at-frame").c_str()); }

    // Clicks the left button in every frame until the game has started.
    bool clickEveryFrame_ = false;
    // Ends the run at once when the loading work has begun.
    bool endOnceLoading_ = false;
};

// Compared as whole lines once the time prefix is cut, so the trailing spaces in two of them
// count; other lines may stand between.
const std::vector<std::string> kStartAndEnd = {
    "Load Var database",
    "Loading: Indie init...",
    "CIndieLib init: OK ",
    "Loading: Indie init Ok",
    "Loading: TTF Fonts...",
    "Loading: TTF Fonts Ok",
    "Loading: Unicode Text Map init...",
    "Loading: Unicode Text Map init Ok",
    "Loading resources: Unicode Texts UI...",
    "Loading resources: Unicode Texts UI Ok",
    "Loading: Sound Manager init...",
    "Loading: Sound Manager init Ok",
    "Loading: Gui init...",
    "Loading: Gui init Ok",
    "Loading: Loader init...",
    "Loading: Loader init Ok",
    "Loading: Load Resources ...",
    "Loading resources: Sounds Ok",
    "Loading resources: Unicode Texts Ok",
    "Loading resources: Diary ...",
    "Loading resources: Diary Ok",
    "Loading: Graphics Board init...",
    "Loading: Graphics Board init Ok",
    "Loading: Minigames init...",
    "Loading: Minigames init Ok",
    "Loading: Widgets init...",
    "Loading: Gui Inventory init...",
    "Loading: Gui Inventory init Ok",
    "Loading: Widgets init Ok",
    "Loading: Load Resources Ok",
    "Finalizing: SoundManager...",
    "Finalizing: SoundManager OK",
    "Finalizing: IndieLib...",
    "Finalizing: IndieLib::End ",
    "Finalizing: IndieLib OK",
    "Finalizing: Close application.",
};

// The window map files the catalogue names that the sample game does not
// have yet: each is reported when its window is made.
int MissingWindowMaps()
{
    // Counted per window and not per file: two windows naming one absent file add 2. The source
    // tree is searched, not the installed copy, and a window without a map file is left out.
    int missing = 0;
    for (const WidgetCatalogue::Entry& window : WidgetCatalogue::Windows()) {
        std::string file = window.mapFile;
        std::replace(file.begin(), file.end(), '\\', '/');
        if (!file.empty() && !fs::exists(std::string(OSTREL_SOURCE_DIR) + "/" + file))
            ++missing;
    }
    return missing;
}

TEST_F(GameMainTest, PackedGameStartsRunsAndClosesInOrder)
{
    Install(Form::Packed);
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder(kStartAndEnd));
    EXPECT_EQ(LogLines().back(), "Finalizing: Close application.");
    // A packed install has no loose Setting.xml, so without this warning the settings must have
    // come from the archive.
    EXPECT_FALSE(LogHas("!Warning: Resources: Can't load settings file: " + folder_.Path() + "resources/Setting.xml"));
    // Fonts, sounds, logos, loading pictures, diary and game maps come from
    // the archive too.
    const std::string missingMap = "!Warning: Game: Load map error: Can't open file: not found";
    // Only the missing-map warning is allowed; a line with another one fails and is printed. The
    // count must agree exactly, so a further map that fails to load shows up too.
    int missingMaps = 0;
    for (const std::string& line : LogLines()) {
        if (line == missingMap)
            ++missingMaps;
        else
            EXPECT_EQ(line.find("!Warning"), std::string::npos) << line;
    }
    EXPECT_EQ(missingMaps, MissingWindowMaps());
}

TEST_F(GameMainTest, LooseGameRunsTheSame)
{
    Install(Form::Loose);
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder(kStartAndEnd));
}

TEST_F(GameMainTest, MissingInterfaceTextsWarnAndTheGameRuns)
{
    Install(Form::Loose);
    // Removed after the install, so that only this file is missing; the sound manager's line after
    // the warning shows that the start went on.
    fs::remove(folder_.Path() + "resources/text/textui.xml");
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder({"Loading resources: Unicode Texts UI...",
                               "!Warning: Loading resources: Unicode Texts UI failed!",
                               "Loading: Sound Manager init...", "Finalizing: Close application."}));
}

TEST_F(GameMainTest, DamagedArchiveLeavesTheGameOnLooseFiles)
{
    Install(Form::Loose);
    // The loose install has just removed the real archive; 4096 bytes of one repeated value take
    // its place. The full sequence is still required, so an unreadable archive may not stop the
    // start.
    folder_.Write("resources/resources.pak", std::string(4096, '\x5A'));
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder(kStartAndEnd));
}

TEST_F(GameMainTest, MissingResourcesFolderWarnsUntilTheMissingDiaryEndsTheGame)
{
    // Nothing is installed, so there is no resources folder. Any status but 0 passes here, the
    // frame limit's 99 included, so it is the last log line that proves the diary ended the run.
    EXPECT_NE(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder({"!Warning: Resources: Can't load settings file: " + folder_.Path() + "resources/Setting.xml",
                               "!Warning: Loading resources: Unicode Texts UI failed!",
                               "!Warning: Loading resources: Sounds failed!",
                               "!Warning: Loading resources: Unicode Texts failed!",
                               "Loading resources: Diary ..."}));
    EXPECT_EQ(LogLines().back(), "!Die: Loading resources: Diary failed!");
}

TEST_F(GameMainTest, MissingDiaryPagesEndTheGameDuringLoading)
{
    Install(Form::Loose);
    fs::remove(folder_.Path() + "resources/maps/diary/DiaryPages.xml");
    EXPECT_NE(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder({"Loading: Loader init Ok", "Loading resources: Unicode Texts Ok",
                               "Loading resources: Diary ...", "!Die: Loading resources: Diary failed!"}));
    EXPECT_EQ(LogLines().back(), "!Die: Loading resources: Diary failed!");
    // Dying skips the orderly shutdown: the !Die line is the last one and the closing line never
    // appears.
    EXPECT_FALSE(LogHas("Finalizing: Close application."));
}

TEST_F(GameMainTest, ClickingThroughTheLogosStartsLoadingSooner)
{
    Install(Form::Loose);
    // Two logos of three seconds each at the sample game's timings; a click
    // in every frame cuts each to its fade-out of a second. Counted on the
    // test clock, so how fast the machine loads does not matter: the game's
    // start also waits for the loading work, which is slow in real time
    // under the sanitizers.
    endOnceLoading_ = true;
    ASSERT_EQ(RunGameUntilClosed(), 0);
    // Read before the second run, which writes the same marker file.
    const int loadingWaiting = LoadingAtFrame();
    clickEveryFrame_ = true;
    ASSERT_EQ(RunGameUntilClosed(), 0);
    const int loadingClicking = LoadingAtFrame();
    // Six seconds are 6000 / 16 = 375 frames, and 3000 / 16 gives 187 in integers. If the waiting
    // run took 375, the clicking one must stay below 188; its two fade-outs of a second take about
    // 125.
    EXPECT_GE(loadingWaiting, 6000 / 16);
    EXPECT_LT(loadingClicking, loadingWaiting - 3000 / 16);
}

TEST_F(GameMainTest, SecondInstanceEndsAtOnceWithoutALog)
{
    Install(Form::Loose);
    // Two pipes keep the processes in order: over ready the first child tells whether it holds the
    // claim, over release the parent lets it end. Blocked in its read meanwhile, the child is
    // still alive and holding the claim while the second instance runs.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t first = fork();
    if (first == 0) {
        const bool claimed = os::ClaimSingleInstance("Ostrel - Amberdisc");
        char byte = claimed ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        std::_Exit(0);
    }
    char claimed = 0;
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    ASSERT_EQ(claimed, 1);

    // Being second is no error, so the status is 0. No log file may exist either, so the claim has
    // to be checked before the log is made.
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_FALSE(fs::exists(LogPath()));

    (void)!write(release[1], &claimed, 1);
    waitpid(first, nullptr, 0);
}

// The close button on the loading screen ends the program; the returning
// player's profile and saved game, which the run never loaded, stay as they were.
TEST_F(GameMainTest, CloseDuringLoadingIsIgnoredUntilTheGameStarts)
{
    Install(Form::Loose);
    pid_t child = fork();
    if (child == 0) {
        os::SetProgramFolder(folder_.Path());
        EngineClock::UseManual(0);
        GameHooks hooks;
        hooks.beforeInput = [](int frame) {
            EngineClock::Advance(16);
            IND_Input* input = CIndieLib::Instance()->Input;
            if (frame == 0)
                input->Inject({InputEvent::Type::Close});  // before the game has started
            if (frame > 20000)
                std::_Exit(99);
            if (INDBoard::Instance()->IsGameStarted())
                input->Inject({InputEvent::Type::Close});
        };
        const int code = RunGame(hooks);
        // Status 7 marks a run that returned before its game had started, so 0 shows that the
        // close sent in frame 0 did not end the run.
        std::exit(INDBoard::Instance()->IsGameStarted() ? code : 7);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(LogHasInOrder({"Loading: Load Resources Ok", "Finalizing: Close application."}));
}

TEST_F(GameMainTest, EndedBeforeItsGameStartedTheRunKeepsThePlayersSavedGame)
{
    Install(Form::Loose);
    // The window is closed once the game has started (this run makes the
    // player and saves the game), or SIGTERM arrives on the first logo; the
    // wait status.
    const auto run = [this](bool endOnFirstLogo) {
        const pid_t child = fork();
        if (child == 0) {
            os::SetProgramFolder(folder_.Path());
            EngineClock::UseManual(0);
            GameHooks hooks;
            hooks.beforeInput = [endOnFirstLogo](int frame) {
                EngineClock::Advance(16);
                if (frame > 20000)
                    std::_Exit(99);
                if (frame == 0 && !endOnFirstLogo)
                    UserPlayersManager::Instance()->AddPlayer(L"Keeper");
                // Raised in the child itself, so the signal arrives in frame 0 without any timing
                // between processes.
                if (endOnFirstLogo && frame == 0)
                    raise(SIGTERM);
                else if (!endOnFirstLogo && INDBoard::Instance()->IsGameStarted())
                    CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
            };
            const int code = RunGame(hooks);
            std::exit(endOnFirstLogo && INDBoard::Instance()->IsGameStarted() ? 7 : code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    int status = run(false);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::map<std::string, std::string> saved;
    // Only the .xml files are kept, by name with their whole text; the log lies in the same folder
    // and changes with each run.
    for (const auto& file : fs::directory_iterator(UserFolder()))
        if (file.path().extension() == ".xml")
            saved[file.path().filename().string()] = ReadWholeFile(file.path().string());
    // users.xml alone is not enough: without a second file the comparison at the end would not
    // cover the saved game.
    ASSERT_EQ(saved.count("users.xml"), 1u);
    ASSERT_GE(saved.size(), 2u) << "the player's game was not saved";

    status = run(true);
    // Had SIGTERM killed the process, WIFEXITED would be false: the signal has to lead to a normal
    // exit with the closing line last in the log.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(LogLines().back(), "Finalizing: Close application.");
    for (const auto& [name, text] : saved)
        EXPECT_EQ(ReadWholeFile(UserFolder() + name), text) << name;
}

TEST_F(GameMainTest, SignalWhileLoadingEndsTheGamePromptlyAndInOrder)
{
    Install(Form::Loose);
    // Each signal gets a child and a pipe of its own. Its number appears in the log: SIGTERM is
    // 15, so the line looked for is "Quit requested by signal 15".
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        int held[2];
        ASSERT_EQ(pipe(held), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(held[0]);
            os::SetProgramFolder(folder_.Path());
            EngineClock::UseManual(0);
            GameHooks hooks;
            hooks.beforeInput = [](int) { EngineClock::Advance(16); };
            // Loading stays open until the game abandons it.
            hooks.duringLoading = [&](const std::atomic<bool>& abandoned) {
                // One byte tells the parent that loading has begun; the wait after it keeps
                // loading open, so the signal cannot come too late.
                const char byte = 1;
                (void)!write(held[1], &byte, 1);
                while (!abandoned)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            const int code = RunGame(hooks);
            std::exit(INDBoard::Instance()->IsGameStarted() ? 7 : code);
        }
        // The parent must give up its write end before reading. With it open, a child that ended
        // early would leave the read waiting for good; closed, the read returns 0 and loadingHeld
        // is false.
        close(held[1]);
        char byte = 0;
        const bool loadingHeld = read(held[0], &byte, 1) == 1;
        close(held[0]);
        if (!loadingHeld) {
            waitpid(child, nullptr, 0);
            FAIL() << "the game ended before loading was held open";
        }

        kill(child, signal);
        // The shutdown itself takes well under a second, even with the
        // sanitizers; the bound only tells a hang from a loaded machine.
        const std::optional<int> status = WaitForEnd(child, std::chrono::seconds(60));
        // An empty result means WaitForEnd has already killed and collected the child.
        ASSERT_TRUE(status) << "still running 60 s after the signal";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_TRUE(LogHasInOrder({"Loading: Loader init Ok", "Loading resources: Unicode Texts Ok",
                                   "Quit requested by signal " + std::to_string(signal),
                                   "Finalizing: SoundManager...", "Finalizing: SoundManager OK",
                                   "Finalizing: IndieLib...", "Finalizing: IndieLib OK",
                                   "Finalizing: Close application."}));
        EXPECT_EQ(LogLines().back(), "Finalizing: Close application.");
        EXPECT_FALSE(LogHas("Loading: Load Resources Ok"));  // abandoned, not finished
    }
}

}  // namespace

namespace {

TEST_F(GameMainTest, NewPlayerPlaysFromTheWorkshopIntoTheBelfryWithItsPhysics)
{
    // Physics files are read as loose files only: they ship beside the archive.
    Install(Form::Packed);
    const pid_t child = fork();
    if (child == 0) {
        os::SetProgramFolder(folder_.Path());
        UseWideDesktopAndManualClock();
        GameHooks hooks;
        // -1 waits for the workshop, 0 for the belfry once its load was asked for, and a positive
        // value is the frame in which the belfry was first seen.
        int belfryAt = -1;
        float lanternX = 0, lanternY = 0, lanternAngle = 0;
        hooks.beforeInput = [&](int frame) {
            EngineClock::Advance(16);
            if (frame > 20000)
                std::_Exit(99);
            if (frame == 0)
                UserPlayersManager::Instance()->AddPlayer(L"Tester");
            INDBoard* board = INDBoard::Instance();
            if (!board->IsGameStarted() || board->IsLoadPending())
                return;
            LMap* map = board->GetMap();
            if (belfryAt < 0 && map->FindNode("ws_drawer")) {
                folder_.Write("workshop", "1");
                TaskRecord load;
                load.taskID = "loadRoom";
                load.text = "Belfry";
                QUItemManager::Instance()->RunQTask(load, false);
                belfryAt = 0;
                // map was fetched before the task ran, so this frame stops here and the next one
                // asks the board again.
                return;
            }
            LMapNode* lantern = map->FindNode("bf_lantern");
            if (belfryAt == 0 && lantern) {
                folder_.Write("belfry", "1");
                belfryAt = frame;
                lanternX = lantern->Sprite().GetPosX();
                lanternY = lantern->Sprite().GetPosY();
                lanternAngle = lantern->Sprite().GetAngleZ();
            }
            // 200 frames of 16 ms give the physics 3.2 seconds: a belfry seen in frame 900 is
            // compared in frame 1100. The frame must match exactly, so the close is sent once;
            // with no lantern in that frame the run goes on to the frame limit and ends with 99.
            if (belfryAt > 0 && lantern && frame == belfryAt + 200) {
                const IND_Entity2d& now = lantern->Sprite();
                if (now.GetPosX() != lanternX || now.GetPosY() != lanternY || now.GetAngleZ() != lanternAngle)
                    folder_.Write("lantern-moved", "1");
                CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
            }
        };
        std::exit(RunGame(hooks));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The close is sent whether or not the lantern moved, so status 0 does not prove the physics;
    // the marker files tell how far the run got.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(folder_.Path() + "workshop"));
    EXPECT_TRUE(fs::exists(folder_.Path() + "belfry"));
    EXPECT_TRUE(fs::exists(folder_.Path() + "lantern-moved"));
    EXPECT_TRUE(LogHasInOrder({"Game: StartGame", "Game: QUItemManager: Load room: Workshop",
                               "Game: QUItemManager: Load room: Belfry", "Finalizing: Close application."}));
}

}  // namespace
