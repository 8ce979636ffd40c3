#include "GameRunFixture.h"
#include "app/support/ChildProcess.h"
#include "app/support/XWindowClient.h"
#include "app/support/XvfbServer.h"
#include "engine/FrameCapture.h"
#include "os/RaiseWindow.h"
#include "support/TempFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::seconds;

// A rectangle of the window; right and bottom are outside it.
struct Area {
    int left, top, right, bottom;
};

// A part of what the window should show: the same area of a frame the
// headless tests draw and keep as golden.
struct GoldenPart {
    const char* golden;
    Area area;
};

// What the player should see at one step.
struct Screen {
    const char* name;  // also the screenshot's file name
    std::vector<GoldenPart> parts;
};

// The name box over the main menu on a first start: its frame and buttons
// are those of the dialog box golden (only the texts differ).
const Screen kNameBox{"name_box", {{"ui/DialogBox.png", {280, 262, 745, 506}}}};
// The main menu once the box has gone: its panel and where the box was (the
// greeting below the panel names the golden's player).
const Screen kMainMenu{"main_menu", {{"ui/MainMenu.png", {132, 192, 750, 600}}}};
// The game: the Workshop with its search bar, and the tutorial a first
// player gets over it, as the play-through test sees them.
const Screen kWorkshop{"workshop", {{"app/WorkshopTutorial.png", {0, 0, 1024, 768}}}};
// The chess box game opened in the Study: its reels' windows and their
// pieces (the board row above shows the pieces where this run's random start
// put them).
const Screen kChessBox{"chess_box", {{"app/ChessBoxOpening.png", {150, 330, 874, 520}}}};
// The Workshop once the tutorial is skipped: the golden's room below it.
const Screen kWorkshopNoTutorial{"workshop_no_tutorial", {{"app/WorkshopTutorial.png", {0, 320, 1024, 768}}}};

// A screen shows when this share of each part's pixels is within the
// tolerance of its golden on every channel. The rest is what moves or
// differs by design: the cursor, the sparkles, the texts, the moment the
// golden was drawn at (an open drawer, items in the bar). Wrong screens
// reach well under half.
constexpr double kMatchingShare = 0.85;
constexpr int kTolerance = 6;

// Where a player clicks, in window pixels: the middle of the name box's
// "Yes" and of the menu's "Play".
constexpr int kYesX = 402, kYesY = 472;
constexpr int kPlayX = 190, kPlayY = 262;
// Logical pixels (the 1024 x 768 window's) of the tutorial's "Skip", the search bar's "Menu", the
// main menu's "Options", and the options window's full-screen box and "OK"
// (the window's frame is centred; its buttons sit at their map places from
// the frame's corner).
constexpr int kTutorialSkipX = 760, kTutorialSkipY = 136;
constexpr int kMenuX = 512, kMenuY = 674;
constexpr int kOptionsX = 190, kOptionsY = 324;
constexpr int kFullScreenBoxX = 452, kFullScreenBoxY = 304;
constexpr int kOptionsOkX = 402, kOptionsOkY = 514;
// The server's screen, which full screen takes whole.
constexpr int kDesktopWidth = 1280, kDesktopHeight = 1024;
// The tutorial's "Skip" (its question's "Yes" is the name box's), the
// Workshop's door to the Study, the Study's chess box, and the game's skip
// button (the amber disc), whose question's "Yes" is the name box's too.
constexpr int kStudyDoorX = 950, kStudyDoorY = 175;
constexpr int kChessBoxX = 512, kChessBoxY = 466;
constexpr int kGameSkipX = 962, kGameSkipY = 720;
// The sample game's skip button recharges for 10 s after a game opens.
constexpr Seconds kSkipRecharge{11};

// Built with the thread checker, the game draws its loading screen at one
// to three frames a second, and a loading ring rests only when a frame lands
// within a degree of its rest angle: the start alone takes minutes. That
// build checks the game's threads in the headless start-up tests instead.
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadChecked = true;
#else
constexpr bool kThreadChecked = false;
#endif

// Real time, on a loaded two-core machine with the sanitizers: the logos and
// the loading screen take most of it (the loading rings rest only when a
// frame lands on their rest angle). Together below the test timeout.
constexpr Seconds kStartLimit{150};
constexpr Seconds kScreenLimit{20};
constexpr Seconds kEndLimit{60};

