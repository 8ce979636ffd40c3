// The built game as a player runs it: its own program (exec'd, not forked)
// in a real X window on a virtual X server (Xvfb, 1920 x 1080) of the
// benchmark's own, with the whole present the frame benchmarks leave out.
// Once at 1024 x 768 windowed and once full screen at 1920 x 1080, both on a
// bare server, then full screen once more under a window manager (openbox),
// as on a player's desktop.
//
// A headless first run (in-process, the manual clock) makes a returning
// player in the Attic (the player's window mode set), and finds where the
// Attic's ladder, the way to the Belfry, is clicked. The real program then
// starts on that profile and is walked with real X input:
// - "MainMenu": the main menu over the resumed room, once it has faded in;
// - "ParticlesRoom": the Attic after Escape, its dust and flame moving;
// - "RoomChange": from the ladder's click, the curtain, the Belfry's load
//   and its first frames;
// - "StillRoom": the Belfry once its lantern and crate have come to rest.
// Each phase reports frames per second, the longest frame (milliseconds
// between two presents), the process's processor time over all its threads
// as a share of one core, and its resident memory at the phase's end.
// The game writes when it presented each frame ("OSTREL_FRAME_TIMES"); the
// benchmark reads /proc for the rest. "peakRSS_MB" is the run's peak.
// Targets: a still room at most 25 % of a core windowed, 50 % full screen,
// holding 60 frames a second with no frame over 20 ms; resident memory at most
// 120 MB windowed and 150 MB full screen.
//
// Screenshots of each phase go to the folder "OSTREL_BENCH_SCREENSHOTS"
// names, when it is set.
#include "SampleGame.h"

#include "app/GameMain.h"
#include "app/support/ChildGameSetup.h"
#include "app/support/ChildProcess.h"
#include "app/support/XWindowClient.h"
#include "app/support/XvfbServer.h"
#include "core/CIndieLib.h"
#include "core/UserPlayersManager.h"
#include "engine/EngineClock.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Surface.h"
#include "engine/InputEvent.h"
#include "scene/INDBoard.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "scene/TaskRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kLogicalWidth = 1024;
constexpr int kLogicalHeight = 768;
const char* const kDesktop = "1920x1080";
// The menu fades in over a second ("MenuFadeSpeed" 255); the Attic's
// curtain lifts in one; the Belfry's lantern and crate fall to rest in two.
constexpr milliseconds kMenuFadeWait{1000};
constexpr seconds kSettle{3};
constexpr seconds kMeasure{5};
constexpr seconds kChange{3};
constexpr seconds kStartLimit{60};
const char* const kWindowManager = "openbox";

// The three runs: the benchmark's argument.
enum class Desktop { Window = 0, FullScreen = 1, FullScreenManaged = 2 };

