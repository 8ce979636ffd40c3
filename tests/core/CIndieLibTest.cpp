/*
 * Drives the engine wrapper through start-up, shutdown, screen resets and window messages, and
 * checks what it tells the window, the log and the hook board. The fake desktop query supplies the
 * size that the wrapper's window rule works from, so a test sets the desktop before Init or
 * ReadDesktopSize. FakeBoard stands in for the game and records calls in order, while LogReader
 * picks out the log lines gained since it was made. A pointer from Instance is good only until
 * End, which deletes the singleton, so a test that starts the engine again has to ask for a new
 * one.
 */
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "core/WindowHookBoard.h"
#include "engine/IND_Input.h"
#include "engine/IND_Render.h"
#include "engine/InputScript.h"
#include "os/ProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

int fakeDesktopWidth = 0;
int fakeDesktopHeight = 0;
bool fakeDesktopReadable = true;

// The sizes are written even when the result is false, so a test can check that the wrapper goes
// by the result and not by the numbers left in the arguments.
bool FakeDesktop(int& width, int& height)
{
    width = fakeDesktopWidth;
    height = fakeDesktopHeight;
    return fakeDesktopReadable;
}

// FakeDesktop reads these values when it is called, not when it is installed. A later call
// therefore changes the desktop for the next query, but not for a size the wrapper has already
// read.
void UseDesktop(int width, int height, bool readable = true)
{
    fakeDesktopWidth = width;
    fakeDesktopHeight = height;
    fakeDesktopReadable = readable;
    CIndieLib::SetDesktopQuery(&FakeDesktop);
}

// The getters return what the test preset. SetPauseState and SetCloseRequest also change that
// state, so a test can compare both the list of calls and the state left behind.
struct FakeBoard : WindowHookBoard {
    bool started = false;
    bool closeRequested = false;
    int pauseState = 0;
    std::vector<std::string> calls;

    bool IsGameStarted() const override { return started; }
    bool IsCloseRequested() const override { return closeRequested; }
    int GetPauseState() const override { return pauseState; }
    void SetPauseState(int state) override
    {
        pauseState = state;
        calls.push_back("SetPauseState(" + std::to_string(state) + ")");
    }
    // Recorded only: pauseState stays as it was, which is why the focus-lost rows of the hook
    // table expect 0 afterwards.
    void Pause(bool pauseTimers) override { calls.push_back(pauseTimers ? "Pause(true)" : "Pause(false)"); }
    void SetCloseRequest(bool request) override
    {
        closeRequested = request;
        calls.push_back(request ? "SetCloseRequest(true)" : "SetCloseRequest(false)");
    }
    void SetScreenSize(int width, int height) override
    {
        calls.push_back("SetScreenSize(" + std::to_string(width) + "," + std::to_string(height) + ")");
    }
    void ResumeParticles() override { calls.push_back("ResumeParticles"); }
    void ResumeInterface() override { calls.push_back("ResumeInterface"); }
    void ResumeMenuChannel() override { calls.push_back("ResumeMenuChannel"); }
};

// The log's messages written since the reader was made.
class LogReader {
public:
    // file_size throws if the log file is absent, so the log must already exist on disk. Lines
    // written before this point are left out, which is why tests make the reader just before the
    // step they check.
    LogReader() : start_(std::filesystem::file_size(DebugLog::Instance()->Path())) {}

    // Opens the file anew on each call, so it sees whatever has been written up to then and can be
    // called more than once.
    std::vector<std::string> Messages() const
    {
        std::ifstream in(DebugLog::Instance()->Path(), std::ios::binary);
        in.seekg(std::streamoff(start_));
        std::vector<std::string> messages;
        std::string line;
        while (std::getline(in, line)) {
            // Cuts the time prefix at the first "] ", so "[21:07:03:045 ^ 0016] Loading" becomes
            // "Loading". Lines without such a prefix are skipped, and so is the banner's "[log
            // started]: (", where a colon follows the bracket.
            const size_t end = line.find("] ");
            if (!line.empty() && line[0] == '[' && end != std::string::npos)
                messages.push_back(line.substr(end + 2));
        }
        return messages;
    }

private:
    uintmax_t start_;
};

class CIndieLibTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's log and icon.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("ostrel-core-tests-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "resources");
        DebugLog::SetFolder(folder.string() + "/");
        DebugLog::Instance();
        // The program folder, with the window icon the wrapper gives the window.
        std::filesystem::copy_file(std::string(OSTREL_SOURCE_DIR) + "/resources/icon.png", folder / "resources/icon.png",
                                   std::filesystem::copy_options::overwrite_existing);
        os::SetProgramFolder(folder.string());
    }

    void SetUp() override
    {
        // The settings live in a singleton that outlasts a test, so a minimum window size left by
        // one test would change the size rule in the next.
        VarDatabase::Instance()->Clear();
        UseDesktop(1920, 1080);
    }

    void TearDown() override { CIndieLib::SetDesktopQuery(nullptr); }
};