const std::vector<std::string> kShutdown = {
    "Finalizing: IndBoard...",    "Finalizing: IndBoard OK", "Finalizing: SoundManager...",
    "Finalizing: SoundManager OK", "Finalizing: IndieLib...", "Finalizing: IndieLib OK",
    "Finalizing: Close application."};

bool HasInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    auto next = lines.begin();
    for (const std::string& line : wanted) {
        next = std::find(next, lines.end(), line);
        if (next == lines.end())
            return false;
        ++next;
    }
    return true;
}

std::string Tail(const std::string& text, size_t length = 3000)
{
    return text.size() <= length ? text : "..." + text.substr(text.size() - length);
}

std::string Describe(int status)
{
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

// A connection of the test's own for looking at windows' states, closed
// with the object.
class XConnection {
public:
    explicit XConnection(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~XConnection()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* Get() const { return display_; }
    Window Root() const { return DefaultRootWindow(display_); }

    bool Viewable(Window window) const
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
    }
    // A window manager is the one client that redirects the root's children.
    bool Managed() const
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display_, Root(), &attributes) &&
               (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    }
    Window Focus() const
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus;
    }
    // The root's children from bottom to top.
    std::vector<Window> Stack() const
    {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> stack;
        if (XQueryTree(display_, Root(), &root, &parent, &children, &count))
            stack.assign(children, children + count);
        if (children)
            XFree(children);
        return stack;
    }

private:
    Display* display_;
};

// DISPLAY names the test's server for this process's own calls while the
// object lives; what it named before comes back.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& display)
    {
        if (const char* before = std::getenv("DISPLAY"))
            saved_ = before;
        setenv("DISPLAY", display.c_str(), 1);
    }
    ~DisplayVariable()
    {
        if (saved_)
            setenv("DISPLAY", saved_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

// Polls `condition` every 100 ms until it holds or `limit` has passed.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The share of the area's pixels within kTolerance of the golden.
double MatchingShare(const RgbaImage& shot, const RgbaImage& golden, const Area& area)
{
    size_t matching = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const size_t at = (size_t(y) * shot.width + x) * 4;
            const size_t goldenAt = (size_t(y) * golden.width + x) * 4;
            bool same = true;
            for (int channel = 0; channel < 3; ++channel)
                same = same && std::abs(int(shot.pixels[at + channel]) - int(golden.pixels[goldenAt + channel])) <=
                                   kTolerance;
            matching += same;
        }
    }
    return double(matching) / (double(area.right - area.left) * (area.bottom - area.top));
}