// Microseconds of the monotonic clock, as the game writes its frame times.
int64_t MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The process's processor time over all its threads, in milliseconds.
double ProcessCpuMilliseconds(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14)
            ticks += std::stod(field);
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// A "VmRSS"-like line of /proc/<pid>/status in kilobytes.
long StatusKilobytes(int pid, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

// One phase of the walk: its span on the monotonic clock and what the game spent in it.
struct Measured {
    std::string name;
    int64_t startUs = 0, endUs = 0;
    double cpuMs = 0;
    long rssKb = 0;
};

// Where the first run found the Attic's ladder, in logical pixels.
struct ClickPoint {
    int x = 0, y = 0;
};

// Makes the returning player standing in the Attic with its window mode,
// and finds the ladder's click point.
std::string MakePlayerInAttic(const bench::SampleGameFolder& program, bool fullScreen, ClickPoint& ladder)
{
    const std::string note = program.Note("ladder");
    std::filesystem::remove_all(program.DataHome());
    std::filesystem::remove(note);
    const bench::ChildEnd end = bench::RunGameInChild(program, [&] {
        UseWideDesktopAndManualClock();
        int phase = 0;
        GameHooks hooks;
        hooks.beforeInput = [&](int frame) {
            EngineClock::Advance(16);
            IND_Input& input = *CIndieLib::Instance()->Input;
            if (frame == 0 && UserPlayersManager::Instance()->AddPlayer(L"Bench"))
                UserPlayersManager::Instance()->GetActivePlayer()->SetFullScreen(fullScreen);
            if (frame > 5000)
                std::_Exit(3);
            INDBoard& board = *INDBoard::Instance();
            if (phase == 0 && bench::MainMenuReady()) {
                input.Inject({InputEvent::Type::KeyDown, IND_ESCAPE});
                phase = 1;
            } else if (phase == 1) {
                input.Inject({InputEvent::Type::KeyUp, IND_ESCAPE});
                TaskRecord load;
                load.taskID = "loadRoom";
                load.text = "Attic";
                QUItemManager::Instance()->RunQTask(load, false);
                phase = 2;
            } else if (phase == 2 && !board.IsLoadPending() && board.GetFade().IsFinished() &&
                       board.GetMap()->FindNode("at_ladder")) {
                const LMapNode* node = board.GetMap()->FindNode("at_ladder");
                // The ladder's opaque pixel nearest the middle of them all
                // (its middle may fall between its rungs).
                const int reach = node->GetSurface()->GetWidth() + node->GetSurface()->GetHeight();
                const int cx = int(node->Sprite().GetPosX()), cy = int(node->Sprite().GetPosY());
                std::vector<std::pair<int, int>> hits;
                for (int y = cy - reach; y <= cy + reach; y += 2)
                    for (int x = cx - reach; x <= cx + reach; x += 2)
                        if (node->HitTest(float(x), float(y)))
                            hits.emplace_back(x, y);
                double mx = 0, my = 0;
                for (const auto& [x, y] : hits) {
                    mx += x;
                    my += y;
                }
                mx /= std::max<size_t>(hits.size(), 1);
                my /= std::max<size_t>(hits.size(), 1);
                const auto distance = [&](const std::pair<int, int>& hit) {
                    return std::hypot(hit.first - mx, hit.second - my);
                };
                if (!hits.empty()) {
                    const auto best = *std::min_element(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
                        return distance(a) < distance(b);
                    });
                    std::ofstream(note) << best.first << " " << best.second;
                }
                input.Inject({InputEvent::Type::Close});
                phase = 3;
            }
        };
        return RunGame(hooks);
    });
    if (!end.exitedCleanly)
        return "the first run ended with " + end.Describe();
    std::ifstream read(note);
    if (!(read >> ladder.x >> ladder.y))
        return "the first run did not find the Attic's ladder";
    return "";
}