TEST_F(CIndieLibTest, WindowSizeRule)
{
    struct Case {
        int desktopWidth, desktopHeight;
        int minWidth, minHeight;  // 0: setting absent
        int width, height;
        bool full;
        int expectWidth, expectHeight;
        bool expectFull;
    };
    // The rows show the rule. A desktop that does not exceed the minimum in both directions forces
    // full screen and keeps the asked size: 1025 x 768 is wide enough for the default 1024 x 768
    // but not high enough. On a larger desktop, full screen takes the desktop's size, and a window
    // is raised to at least 1024 x 768, so 800 x 600 grows even where the minimum is set to 1000 x
    // 700.
    const Case cases[] = {
        {1920, 1080, 0, 0, 1024, 768, false, 1024, 768, false},
        {1024, 768, 0, 0, 1024, 768, false, 1024, 768, true},
        {1920, 1080, 0, 0, 1024, 768, true, 1920, 1080, true},
        {1025, 768, 0, 0, 1024, 768, false, 1024, 768, true},
        {1280, 1024, 1280, 0, 800, 600, false, 800, 600, true},
        {1280, 1024, 1000, 700, 800, 600, false, 1024, 768, false},
        {800, 600, 0, 0, 640, 480, false, 640, 480, true},
    };
    for (const Case& c : cases) {
        // A minimum set by the previous row would otherwise still apply to rows that mean it to be
        // absent.
        VarDatabase::Instance()->Clear();
        if (c.minWidth)
            VarDatabase::Instance()->SetVal("WindowMinWidth", c.minWidth);
        if (c.minHeight)
            VarDatabase::Instance()->SetVal("WindowMinHeight", c.minHeight);
        UseDesktop(c.desktopWidth, c.desktopHeight);
        CIndieLib* lib = CIndieLib::Instance();
        // The wrapper keeps the size it read, so it must read again after UseDesktop and before
        // ChooseWindowSize, or the row would be judged by the previous desktop. No window is
        // needed for this, so Init and End are not called.
        lib->ReadDesktopSize();
        // ChooseWindowSize changes its arguments in place, hence the copies of the row's values.
        int width = c.width, height = c.height;
        bool full = c.full;
        lib->ChooseWindowSize(width, height, full);
        const std::string what = std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight);
        EXPECT_EQ(width, c.expectWidth) << what;
        EXPECT_EQ(height, c.expectHeight) << what;
        EXPECT_EQ(full, c.expectFull) << what;
    }
}

TEST_F(CIndieLibTest, UnreadableDesktopCountsAsTheLogicalScreen)
{
    // The query reports failure and gives 0 x 0, so the 1024 x 768 expected below can only come
    // from the fallback.
    UseDesktop(0, 0, false);
    CIndieLib* lib = CIndieLib::Instance();
    lib->ReadDesktopSize();
    EXPECT_EQ(lib->GetDesktopWidth(), 1024);
    EXPECT_EQ(lib->GetDesktopHeight(), 768);
    int width = 1024, height = 768;
    // Full screen takes the desktop's size on a large desktop; here that size is the fallback, so
    // the result must not shrink to 0 x 0.
    bool full = true;
    lib->ChooseWindowSize(width, height, full);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
}