// The built game in a real X window on a server of its own, first started
// (no player yet), played with real X input as a player would: a name typed
// into the name box, "Yes", then "Play"; the tutorial skipped, the Study
// entered by a move and a click in one step, and its chess box game skipped
// with the game's skip button. The log, the profile and screenshots of each
// step say what happened; a close request from outside ends it. The screenshots and the game's files stay in the temp folder
// when the test fails.
class RealWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure()) {
            folder_.Keep();
            std::cout << "The game's files and screenshots are kept in " << folder_.Path() << "\n";
        }
    }

    std::string UserFile(const std::string& name) const
    {
        return folder_.Path() + "data/Harrowmint/Ostrel - Amberdisc/" + name;
    }

    // Starts the test's own X server. Xvfb comes with scripts/setup:
    // missing, the test fails rather than skips.
    ::testing::AssertionResult StartServer()
    {
        if (FindInPath("Xvfb").empty())
            return ::testing::AssertionFailure() << "Xvfb is not installed (scripts/setup installs xvfb)";
        server_ = std::make_unique<XvfbServer>(folder_.Path() + "xvfb.log");
        if (server_->Display().empty())
            return ::testing::AssertionFailure() << "Xvfb did not start:\n"
                                                 << ReadWholeFile(folder_.Path() + "xvfb.log");
        return ::testing::AssertionSuccess();
    }

    Environment XEnvironment() const { return WithVariable(CurrentEnvironment(), "DISPLAY", server_->Display()); }

    // The game's environment: a window on our server, per-user files in the
    // temp folder, no sound card.
    Environment GameEnvironment() const
    {
        Environment environment = XEnvironment();
        environment = WithVariable(environment, "XDG_DATA_HOME", folder_.Path() + "data");
        environment = WithVariable(environment, "XDG_RUNTIME_DIR", folder_.Path());
        environment = WithVariable(environment, "SDL_VIDEODRIVER", std::nullopt);
        environment = WithVariable(environment, "SDL_AUDIODRIVER", "dummy");
        // SDL draws through Mesa's GL driver and unloads it at quit, before
        // the leak check: what the driver keeps is then reported from an
        // unknown module no suppression can name. The game's own leaks are
        // checked by the headless start-up tests, which run the same code.
        const char* asan = std::getenv("ASAN_OPTIONS");
        return WithVariable(environment, "ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    }

    // Starts the built program, its standard output and error going to
    // `outputName` in the temp folder.
    std::unique_ptr<ChildProcess> StartGame(const std::string& outputName) const
    {
        const std::string output = folder_.Path() + outputName;
        const int outputFile = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        auto game = std::make_unique<ChildProcess>(
            ChildProcess::Start{{std::string(OSTREL_BINARY_DIR) + "/ostrel"}, GameEnvironment(), outputFile});
        close(outputFile);
        return game;
    }

    bool Xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr)
    {
        std::vector<std::string> command = {"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunToEnd(command, XEnvironment(), Seconds(10), output);
    }

    // Moves the pointer over a spot of the window, lets the game see it
    // there, and clicks the left button.
    bool ClickAt(int x, int y)
    {
        return Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                        "sleep", "0.3", "click", "1"});
    }

    // Moves the pointer and clicks in one step, as a tap, a flick and click
    // or a remote desktop does: the press comes with the move, most often in
    // the very frame the game first sees the pointer there.
    bool MoveAndClickAt(int x, int y)
    {
        return Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                        "click", "1"});
    }

    // Clicks a spot given in logical pixels, wherever the window's size puts
    // it: the game shows its 1024 x 768 picture whole and centred.
    bool ClickAtLogical(int x, int y, int width, int height)
    {
        const double zoom = std::min(width / 1024.0, height / 768.0);
        return ClickAt(int(std::lround((x - 512) * zoom + width / 2.0)),
                       int(std::lround((y - 384) * zoom + height / 2.0)));
    }

    // Keeps what the window shows in the temp folder under `name`.
    void KeepScreenshot(const std::string& name)
    {
        if (const std::optional<RgbaImage> shot = client_->Grab(window_))
            WritePng(folder_.Path() + name + ".png", *shot);
    }

    ::testing::AssertionResult WaitForWindowSize(int width, int height, Seconds limit)
    {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            // The window layer may make a new window for the new mode.
            std::string found;
            if (Xdotool({"search", "--onlyvisible", "--class", "ostrel"}, &found))
                window_ = std::stoul(found);
            const std::optional<RgbaImage> shot = client_->Grab(window_);
            if (shot && shot->width == width && shot->height == height)
                return ::testing::AssertionSuccess();
            if (::testing::AssertionResult running = GameStillRuns(); !running)
                return running;
            if (Clock::now() > deadline)
                return ::testing::AssertionFailure() << "the window is not " << width << " x " << height << " within "
                                                     << limit.count() << " s";
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    ::testing::AssertionResult GameStillRuns()
    {
        if (const std::optional<int> status = game_->WaitForEnd(std::chrono::milliseconds(0)))
            return ::testing::AssertionFailure() << "the game ended with " << Describe(*status)
                                                 << "; its output:\n"
                                                 << Tail(ReadWholeFile(folder_.Path() + "ostrel.out"));
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult WaitForLog(const std::vector<std::string>& wanted, Clock::time_point deadline)
    {
        while (!HasInOrder(Lines(ReadWholeFile(UserFile("sysdebug.log"))), wanted)) {
            if (::testing::AssertionResult running = GameStillRuns(); !running)
                return running;
            if (Clock::now() > deadline)
                return ::testing::AssertionFailure() << "the log did not reach \"" << wanted.back() << "\" in time:\n"
                                                     << Tail(ReadWholeFile(UserFile("sysdebug.log")));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult WaitForWindow(Clock::time_point deadline)
    {
        for (;;) {
            // SDL names the window's class after the program.
            std::string found;
            if (Xdotool({"search", "--class", "ostrel"}, &found)) {
                window_ = std::stoul(found);
                return ::testing::AssertionSuccess();
            }
            if (::testing::AssertionResult running = GameStillRuns(); !running)
                return running;
            if (Clock::now() > deadline)
                return ::testing::AssertionFailure() << "no window of class ostrel in time";
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    // Takes screenshots until the window shows `screen`; the last one is
    // kept in the temp folder under the screen's name.
    ::testing::AssertionResult WaitForScreen(const Screen& screen, Seconds limit)
    {
        std::vector<RgbaImage> goldens;
        for (const GoldenPart& part : screen.parts) {
            goldens.emplace_back();
            if (!ReadPng(std::string(OSTREL_TEST_DATA) + "/" + part.golden, goldens.back()) ||
                goldens.back().width != 1024 || goldens.back().height != 768)
                return ::testing::AssertionFailure() << "no 1024 x 768 golden " << part.golden;
        }
        const std::string file = folder_.Path() + screen.name + ".png";
        const auto deadline = Clock::now() + limit;
        double best = 0;
        for (;;) {
            const std::optional<RgbaImage> shot = client_->Grab(window_);
            if (shot && (shot->width != 1024 || shot->height != 768))
                return ::testing::AssertionFailure() << "the window is " << shot->width << " x " << shot->height;
            if (shot) {
                double share = 1;
                for (size_t part = 0; part < goldens.size(); ++part)
                    share = std::min(share, MatchingShare(*shot, goldens[part], screen.parts[part].area));
                best = std::max(best, share);
                if (share >= kMatchingShare || Clock::now() > deadline) {
                    WritePng(file, *shot);
                    if (share >= kMatchingShare)
                        return ::testing::AssertionSuccess();
                }
            }
            if (::testing::AssertionResult running = GameStillRuns(); !running)
                return running;
            if (Clock::now() > deadline)
                return ::testing::AssertionFailure() << "the window did not show " << screen.name << " within "
                                                     << limit.count() << " s (at best " << best
                                                     << " of it matched); the last screenshot is " << file;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    TempFolder folder_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XWindowClient> client_;
    std::unique_ptr<ChildProcess> game_;
    unsigned long window_ = 0;
};

TEST_F(RealWindowTest, FirstPlayerNamedInTheBoxPlaysSwitchesToFullScreenAndBackAndTheWindowCloses)
{
    if (kThreadChecked)
        GTEST_SKIP() << "too slow in real time with the thread checker";
    // It comes with scripts/setup: missing, the test fails rather than skips.
    ASSERT_FALSE(FindInPath("xdotool").empty()) << "xdotool is not installed (scripts/setup installs it)";

    ASSERT_TRUE(StartServer());
    client_ = std::make_unique<XWindowClient>(server_->Display());
    ASSERT_TRUE(client_->Connected()) << "cannot connect to " << server_->Display();

    const std::string output = folder_.Path() + "ostrel.out";
    game_ = StartGame("ostrel.out");
    ASSERT_TRUE(game_->Started());

    // Past the logos and the loading screen the game starts behind the main
    // menu, which asks a first player's name.
    const Clock::time_point startDeadline = Clock::now() + kStartLimit;
    ASSERT_TRUE(WaitForWindow(startDeadline));
    ASSERT_TRUE(WaitForLog({"Game: StartGame", "Game: QUItemManager: Load room: Workshop"}, startDeadline));
    ASSERT_TRUE(WaitForScreen(kNameBox, kScreenLimit));

    // The offered name is selected: typing replaces it. The keys go to the
    // window under the pointer.
    ASSERT_TRUE(Xdotool({"mousemove", "--window", std::to_string(window_), "512", "400"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "60", "Tester"}));
    ASSERT_TRUE(ClickAt(kYesX, kYesY));
    ASSERT_TRUE(WaitForScreen(kMainMenu, kScreenLimit));

    ASSERT_TRUE(ClickAt(kPlayX, kPlayY));
    ASSERT_TRUE(WaitForScreen(kWorkshop, kScreenLimit));

    // Alt+Enter: full screen on the server's whole screen, the mouse still
    // the player's: the tutorial's "Skip" and "Yes" to the question it asks
    // (where the name box had its "Yes"), the search bar's "Menu", the
    // menu's "Options", its full-screen box and "OK" take the game back into
    // a window.
    // The keys go to the window under the pointer; Alt comes and goes around
    // Enter at once, most often within one frame.
    ASSERT_TRUE(Xdotool({"key", "alt+Return"}));
    ASSERT_TRUE(WaitForLog({"Options: change to = 1280 x 1024, fullscreen=1"}, Clock::now() + kScreenLimit));
    ASSERT_TRUE(WaitForWindowSize(kDesktopWidth, kDesktopHeight, kScreenLimit));
    // Each window fades in for a second before it answers.
    const auto fade = std::chrono::milliseconds(1500);
    ASSERT_TRUE(ClickAtLogical(kTutorialSkipX, kTutorialSkipY, kDesktopWidth, kDesktopHeight));
    std::this_thread::sleep_for(fade);
    ASSERT_TRUE(ClickAtLogical(kYesX, kYesY, kDesktopWidth, kDesktopHeight));
    std::this_thread::sleep_for(fade);
    ASSERT_TRUE(ClickAtLogical(kMenuX, kMenuY, kDesktopWidth, kDesktopHeight));
    std::this_thread::sleep_for(fade);
    KeepScreenshot("full_screen_menu");
    ASSERT_TRUE(ClickAtLogical(kOptionsX, kOptionsY, kDesktopWidth, kDesktopHeight));
    std::this_thread::sleep_for(fade);
    KeepScreenshot("full_screen_options");
    ASSERT_TRUE(ClickAtLogical(kFullScreenBoxX, kFullScreenBoxY, kDesktopWidth, kDesktopHeight));
    ASSERT_TRUE(ClickAtLogical(kOptionsOkX, kOptionsOkY, kDesktopWidth, kDesktopHeight));
    ASSERT_TRUE(WaitForLog({"Options: change to = 1280 x 1024, fullscreen=1", "Options: change to = 1024 x 768, fullscreen=0"},
                           Clock::now() + kScreenLimit));
    // Back in a window the menu shows, and its "Play" takes the player back to the room.
    ASSERT_TRUE(WaitForWindowSize(1024, 768, kScreenLimit));
    ASSERT_TRUE(WaitForScreen(kMainMenu, kScreenLimit));
    ASSERT_TRUE(ClickAt(kPlayX, kPlayY));
    ASSERT_TRUE(WaitForScreen(kWorkshopNoTutorial, kScreenLimit));

    // Through the door into the Study with a move and a click in one step,
    // where the chess box opens its game; the game skipped with its skip
    // button.
    ASSERT_TRUE(MoveAndClickAt(kStudyDoorX, kStudyDoorY));
    ASSERT_TRUE(WaitForLog({"Game: QUItemManager: Load room: Study"}, Clock::now() + kScreenLimit));
    std::this_thread::sleep_for(Seconds(3));
    ASSERT_TRUE(ClickAt(kChessBoxX, kChessBoxY));
    ASSERT_TRUE(WaitForScreen(kChessBox, kScreenLimit));
    std::this_thread::sleep_for(kSkipRecharge);
    ASSERT_TRUE(ClickAt(kGameSkipX, kGameSkipY));
    std::this_thread::sleep_for(Seconds(2));
    ASSERT_TRUE(ClickAt(kYesX, kYesY));
    // The complete time, the fade-out, and the room's reward saved.
    std::this_thread::sleep_for(Seconds(6));

    ASSERT_TRUE(client_->RequestClose(window_));
    const std::optional<int> status = game_->WaitForEnd(kEndLimit);
    ASSERT_TRUE(status) << "the game still runs " << kEndLimit.count() << " s after its window was asked to close";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the game ended with " << Describe(*status) << ":\n"
        << Tail(ReadWholeFile(output));

    const std::vector<std::string> log = Lines(ReadWholeFile(UserFile("sysdebug.log")));
    EXPECT_TRUE(HasInOrder(log, kShutdown)) << Tail(ReadWholeFile(UserFile("sysdebug.log")));
    EXPECT_TRUE(!log.empty() && log.back() == kShutdown.back()) << "the log does not end with the shutdown";
    EXPECT_NE(ReadWholeFile(UserFile("users.xml")).find("Tester"), std::string::npos)
        << "the typed name is not in the profiles:\n"
        << ReadWholeFile(UserFile("users.xml"));
    EXPECT_NE(ReadWholeFile(UserFile("Tester.xml"))
                  .find("itemID=\"st_chessbox\" mouseOverState=\"open\" mouseClickState=\"medal\""),
              std::string::npos)
        << "the chess box is not open on its medal in the saved game:\n"
        << ReadWholeFile(UserFile("Tester.xml"));
}

// The player starts the game again while it runs on a desktop (openbox with
// two desktops), minimised, behind another program's window, or on the other
// desktop (shown or minimised there): each further start ends at once, and
// the first game's window is shown and active again on the desktop the
// player is on.
TEST_F(RealWindowTest, FurtherStartsBringTheWindowBackMinimisedCoveredOrFromAnotherDesktop)
{
    ASSERT_FALSE(FindInPath("xdotool").empty()) << "xdotool is not installed (scripts/setup installs it)";
    ASSERT_FALSE(FindInPath("openbox").empty()) << "openbox is not installed (scripts/setup installs it)";

    ASSERT_TRUE(StartServer());
    const XConnection x(server_->Display());
    ASSERT_TRUE(x.Get()) << "cannot connect to " << server_->Display();
    // Its settings and notes in the temp folder, not the user's.
    Environment desktop = WithVariable(XEnvironment(), "XDG_CONFIG_HOME", folder_.Path() + "config");
    desktop = WithVariable(desktop, "XDG_CACHE_HOME", folder_.Path() + "cache");
    const ChildProcess windowManager(ChildProcess::Start{{"openbox"}, desktop});
    // The manager must own the screen before the game's window maps.
    ASSERT_TRUE(WaitUntil([&] { return x.Managed(); }, Seconds(10))) << "openbox does not manage the screen";
    // Asked again until it holds: openbox sets the number from its own
    // settings a moment after it takes the screen.
    std::string desktops;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Xdotool({"set_num_desktops", "2"}) && Xdotool({"get_num_desktops"}, &desktops) &&
                   std::stoi(desktops) == 2;
        },
        Seconds(10)))
        << "openbox keeps " << desktops << " desktops";

    game_ = StartGame("ostrel.out");
    ASSERT_TRUE(game_->Started());
    ASSERT_TRUE(WaitForWindow(Clock::now() + kStartLimit));
    std::string active;
    const auto isActive = [&] { return Xdotool({"getactivewindow"}, &active) && std::stoul(active) == window_; };
    // Shown and made active by the manager, which has then taken it in.
    ASSERT_TRUE(WaitUntil([&] { return x.Viewable(window_) && isActive(); }, kScreenLimit))
        << "the window is not shown and active";

    const std::function<void()> minimise = [&] {
        ASSERT_TRUE(Xdotool({"windowminimize", std::to_string(window_)}));
        ASSERT_TRUE(WaitUntil([&] { return !x.Viewable(window_); }, Seconds(10)))
            << "the window is still shown when minimised";
    };
    // A window the manager shows over the game and makes active, as it does
    // with a new program's.
    const std::function<void()> cover = [&] {
        const Window other = XCreateSimpleWindow(x.Get(), x.Root(), 0, 0, 1280, 1024, 0, 0, 0);
        XMapWindow(x.Get(), other);
        XSync(x.Get(), False);
    };
    // The player's desktop stays the first; the window goes to the second.
    const auto desktopOf = [&](const std::vector<std::string>& query) {
        std::string number;
        return Xdotool(query, &number) ? std::stoi(number) : -1;
    };
    const std::function<void()> elsewhere = [&] {
        ASSERT_TRUE(Xdotool({"set_desktop_for_window", std::to_string(window_), "1"}));
        ASSERT_TRUE(WaitUntil(
            [&] {
                return !x.Viewable(window_) && desktopOf({"get_desktop_for_window", std::to_string(window_)}) == 1;
            },
            Seconds(10)))
            << "the window is still shown, or not on the other desktop";
    };
    const std::function<void()> minimisedElsewhere = [&] {
        minimise();
        elsewhere();
    };
    const struct {
        const char* name;
        const std::function<void()>& hide;
    } situations[] = {{"minimised", minimise},
                      {"covered", cover},
                      {"on_another_desktop", elsewhere},
                      {"minimised_on_another_desktop", minimisedElsewhere}};
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.name);
        ASSERT_NO_FATAL_FAILURE(situation.hide());
        // The window manager hands the focus on a moment later.
        ASSERT_TRUE(WaitUntil([&] { return !isActive(); }, Seconds(10))) << "the game's window stays active";

        const std::string output = std::string("again_") + situation.name + ".out";
        const std::unique_ptr<ChildProcess> again = StartGame(output);
        ASSERT_TRUE(again->Started());
        const std::optional<int> status = again->WaitForEnd(Seconds(20));
        ASSERT_TRUE(status) << "the further start still runs after 20 s";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "the further start ended with " << Describe(*status);
        EXPECT_EQ(ReadWholeFile(folder_.Path() + output),
                  "Ostrel - Amberdisc is already running; its window is brought to the front.\n");

        EXPECT_TRUE(WaitUntil([&] { return x.Viewable(window_); }, Seconds(10))) << "the window is not shown";
        EXPECT_TRUE(WaitUntil(isActive, Seconds(10))) << "the window is not active; the active window is " << active;
        EXPECT_EQ(desktopOf({"get_desktop"}), 0) << "the player's desktop changed";
        EXPECT_EQ(desktopOf({"get_desktop_for_window", std::to_string(window_)}), 0);
    }
    EXPECT_TRUE(GameStillRuns());
    game_->Stop();
}

// Without a window manager the raising does the manager's part itself: the
// window with the exact title is mapped (the only way to minimise it there
// is to unmap it), put above the others and given the keyboard; a window
// whose title only begins the same stays as it is. The title may be given in
// either of the window's names.
TEST_F(RealWindowTest, RaisingWithoutAWindowManagerMapsRaisesAndFocusesTheTitledWindow)
{
    ASSERT_TRUE(StartServer());
    const XConnection x(server_->Display());
    ASSERT_TRUE(x.Get()) << "cannot connect to " << server_->Display();
    Display* display = x.Get();
    const std::string title = "Ostrel - Amberdisc";
    const auto nameByUtf8 = [&](Window window, const std::string& name) {
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(name.data()), int(name.size()));
    };
    const auto nameByOldName = [&](Window window, const std::string& name) { XStoreName(display, window, name.c_str()); };
    const auto newWindow = [&] { return XCreateSimpleWindow(display, x.Root(), 0, 0, 200, 200, 0, 0, 0); };

    const DisplayVariable displayVariable(server_->Display());
    EXPECT_EQ(os::RaiseWindowTitled(title), os::Raising::NoWindow) << "raised a window before there was one";

    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "_NET_WM_NAME" : "WM_NAME");
        const auto name = utf8 ? std::function<void(Window, const std::string&)>(nameByUtf8)
                               : std::function<void(Window, const std::string&)>(nameByOldName);
        const Window target = newWindow();
        name(target, title);
        const Window above = newWindow();
        XMapWindow(display, above);
        const Window similar = newWindow();
        name(similar, title + " 2");
        XSync(display, False);

        EXPECT_EQ(os::RaiseWindowTitled(title), os::Raising::Shown);
        EXPECT_TRUE(x.Viewable(target));
        EXPECT_FALSE(x.Viewable(similar));
        const std::vector<Window> stack = x.Stack();
        EXPECT_GT(std::find(stack.begin(), stack.end(), target), std::find(stack.begin(), stack.end(), above))
            << "not raised above the other window";
        EXPECT_EQ(x.Focus(), target);

        for (Window window : {target, above, similar})
            XDestroyWindow(display, window);
        XSync(display, False);
    }
}