// The running game and what its run measured.
class RealGame {
public:
    RealGame(const bench::SampleGameFolder& program, const std::string& label, bool managed)
        : program_(program), label_(label), frameFile_(program.Note("frames-" + label)),
          server_(std::make_unique<XvfbServer>(program.Note("xvfb-" + label), kDesktop))
    {
        if (server_->Display().empty())
            return;
        client_ = std::make_unique<XWindowClient>(server_->Display());
        if (managed) {
            windowManager_ = std::make_unique<ChildProcess>(ChildProcess::Start{
                {kWindowManager}, WithVariable(CurrentEnvironment(), "DISPLAY", server_->Display())});
            // The manager must own the screen before the game's window maps,
            // or it is not framed and placed as a player's would be.
            std::this_thread::sleep_for(seconds(1));
            if (!windowManager_->Started() || windowManager_->WaitForEnd(milliseconds(0)))
                return;
        }
        // The built program beside the benchmark's packed sample game: it
        // reads the resources beside itself.
        const std::string binary = program.Path() + "ostrel";
        if (!std::filesystem::exists(binary))
            std::filesystem::copy_file(std::string(OSTREL_BINARY_DIR) + "/ostrel", binary);
        Environment environment = WithVariable(CurrentEnvironment(), "DISPLAY", server_->Display());
        environment = WithVariable(environment, "XDG_DATA_HOME", program.DataHome());
        environment = WithVariable(environment, "XDG_RUNTIME_DIR", program.Path());
        environment = WithVariable(environment, "SDL_VIDEODRIVER", std::nullopt);
        environment = WithVariable(environment, "SDL_AUDIODRIVER", "dummy");
        environment = WithVariable(environment, "OSTREL_FRAME_TIMES", frameFile_);
        // ChildProcess keeps the pid to itself and /proc needs it: a shell
        // writes it just before it becomes the game.
        const std::string pidFile = program.Note("pid-" + label);
        const int output = open(program.Note("out-" + label).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        game_ = std::make_unique<ChildProcess>(ChildProcess::Start{
            {"sh", "-c", "echo $$ > '" + pidFile + "' && exec '" + binary + "'"}, environment, output});
        close(output);
        for (int tries = 0; tries < 100 && pid_ <= 0; ++tries) {
            std::ifstream(pidFile) >> pid_;
            if (pid_ <= 0)
                std::this_thread::sleep_for(milliseconds(10));
        }
    }

    bool Running() { return pid_ > 0 && game_ && !game_->WaitForEnd(milliseconds(0)); }

    // Waits until the log has the line; its time in milliseconds of the day, or -1.
    int64_t WaitForLog(const std::string& line, seconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline && Running()) {
            const auto times = program_.LogTimes();
            if (auto found = times.find(line); found != times.end())
                return found->second;
            std::this_thread::sleep_for(milliseconds(50));
        }
        return -1;
    }

    bool FindWindow(seconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline && Running()) {
            std::string found;
            if (Xdotool({"search", "--class", "ostrel"}, &found)) {
                window_ = std::stoul(found);
                return true;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }

    bool Xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr)
    {
        std::vector<std::string> command = {"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunToEnd(command, WithVariable(CurrentEnvironment(), "DISPLAY", server_->Display()), seconds(10),
                        output);
    }

    // Measures the game for `length` from now under `name`.
    void Measure(const std::string& name, std::chrono::milliseconds length)
    {
        Measured phase;
        phase.name = name;
        phase.startUs = MonotonicMicroseconds();
        const double cpuStart = ProcessCpuMilliseconds(pid_);
        std::this_thread::sleep_for(length);
        phase.cpuMs = ProcessCpuMilliseconds(pid_) - cpuStart;
        phase.endUs = MonotonicMicroseconds();
        phase.rssKb = StatusKilobytes(pid_, "VmRSS");
        phases_.push_back(phase);
        peakKb_ = std::max(peakKb_, StatusKilobytes(pid_, "VmHWM"));
        Screenshot(name);
    }

    void Screenshot(const std::string& name)
    {
        const char* folder = std::getenv("OSTREL_BENCH_SCREENSHOTS");
        if (!folder || !client_ || !window_)
            return;
        if (const std::optional<RgbaImage> shot = client_->Grab(window_))
            WritePng(std::string(folder) + "/" + label_ + "-" + name + ".png", *shot);
    }

    // Closes the window as the window manager's close button would and waits for the end.
    bool Close()
    {
        peakKb_ = std::max(peakKb_, StatusKilobytes(pid_, "VmHWM"));
        if (!client_->RequestClose(window_))
            return false;
        const std::optional<int> status = game_->WaitForEnd(seconds(30));
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    }

    std::vector<int64_t> FrameTimes() const
    {
        std::vector<int64_t> times;
        std::ifstream file(frameFile_);
        for (int64_t at; file >> at;)
            times.push_back(at);
        return times;
    }