TEST_F(CIndieLibTest, StartAndEndInOrderWithTheirLogLines)
{
    const LogReader log;
    CIndieLib* lib = CIndieLib::Instance();
    ASSERT_TRUE(lib->Init(false, false, "/tmp/"));
    EXPECT_EQ(lib->Window->GetWidth(), 1024);
    EXPECT_EQ(lib->Window->GetHeight(), 768);
    EXPECT_FALSE(lib->Window->IsFullScreen());
    lib->End();

    // The whole list is compared, so an extra line, a changed order or a lost trailing space fails
    // the test. Deletion is nearly the start in reverse, with the window last, but MeshManager
    // goes before Input and Entity2dManager before Entity3dManager.
    const std::vector<std::string> expected = {
        "CIndieLib init: Start init... ",
        "CIndieLib init: Window init... ",
        "CIndieLib init: Render init... ",
        "CIndieLib init: LightManager init... ",
        "CIndieLib init: ImageManager init... ",
        "CIndieLib init: SurfaceManager init... ",
        "CIndieLib init: AnimationManager init... ",
        "CIndieLib init: FontManager init... ",
        "CIndieLib init: Entity2dManager init... ",
        "CIndieLib init: Entity3dManager init... ",
        "CIndieLib init: MeshManager init... ",
        "CIndieLib init: Input init... ",
        "CIndieLib init: Math init... ",
        "CIndieLib init: TTF FontManager init... ",
        "CIndieLib init: GUIManager init... ",
        "CIndieLib init: OK ",
        "Finalizing: IndieLib.GUIManager",
        "Finalizing: IndieLib.TTF_FontManager",
        "Finalizing: IndieLib.EndInstances",
        "Finalizing: IndieLib.DeleteInstances",
        "Finalizing: IndieLib.DeleteInstances: Math",
        "Finalizing: IndieLib.DeleteInstances: MeshManager",
        "Finalizing: IndieLib.DeleteInstances: Input",
        "Finalizing: IndieLib.DeleteInstances: Entity2dManager",
        "Finalizing: IndieLib.DeleteInstances: Entity3dManager",
        "Finalizing: IndieLib.DeleteInstances: FontManager",
        "Finalizing: IndieLib.DeleteInstances: AnimationManager",
        "Finalizing: IndieLib.DeleteInstances: SurfaceManager",
        "Finalizing: IndieLib.DeleteInstances: ImageManager",
        "Finalizing: IndieLib.DeleteInstances: LightManager",
        "Finalizing: IndieLib.DeleteInstances: Render",
        "Finalizing: IndieLib.DeleteInstances: Window",
        "Finalizing: IndieLib::End ",
        "Finalizing: IndieLib.Delete CIndieLib Instance",
    };
    EXPECT_EQ(log.Messages(), expected);

    // The singleton starts empty again.
    CIndieLib* fresh = CIndieLib::Instance();
    EXPECT_EQ(fresh->Window, nullptr);
    EXPECT_EQ(fresh->Render, nullptr);
}

TEST_F(CIndieLibTest, MissingIconWarnsAndTheWindowOpens)
{
    // The name is joined without a separator, so ProgramFolder has to return a trailing slash even
    // though the suite set the folder without one.
    const std::string icon = os::ProgramFolder() + "resources/icon.png";
    const std::string kept = icon + ".kept";
    std::filesystem::rename(icon, kept);
    const LogReader log;
    CIndieLib* lib = CIndieLib::Instance();
    ASSERT_TRUE(lib->Init(false, false, "/tmp/"));
    EXPECT_TRUE(lib->Window->IsOpen());
    lib->End();
    // The suite shares one program folder. Without the icon, the test that compares the complete
    // start-up log would meet an extra warning.
    std::filesystem::rename(kept, icon);
    const std::vector<std::string> messages = log.Messages();
    // Only the presence of the warning is checked, among the ordinary start-up lines. It names the
    // icon relative to the program folder.
    EXPECT_NE(std::find(messages.begin(), messages.end(), "!Warning: CIndieLib init: Window icon not loaded: resources/icon.png"),
              messages.end());
}

TEST_F(CIndieLibTest, SmallDesktopStartsFullScreenAtTheLogicalSize)
{
    UseDesktop(1024, 768);
    CIndieLib* lib = CIndieLib::Instance();
    ASSERT_TRUE(lib->Init(false, false, ""));
    EXPECT_TRUE(lib->Window->IsFullScreen());
    EXPECT_EQ(lib->Window->GetWidth(), 1024);
    EXPECT_EQ(lib->Window->GetHeight(), 768);
    lib->End();
}

// The windows read the mode the wrapper records: at a full-screen start it is
// the mode the window opened in, also where the size rule chose it.
TEST_F(CIndieLibTest, InitRecordsTheModeTheWindowOpensIn)
{
    // The last row asks for a window and gets full screen, because 1024 x 768 does not exceed the
    // minimum. It is the row that tells the recorded mode apart from the requested one.
    const struct {
        int desktopWidth, desktopHeight;
        bool asked, opened;
    } cases[] = {{1920, 1080, false, false}, {1920, 1080, true, true}, {1024, 768, false, true}};
    for (const auto& c : cases) {
        UseDesktop(c.desktopWidth, c.desktopHeight);
        CIndieLib* lib = CIndieLib::Instance();
        ASSERT_TRUE(lib->Init(false, c.asked, ""));
        EXPECT_EQ(lib->Window->IsFullScreen(), c.opened);
        EXPECT_EQ(lib->IsFullScreen(), c.opened);
        lib->End();
    }
}

TEST_F(CIndieLibTest, ResetScreenRefusedWhenTheDesktopForcesFullScreen)
{
    UseDesktop(1024, 768);
    CIndieLib* lib = CIndieLib::Instance();
    ASSERT_TRUE(lib->Init(false, true, ""));
    FakeBoard board;
    // The wrapper is given a pointer to a local, so the board has to stay alive until End has run.
    lib->SetHookBoard(&board);
    const LogReader log;
    // Asks for a window where the size rule allows only full screen. The refusal comes after the
    // request is logged but before anything changes: the board hears nothing and the window stays
    // full screen.
    EXPECT_FALSE(lib->ResetScreen(1024, 768, false));
    const std::vector<std::string> expected = {"Options: Reset screen", "Options: change to = 1024 x 768, fullscreen=0",
                                               "!Warning: Options: Reset screen error!"};
    EXPECT_EQ(log.Messages(), expected);
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(lib->Window->IsFullScreen());
    lib->End();
}

