// The built game started as a player starts it: its own program (exec'd, not
// forked) in a real X window on a virtual X server (Xvfb) of the benchmark's
// own, on the packed sample game with its logos as they ship, for a returning
// player: a first, headless run makes a profile whose game (the Workshop) is
// saved, so the game starts from the saved state and no "Your name" box
// covers the menu. Each measured run ends by the window's close button.
//
// Reported, in milliseconds from the exec:
// - "firstFrame": the first frame on screen;
// - "menuReady": the main menu over the resumed room fully faded in, taking
//   input (Escape leaves it); the benchmark's time is this less the waits.
// The fixed waits apart: "logosWait" (the first frame to the loading thread's
// start, which the last logo's end lets go), "ringsWait" (the loading
// thread's end to the game's start: the rings steer to rest, up to a second,
// more when a ring misses 0, and fade out over two seconds from 512 at 255 per
// second) and "menuFadeWait" (the game's start to the menu faded in, a second
// at "MenuFadeSpeed" 255). "work" is "menuReady" without them; "loading" the
// loading thread's work. "loadingScreenLongestGap": the longest time between
// two frames of the loading screen, logos included (the loading thread's
// engine work stops the screen while it holds the engine). Peak RSS in MB.
// Targets: work under 1 s, the longest loading-screen gap at most 100 ms,
// peak RSS under 150 MB.
//
// The game writes when it presented each frame ("OSTREL_FRAME_TIMES") and
// when it started and its menu was ready ("OSTREL_START_MARKS"), on the
// monotonic clock; the log's lines tell the loading thread's start and end.
#include "QuickRun.h"
#include "SampleGame.h"

#include "app/GameMain.h"
#include "app/support/ChildProcess.h"
#include "app/support/XWindowClient.h"
#include "app/support/XvfbServer.h"
#include "core/CIndieLib.h"
#include "core/UserPlayersManager.h"
#include "engine/IND_Input.h"
#include "engine/InputEvent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr seconds kStartLimit{90};

// Milliseconds since midnight UTC, as the log's line prefix tells time.
int64_t WallMilliseconds()
{
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return now % (24 * 3600 * 1000);
}

// A first run that makes the returning player: a profile whose game is saved
// when the program ends.
bool MakeReturningPlayer(const bench::SampleGameFolder& program)
{
    return bench::RunGameInChild(program, [] {
               GameHooks hooks;
               hooks.beforeInput = [](int frame) {
                   if (frame == 0)
                       UserPlayersManager::Instance()->AddPlayer(L"Returning");
                   if (bench::MainMenuReady())
                       CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
               };
               return RunGame(hooks);
           }).exitedCleanly;
}

// One run's moments, in microseconds of the monotonic clock.
struct StartTimes {
    int64_t exec = 0;
    std::vector<int64_t> frames;
    std::map<std::string, int64_t> marks;
    int64_t loadingStarted = 0;
    int64_t loadingDone = 0;
    long peakKilobytes = 0;
};