    const std::vector<Measured>& Phases() const { return phases_; }
    long PeakKilobytes() const { return peakKb_; }
    unsigned long Window() const { return window_; }

private:
    const bench::SampleGameFolder& program_;
    std::string label_;
    std::string frameFile_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XWindowClient> client_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> game_;
    int pid_ = 0;
    unsigned long window_ = 0;
    long peakKb_ = 0;
    std::vector<Measured> phases_;
};

void Report(benchmark::State& state, const RealGame& game)
{
    const std::vector<int64_t> frames = game.FrameTimes();
    for (const Measured& phase : game.Phases()) {
        int count = 0;
        int64_t longest = 0;
        int64_t previous = -1;
        for (int64_t at : frames) {
            if (at < phase.startUs || at > phase.endUs)
                continue;
            if (previous >= 0)
                longest = std::max(longest, at - previous);
            previous = at;
            ++count;
        }
        const double seconds = double(phase.endUs - phase.startUs) / 1e6;
        state.counters[phase.name + "_fps"] = count / seconds;
        state.counters[phase.name + "_longest_ms"] = double(longest) / 1000.0;
        state.counters[phase.name + "_cpu_pct"] = phase.cpuMs / (seconds * 10.0);
        state.counters[phase.name + "_rss_MB"] = double(phase.rssKb) / 1024.0;
    }
    state.counters["peakRSS_MB"] = double(game.PeakKilobytes()) / 1024.0;
}

void BM_RealWindow(benchmark::State& state)
{
    const auto desktop = Desktop(state.range(0));
    const bool fullScreen = desktop != Desktop::Window;
    const bool managed = desktop == Desktop::FullScreenManaged;
    const std::string label = managed ? "full-managed" : fullScreen ? "full" : "window";
    const bench::SampleGameFolder program;
    ClickPoint ladder;
    if (const std::string failure = MakePlayerInAttic(program, fullScreen, ladder); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) {
        RealGame game(program, label, managed);
        if (!game.Running() || !game.FindWindow(kStartLimit) || game.WaitForLog("Game: StartGame", kStartLimit) < 0) {
            state.SkipWithError("the game did not start in a real window");
            return;
        }
        std::this_thread::sleep_for(kMenuFadeWait + seconds(1));
        game.Measure("MainMenu", kMeasure);
        game.Xdotool({"key", "--window", std::to_string(game.Window()), "Escape"});
        std::this_thread::sleep_for(kSettle);
        game.Measure("ParticlesRoom", kMeasure);

        // The scene camera shows the logical screen whole and centred.
        const int width = fullScreen ? 1920 : kLogicalWidth;
        const int height = fullScreen ? 1080 : kLogicalHeight;
        const double zoom = std::min(double(width) / kLogicalWidth, double(height) / kLogicalHeight);
        const int x = int(std::lround((ladder.x - kLogicalWidth / 2.0) * zoom + width / 2.0));
        const int y = int(std::lround((ladder.y - kLogicalHeight / 2.0) * zoom + height / 2.0));
        game.Xdotool({"mousemove", "--window", std::to_string(game.Window()), std::to_string(x), std::to_string(y),
                      "sleep", "0.3", "click", "1"});
        game.Measure("RoomChange", kChange);
        std::this_thread::sleep_for(kSettle);
        game.Measure("StillRoom", kMeasure);
        // A mouse lost to the mode switch would leave the game in the Attic.
        if (game.WaitForLog("Game: Loading map file: resources\\maps\\rooms\\Belfry.xml", seconds(1)) < 0) {
            state.SkipWithError("the ladder's click did not reach the game");
            return;
        }
        if (!game.Close()) {
            state.SkipWithError("the game did not end cleanly when its window was closed");
            return;
        }
        Report(state, game);
    }
}

}  // namespace

BENCHMARK(BM_RealWindow)
    ->Arg(int(Desktop::Window))
    ->Arg(int(Desktop::FullScreen))
    ->Arg(int(Desktop::FullScreenManaged))
    ->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