TEST_F(CIndieLibTest, ResetScreenToFullScreenUsesTheDesktopAndTellsTheBoard)
{
    CIndieLib* lib = CIndieLib::Instance();
    ASSERT_TRUE(lib->Init(false, false, ""));
    FakeBoard board;
    lib->SetHookBoard(&board);
    const LogReader log;
    EXPECT_TRUE(lib->ResetScreen(1024, 768, true));
    // Index 1 is the line after "Options: Reset screen". It already shows 1920 x 1080, so the
    // asked 1024 x 768 was replaced by the desktop's size before the line was written.
    EXPECT_EQ(log.Messages()[1], "Options: change to = 1920 x 1080, fullscreen=1");
    EXPECT_TRUE(lib->Window->IsFullScreen());
    EXPECT_EQ(lib->Window->GetWidth(), 1920);
    EXPECT_EQ(lib->Render->GetViewPortWidth(), 1920);
    EXPECT_EQ(board.calls, std::vector<std::string>{"SetScreenSize(1920,1080)"});
    lib->End();
}

TEST_F(CIndieLibTest, WindowHookTable)
{
    struct Case {
        const char* what;
        int message;  // 0: focus lost, 1: focus gained, 2: gained by a click, 7: other state, -1: close
        bool started, closeRequested;
        int pauseState;
        std::vector<std::string> calls;
        int pauseAfter;
        bool cursorShown;  // the cursor starts shown for focus gains, hidden for losses
    };
    // A focus gain resumes the game only if it has started and no close is pending. Pause state 1
    // then goes back to 0 with particles and interface resumed, state 2 stays and only the menu
    // channel resumes, and state 0 needs no call. The cursor changes on each gain or loss,
    // whatever the game's state.
    const std::vector<Case> cases = {
        {"focus lost during loading", 0, false, false, 0, {"Pause(false)"}, 0, true},
        {"focus lost in play", 0, true, false, 0, {"Pause(false)"}, 0, true},
        {"focus gained during loading", 1, false, false, 0, {}, 0, false},
        {"focus gained after focus pause", 1, true, false, 1,
         {"SetPauseState(0)", "ResumeParticles", "ResumeInterface"}, 0, false},
        {"gained by click after focus pause", 2, true, false, 1,
         {"SetPauseState(0)", "ResumeParticles", "ResumeInterface"}, 0, false},
        {"focus gained under the main menu", 1, true, false, 2, {"ResumeMenuChannel"}, 2, false},
        {"focus gained while running", 1, true, false, 0, {}, 0, false},
        {"focus gained with a close pending", 1, true, true, 1, {}, 1, false},
        {"other activation state", 7, true, false, 1, {}, 1, true},
        {"close in play", -1, true, false, 0, {"SetCloseRequest(true)"}, 0, true},
        {"close during loading", -1, false, false, 0, {}, 0, true},
    };
    for (const Case& c : cases) {
        CIndieLib* lib = CIndieLib::Instance();
        ASSERT_TRUE(lib->Init(false, false, ""));
        FakeBoard board;
        board.started = c.started;
        board.closeRequested = c.closeRequested;
        board.pauseState = c.pauseState;
        lib->SetHookBoard(&board);
        // Starts the cursor opposite to what a focus change should leave, so that the change
        // shows. Close and other states start with it shown and must leave it so.
        lib->Window->Cursor(c.message != 0);

        InputScript script;
        // The key goes down one frame before the window message, so it is already held when the
        // message arrives.
        script.At(0).KeyDown(IND_SPACE);
        if (c.message == -1)
            script.At(1).Close();
        else
            script.At(1).Activate(c.message);
        for (int frame = 0; frame < 2; ++frame) {
            script.Feed(*lib->Input, frame);
            lib->Input->Update();
        }

        EXPECT_EQ(board.calls, c.calls) << c.what;
        EXPECT_EQ(board.pauseState, c.pauseAfter) << c.what;
        EXPECT_EQ(lib->Window->IsCursorShown(), c.cursorShown) << c.what;
        // Gaining the focus forgets held keys; nothing else does.
        EXPECT_EQ(lib->Input->IsKeyPressed(IND_SPACE), c.message != 1 && c.message != 2) << c.what;
        // A close request goes to the board while the game runs and is dropped during loading; in
        // neither case does it surface as Quit.
        EXPECT_FALSE(lib->Input->Quit()) << c.what;
        lib->End();
    }
}

}  // namespace
