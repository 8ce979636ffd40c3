// The sample game played through in the real program, from the first start
// (a new player named in the box over the main menu, the tutorial) through
// chapter one to its ending, by the same scripted mouse and keys as the
// play-through test: the process's peak memory across the whole game, which
// should stay under 150 MB, and how long the play takes to compute.
#include "SampleGame.h"
#include "app/support/ChildGameSetup.h"
#include "app/support/SampleGamePlay.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace sample_play;

void BM_PlayThroughPeakMemory(benchmark::State& state)
{
    long peakKilobytes = 0;
    double frames = 0;
    for (auto _ : state) {
        // A fresh program folder each time: every run is a first start.
        const bench::SampleGameFolder program;
        const std::string report = program.Path() + "play-report.txt";
        const std::string framesFile = program.Note("frames");
        const auto start = std::chrono::steady_clock::now();
        const bench::ChildEnd end = bench::RunGameInChild(program, [&] {
            UseWideDesktopAndManualClock();
            PlayDriver::Options options;
            options.reportFile = report;
            PlayDriver play(Join({FirstStart(L"Mira"), WorkshopTutorial(), WorkshopToAttic(), AtticFirstVisit(),
                                  BelfryFirstVisit(), AtticToTheDisc(), AtticRestAndUp(), BelfryTakeAll(),
                                  Clockwork(), BackToTheWorkshop(), Ending(), {CloseTheWindow()}}),
                            options);
            GameHooks hooks = play.Hooks();
            int drawn = 0;
            const auto afterFrame = hooks.afterFrame;
            hooks.afterFrame = [&](int frame) {
                afterFrame(frame);
                drawn = frame + 1;
            };
            const int code = RunGame(hooks);
            std::ofstream(framesFile) << drawn;
            return code;
        });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!end.exitedCleanly || ReadWholeFile(report) != "done\n") {
            state.SkipWithError(("the play-through failed (" + end.Describe() + "): " + ReadWholeFile(report)).c_str());
            return;
        }
        int drawn = 0;
        std::ifstream(framesFile) >> drawn;
        frames += drawn;
        peakKilobytes = std::max(peakKilobytes, end.peakKilobytes);
        state.SetIterationTime(seconds);
    }
    state.counters["peakRSS_MB"] = double(peakKilobytes) / 1024.0;
    state.counters["frames"] = frames / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_PlayThroughPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