// Starts the built program, waits for its main menu, closes its window and
// reads what it wrote; empty, or why the run failed.
std::string RunOnce(const bench::SampleGameFolder& program, int run, StartTimes& times)
{
    const std::string label = std::to_string(run);
    const XvfbServer server(program.Note("xvfb-" + label), "1920x1080");
    if (server.Display().empty())
        return "no X server";
    XWindowClient client(server.Display());
    const std::string binary = program.Path() + "ostrel";
    if (!std::filesystem::exists(binary))
        std::filesystem::copy_file(std::string(OSTREL_BINARY_DIR) + "/ostrel", binary);
    const std::string frameFile = program.Note("frames-" + label);
    const std::string markFile = program.Note("marks-" + label);
    const std::string pidFile = program.Note("pid-" + label);
    std::filesystem::remove(program.LogPath());
    Environment environment = WithVariable(CurrentEnvironment(), "DISPLAY", server.Display());
    environment = WithVariable(environment, "XDG_DATA_HOME", program.DataHome());
    environment = WithVariable(environment, "XDG_RUNTIME_DIR", program.Path());
    environment = WithVariable(environment, "SDL_VIDEODRIVER", std::nullopt);
    environment = WithVariable(environment, "SDL_AUDIODRIVER", "dummy");
    environment = WithVariable(environment, "OSTREL_FRAME_TIMES", frameFile);
    environment = WithVariable(environment, "OSTREL_START_MARKS", markFile);
    const int output = open(program.Note("out-" + label).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    // The log tells the time of day in milliseconds: both clocks are read at the exec.
    const int64_t wallAtExec = WallMilliseconds();
    times.exec = bench::MonotonicMicroseconds();
    // ChildProcess keeps the pid to itself and /proc needs it: a shell writes
    // it just before it becomes the game.
    ChildProcess game({{"sh", "-c", "echo $$ > '" + pidFile + "' && exec '" + binary + "'"}, environment, output});
    close(output);

    const auto readMarks = [&] {
        times.marks.clear();
        std::ifstream marks(markFile);
        int64_t at = 0;
        for (std::string name; marks >> at >> name;)
            times.marks[name] = at;
    };
    int pid = 0;
    const auto deadline = Clock::now() + kStartLimit;
    while (!times.marks.count("menu-ready")) {
        if (Clock::now() > deadline || game.WaitForEnd(milliseconds(0)))
            return "the game did not reach its main menu";
        std::this_thread::sleep_for(milliseconds(20));
        if (pid <= 0)
            std::ifstream(pidFile) >> pid;
        readMarks();
    }
    times.peakKilobytes = bench::StatusKilobytes(pid, "VmHWM");

    std::string window;
    if (!RunToEnd({"xdotool", "search", "--class", "ostrel"},
                  WithVariable(CurrentEnvironment(), "DISPLAY", server.Display()), seconds(10), &window) ||
        !client.RequestClose(std::stoul(window)))
        return "the game's window was not found";
    const std::optional<int> status = game.WaitForEnd(seconds(30));
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return "the game did not end cleanly when its window was closed";

    std::ifstream frames(frameFile);
    for (int64_t at; frames >> at;)
        times.frames.push_back(at);
    if (times.frames.empty())
        return "the game wrote no frame times";
    std::map<std::string, int64_t> log = program.LogTimes();
    const auto fromLog = [&](const std::string& line) { return times.exec + (log[line] - wallAtExec) * 1000; };
    times.loadingStarted = fromLog("Loading: Load Resources ...");
    times.loadingDone = fromLog("Loading: Load Resources Ok");
    return "";
}

// The longest time between two frames of the loading screen, in
// microseconds: the frames before the one that started the game, the last
// presented before `gameStarted`.
int64_t LongestLoadingScreenGap(const std::vector<int64_t>& frames, int64_t gameStarted)
{
    const size_t startFrame = size_t(std::upper_bound(frames.begin(), frames.end(), gameStarted) - frames.begin()) - 1;
    int64_t longest = 0;
    for (size_t at = 1; at < startFrame; ++at)
        longest = std::max(longest, frames[at] - frames[at - 1]);
    return longest;
}

void BM_ExecToMainMenu(benchmark::State& state)
{
    const bench::SampleGameFolder program(bench::SampleGameFolder::Logos::AsShipped);
    if (!MakeReturningPlayer(program)) {
        state.SkipWithError("the first run did not reach the main menu");
        return;
    }
    std::map<std::string, double> sums;
    double longestGap = 0;
    long peak = 0;
    int run = 0;
    for (auto _ : state) {
        StartTimes times;
        if (const std::string failure = RunOnce(program, run++, times); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        const auto ms = [](int64_t microseconds) { return double(microseconds) / 1000.0; };
        const int64_t gameStarted = times.marks["game-started"];
        const int64_t menuReady = times.marks["menu-ready"];
        const double total = ms(menuReady - times.exec);
        const double logos = ms(times.loadingStarted - times.frames.front());
        const double rings = ms(gameStarted - times.loadingDone);
        const double menuFade = ms(menuReady - gameStarted);
        sums["firstFrame"] += ms(times.frames.front() - times.exec);
        sums["menuReady"] += total;
        sums["logosWait"] += logos;
        sums["loading"] += ms(times.loadingDone - times.loadingStarted);
        sums["ringsWait"] += rings;
        sums["menuFadeWait"] += menuFade;
        sums["work"] += total - logos - rings - menuFade;
        longestGap = std::max(longestGap, ms(LongestLoadingScreenGap(times.frames, gameStarted)));
        peak = std::max(peak, times.peakKilobytes);
        state.SetIterationTime((total - logos - rings - menuFade) / 1000.0);
    }
    for (const auto& [name, sum] : sums)
        state.counters[name + "_ms"] = sum / double(state.iterations());
    state.counters["loadingScreenLongestGap_ms"] = longestGap;
    state.counters["peakRSS_MB"] = double(peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_ExecToMainMenu)->UseManualTime()->Iterations(bench::RunCount(3))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
