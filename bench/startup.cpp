// The whole program on the packed sample game, from the start of its process
// until the main menu is on screen and takes input, for a returning player:
// the per-user folder holds a profile with its saved game (the Workshop), made
// by one run before the measured ones, so the game starts from the saved
// state and no "Your name" box covers the menu. The logos are cut to nothing
// by the settings "AdsShowTime" 0 and a fade speed no frame can outlast.
// Each run is a child process of its own with the real clock.
//
// Reported, in milliseconds: the window (process start to the engine's
// window being open), the TrueType fonts, the loading thread (its work from
// "Loading: Load Resources ..." to "... Ok"), the first frame (the one that
// starts the game: the saved room loaded and drawn, the menu opened), and the
// fixed waits apart: from the loading thread's end to the game start the
// loading screen steers its rings to rest (up to a second, or two when a ring
// misses 0) and fades out (two seconds from 512 at 255 per second), and the
// menu then fades in (a second at "MenuFadeSpeed" 255), after which it is on
// screen and Escape leaves it. "work" is the total without those waits, and
// the benchmark's time. The machine may be busy: "work_cpu" is the same
// work as processor time (the main thread's start-up, the loading thread, the
// game's first frame and the menu's first full frame; not the frames drawn
// during the waits). Peak RSS in MB. Targets: work under 1 s, peak RSS
// under 150 MB.
#include "SampleGame.h"

#include "app/GameMain.h"
#include "core/CIndieLib.h"
#include "core/UserPlayersManager.h"
#include "engine/IND_Input.h"
#include "engine/InputEvent.h"
#include "scene/INDBoard.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>

namespace {

// Milliseconds since midnight UTC, as the log's line prefix tells time.
int64_t WallMilliseconds()
{
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return now % (24 * 3600 * 1000);
}

// Times of one run: wall times in milliseconds of the day, processor times
// in milliseconds of the thread that spent them.
struct StartTimes {
    int64_t processStart = 0;
    int64_t gameStarted = 0;
    int64_t firstFrameDrawn = 0;
    int64_t menuFrameStarted = 0;
    int64_t menuReady = 0;
    double mainStartCpu = 0;
    double loadingCpu = 0;
    double firstFrameCpu = 0;
    double menuFrameCpu = 0;
};

// Runs the game until the main menu is ready, then closes its window.
bool RunOnce(const bench::SampleGameFolder& program, StartTimes& times, long& peakKilobytes)
{
    const std::string timesFile = program.Note("times");
    const bench::ChildEnd end = bench::RunGameInChild(program, [&] {
        StartTimes child;
        child.processStart = WallMilliseconds();
        int64_t frameStart = 0;
        double frameCpu = 0;
        bool started = false;
        GameHooks hooks;
        hooks.duringLoading = [&](const std::atomic<bool>&) { child.loadingCpu = bench::ThreadCpuMilliseconds(); };
        hooks.beforeInput = [&](int frame) {
            frameStart = WallMilliseconds();
            frameCpu = bench::ThreadCpuMilliseconds();
            if (frame == 0)
                child.mainStartCpu = frameCpu;
            started = INDBoard::Instance()->IsGameStarted();
        };
        hooks.afterFrame = [&](int) {
            if (!started && INDBoard::Instance()->IsGameStarted()) {
                // The game started in this frame, which has now been drawn.
                child.gameStarted = frameStart;
                child.firstFrameDrawn = WallMilliseconds();
                child.firstFrameCpu = bench::ThreadCpuMilliseconds() - frameCpu;
            } else if (started && !child.menuReady && bench::MainMenuReady()) {
                child.menuFrameStarted = frameStart;
                child.menuReady = WallMilliseconds();
                child.menuFrameCpu = bench::ThreadCpuMilliseconds() - frameCpu;
                CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
            }
        };
        const int code = RunGame(hooks);
        std::ofstream(timesFile) << child.processStart << " " << child.gameStarted << " " << child.firstFrameDrawn
                                 << " " << child.menuFrameStarted << " " << child.menuReady << " "
                                 << child.mainStartCpu << " " << child.loadingCpu << " " << child.firstFrameCpu << " "
                                 << child.menuFrameCpu;
        return code;
    });
    peakKilobytes = end.peakKilobytes;
    std::ifstream(timesFile) >> times.processStart >> times.gameStarted >> times.firstFrameDrawn >>
        times.menuFrameStarted >> times.menuReady >> times.mainStartCpu >> times.loadingCpu >> times.firstFrameCpu >>
        times.menuFrameCpu;
    return end.exitedCleanly && times.menuReady > 0;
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

void BM_StartToMainMenu(benchmark::State& state)
{
    const bench::SampleGameFolder program;
    if (!MakeReturningPlayer(program)) {
        state.SkipWithError("the first run did not reach the main menu");
        return;
    }
    std::map<std::string, double> sums;
    long peak = 0;
    for (auto _ : state) {
        StartTimes times;
        long kilobytes = 0;
        if (!RunOnce(program, times, kilobytes)) {
            state.SkipWithError("the game did not reach its main menu");
            return;
        }
        std::map<std::string, int64_t> log = program.LogTimes();
        const double total = double(times.menuReady - times.processStart);
        const double loadingScreenWaits = double(times.gameStarted - log["Loading: Load Resources Ok"]);
        const double menuFade = double(times.menuFrameStarted - times.firstFrameDrawn);
        sums["window"] += double(log["Loading: Indie init Ok"] - times.processStart);
        sums["fonts"] += double(log["Loading: TTF Fonts Ok"] - log["Loading: TTF Fonts..."]);
        sums["loadingThread"] += double(log["Loading: Load Resources Ok"] - log["Loading: Load Resources ..."]);
        sums["firstFrame"] += double(times.firstFrameDrawn - times.gameStarted);
        sums["loadingScreenWaits"] += loadingScreenWaits;
        sums["menuFadeWait"] += menuFade;
        sums["total"] += total;
        sums["work"] += total - loadingScreenWaits - menuFade;
        sums["work_cpu"] += times.mainStartCpu + times.loadingCpu + times.firstFrameCpu + times.menuFrameCpu;
        peak = std::max(peak, kilobytes);
        state.SetIterationTime((total - loadingScreenWaits - menuFade) / 1000.0);
    }
    for (const auto& [name, sum] : sums)
        state.counters[name + "_ms"] = sum / double(state.iterations());
    state.counters["peakRSS_MB"] = double(peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