// A window manager may leave the window hidden (minimised, on another
// desktop) or refuse it the focus; the raising then says so rather than
// report it in front. The test's connection is that manager: it takes the
// map requests of other clients and answers none.
TEST_F(RealWindowTest, RaisingThatTheWindowManagerLeavesUndoneIsNotReportedAsShown)
{
    ASSERT_TRUE(StartServer());
    const XConnection x(server_->Display());
    ASSERT_TRUE(x.Get()) << "cannot connect to " << server_->Display();
    Display* display = x.Get();
    XSelectInput(display, x.Root(), SubstructureRedirectMask);
    XSync(display, False);
    ASSERT_TRUE(x.Managed());
    const DisplayVariable displayVariable(server_->Display());
    const std::string title = "Ostrel - Amberdisc";

    for (bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "shown, another window active" : "hidden");
        const Window target = XCreateSimpleWindow(display, x.Root(), 0, 0, 200, 200, 0, 0, 0);
        XStoreName(display, target, title.c_str());
        const Window other = XCreateSimpleWindow(display, x.Root(), 0, 0, 200, 200, 0, 0, 0);
        if (mapped)
            XMapWindow(display, target);
        XChangeProperty(display, x.Root(), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&other), 1);
        XSync(display, False);

        EXPECT_EQ(os::RaiseWindowTitled(title), os::Raising::NotShown);
        EXPECT_EQ(x.Viewable(target), mapped);

        for (Window window : {target, other})
            XDestroyWindow(display, window);
        XSync(display, False);
    }
}

}  // namespace
