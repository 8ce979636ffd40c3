#include "core/CIndieLib.h"
#include "app/GameMain.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/InputEvent.h"
#include "os/ProgramFolder.h"
#include "os/SingleInstance.h"
#include "scene/INDBoard.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kBuiltResources = std::string(OSTREL_BINARY_DIR) + "/resources";

enum class Form { Packed, Loose };

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t prefixEnd = line.find("] ");
        lines.push_back(prefixEnd == std::string::npos ? line : line.substr(prefixEnd + 2));
    }
    return lines;
}

// A program folder with the sample game, the whole game run in a child
// process (every service is process-wide), headless, on the manual clock.
class GameMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (folder_.Path() + "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_RUNTIME_DIR");
    }

    void Install(Form form)
    {
        const fs::path target = fs::path(folder_.Path()) / "resources";
        if (form == Form::Loose) {
            fs::copy(kBuiltResources, target, fs::copy_options::recursive);
            fs::remove(target / "resources.pak");
            return;
        }
        // The archive, and beside it only what the game reads as loose files.
        fs::create_directories(target);
        fs::copy(kBuiltResources + "/resources.pak", target);
        fs::copy(kBuiltResources + "/url.txt", target);
    }

    // Runs the game until it has started and a few frames more, then closes
    // its window; the child's exit status.
    int RunGameUntilClosed(int framesAfterStart = 3)
    {
        pid_t child = fork();
        if (child == 0) {
            os::SetProgramFolder(folder_.Path());
            // A desktop larger than the window, as players have: the sample
            // game's windowed choice is then applied without a forced switch.
            CIndieLib::SetDesktopQuery([](int& width, int& height) {
                width = 1920;
                height = 1080;
                return true;
            });
            EngineClock::UseManual(0);
            int startedAt = -1;
            GameHooks hooks;
            hooks.beforeInput = [&](int frame) {
                EngineClock::Advance(16);
                if (frame > 20000)
                    std::_Exit(99);  // never reached the running state
                if (startedAt < 0 && INDBoard::Instance()->IsGameStarted())
                    startedAt = frame;
                if (startedAt >= 0 && frame >= startedAt + framesAfterStart)
                    CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
            };
            std::exit(RunGame(hooks));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string LogPath() const { return folder_.Path() + "data/Harrowmint/Ostrel - Amberdisc/sysdebug.log"; }
    std::vector<std::string> LogLines() const { return Lines(ReadWholeFile(LogPath())); }

    // True when `expected` appears in the log in this order (other lines between).
    ::testing::AssertionResult LogHasInOrder(const std::vector<std::string>& expected) const
    {
        const std::vector<std::string> lines = LogLines();
        size_t at = 0;
        for (const std::string& line : lines) {
            if (at < expected.size() && line == expected[at])
                ++at;
        }
        if (at == expected.size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing or out of order: \"" << expected[at] << "\"\n"
                                             << ReadWholeFile(LogPath());
    }

    bool LogHas(const std::string& line) const
    {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TempFolder folder_;
};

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
    "Loading: Load Resources Ok",
    "Finalizing: SoundManager...",
    "Finalizing: SoundManager OK",
    "Finalizing: IndieLib...",
    "Finalizing: IndieLib::End ",
    "Finalizing: IndieLib OK",
    "Finalizing: Close application.",
};

TEST_F(GameMainTest, PackedGameStartsRunsAndClosesInOrder)
{
    Install(Form::Packed);
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder(kStartAndEnd));
    EXPECT_EQ(LogLines().back(), "Finalizing: Close application.");
    EXPECT_FALSE(LogHas("!Warning: Resources: Can't load settings file: " + folder_.Path() + "resources/Setting.xml"));
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("!Warning"), std::string::npos) << line;  // fonts and sounds come from the archive too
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
    fs::remove(folder_.Path() + "resources/text/textui.xml");
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder({"Loading resources: Unicode Texts UI...",
                               "!Warning: Loading resources: Unicode Texts UI failed!",
                               "Loading: Sound Manager init...", "Finalizing: Close application."}));
}

TEST_F(GameMainTest, DamagedArchiveLeavesTheGameOnLooseFiles)
{
    Install(Form::Loose);
    folder_.Write("resources/resources.pak", std::string(4096, '\x5A'));
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder(kStartAndEnd));
}

TEST_F(GameMainTest, MissingResourcesFolderWarnsAndTheGameRuns)
{
    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_TRUE(LogHasInOrder({"!Warning: Resources: Can't load settings file: " + folder_.Path() + "resources/Setting.xml",
                               "!Warning: Loading resources: Unicode Texts UI failed!",
                               "!Warning: Loading resources: Sounds failed!",
                               "!Warning: Loading resources: Unicode Texts failed!",
                               "Finalizing: Close application."}));
}

TEST_F(GameMainTest, SecondInstanceEndsAtOnceWithoutALog)
{
    Install(Form::Loose);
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

    EXPECT_EQ(RunGameUntilClosed(), 0);
    EXPECT_FALSE(fs::exists(LogPath()));

    (void)!write(release[1], &claimed, 1);
    waitpid(first, nullptr, 0);
}

TEST_F(GameMainTest, CloseDuringLoadingIsIgnoredUntilTheGameStarts)
{
    Install(Form::Loose);
    pid_t child = fork();
    if (child == 0) {
        os::SetProgramFolder(folder_.Path());
        EngineClock::UseManual(0);
        GameHooks hooks;
        hooks.beforeInput = [](int frame) {
            IND_Input* input = CIndieLib::Instance()->Input;
            if (frame == 0)
                input->Inject({InputEvent::Type::Close});  // before the game has started
            if (frame > 20000)
                std::_Exit(99);
            if (INDBoard::Instance()->IsGameStarted())
                input->Inject({InputEvent::Type::Close});
        };
        const int code = RunGame(hooks);
        std::exit(INDBoard::Instance()->IsGameStarted() ? code : 7);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(LogHasInOrder({"Loading: Load Resources Ok", "Finalizing: Close application."}));
}

}  // namespace
