// The whole program on the packed sample game, from the start of its process
// to the end of the first frame after loading (the frame the game starts
// in), with the logos cut to nothing by the settings "AdsShowTime" 0 and a
// fade speed no frame can outlast. Each run is a child process of its own
// (forked, so every process-wide object starts fresh) with the real clock.
//
// Reported, in milliseconds: the window (process start to the engine's
// window being open), the TrueType fonts, the loading thread (its work from
// "Loading: Load Resources ..." to "... Ok"), the first frame, and the
// loading screen's fixed waits apart: from the loading thread's end to the
// game start the screen steers its rings to rest (up to a second, or two
// when a ring misses 0) and fades out (two seconds from 512 at 255 per
// second). "work" is the total without those waits. Peak RSS in MB.
// Targets: work under 1 s, peak RSS under 150 MB.
#include "app/GameMain.h"
#include "core/CIndieLib.h"
#include "engine/IND_Input.h"
#include "engine/InputEvent.h"
#include "os/ProgramFolder.h"
#include "scene/INDBoard.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Milliseconds since midnight UTC, as the log's line prefix tells time.
int64_t WallMilliseconds()
{
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return now % (24 * 3600 * 1000);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program folder with the sample game packed anew with zero logo times,
// beside it only what the game reads as loose files.
class ProgramFolder {
public:
    ProgramFolder()
    {
        char pattern[] = "/tmp/ostrel-bench-XXXXXX";
        folder_ = std::string(mkdtemp(pattern)) + "/";
        const fs::path built = fs::path(OSTREL_BINARY_DIR) / "resources";
        const fs::path staging = fs::path(folder_) / "staging";
        fs::create_directories(staging);
        fs::copy(built, staging / "resources", fs::copy_options::recursive);
        fs::remove(staging / "resources" / "resources.pak");
        std::string settings = ReadFile(staging / "resources" / "Setting.xml");
        settings.replace(settings.find("<InitVars>"), 10,
                         "<InitVars>\n\t\t<var varID=\"AdsShowTime\" varVal=\"0\"/>"
                         "<var varID=\"AdsFadeSpeed\" varVal=\"1000000000\"/>");
        std::ofstream(staging / "resources" / "Setting.xml", std::ios::binary) << settings;
        const fs::path target = fs::path(folder_) / "resources";
        fs::create_directories(target);
        const std::string pack = std::string(OSTREL_PAKPACK) + " '" + (target / "resources.pak").string() + "' '" +
                                 staging.string() + "' resources --exclude resources/url.txt --exclude '*_phys*'";
        if (std::system(pack.c_str()) != 0)
            std::abort();
        fs::copy(staging / "resources" / "url.txt", target);
        for (const auto& item : fs::recursive_directory_iterator(staging / "resources"))
            if (item.is_regular_file() && item.path().filename().string().find("_phys") != std::string::npos) {
                const fs::path copy = target / fs::relative(item.path(), staging / "resources");
                fs::create_directories(copy.parent_path());
                fs::copy(item.path(), copy);
            }
        fs::remove_all(staging);
    }
    ~ProgramFolder() { fs::remove_all(folder_); }

    const std::string& Path() const { return folder_; }

private:
    std::string folder_;
};

struct StartTimes {
    int64_t processStart = 0;
    int64_t gameStarted = 0;
    int64_t firstFrameDrawn = 0;
};

// Runs the game in a child until the end of its first frame after loading;
// the child's times and its peak RSS in kilobytes.
bool RunOnce(const ProgramFolder& program, StartTimes& times, long& peakKilobytes)
{
    const fs::path timesFile = program.Path() + "times";
    const pid_t child = fork();
    if (child == 0) {
        const int64_t start = WallMilliseconds();
        setenv("XDG_DATA_HOME", (program.Path() + "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", program.Path().c_str(), 1);
        os::SetProgramFolder(program.Path());
        int64_t frameStart = 0, started = 0, drawn = 0;
        GameHooks hooks;
        hooks.beforeInput = [&](int) { frameStart = WallMilliseconds(); };
        hooks.afterFrame = [&](int) {
            if (drawn || !INDBoard::Instance()->IsGameStarted())
                return;
            // The game started in this frame, which has now been drawn.
            started = frameStart;
            drawn = WallMilliseconds();
            CIndieLib::Instance()->Input->Inject({InputEvent::Type::Close});
        };
        const int code = RunGame(hooks);
        std::ofstream(timesFile) << start << " " << started << " " << drawn;
        std::_Exit(code);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    peakKilobytes = usage.ru_maxrss;
    std::ifstream(timesFile) >> times.processStart >> times.gameStarted >> times.firstFrameDrawn;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && times.firstFrameDrawn > 0;
}

// The time of the first log line with each text, in milliseconds of the day.
std::map<std::string, int64_t> LogTimes(const ProgramFolder& program)
{
    std::map<std::string, int64_t> times;
    std::ifstream log(program.Path() + "data/Harrowmint/Ostrel - Amberdisc/sysdebug.log");
    for (std::string line; std::getline(log, line);) {
        int hours, minutes, seconds, millis;
        const size_t textStart = line.find("] ");
        if (textStart == std::string::npos ||
            std::sscanf(line.c_str(), "[%d:%d:%d:%d", &hours, &minutes, &seconds, &millis) != 4)
            continue;
        times.emplace(line.substr(textStart + 2), ((hours * 60 + minutes) * 60 + seconds) * 1000 + millis);
    }
    return times;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ProgramFolder program;
    std::map<std::string, double> sums;
    long peak = 0;
    for (auto _ : state) {
        StartTimes times;
        long kilobytes = 0;
        if (!RunOnce(program, times, kilobytes)) {
            state.SkipWithError("the game did not reach its first frame");
            return;
        }
        std::map<std::string, int64_t> log = LogTimes(program);
        const double total = double(times.firstFrameDrawn - times.processStart);
        const double fixedWaits = double(times.gameStarted - log["Loading: Load Resources Ok"]);
        sums["window"] += double(log["Loading: Indie init Ok"] - times.processStart);
        sums["fonts"] += double(log["Loading: TTF Fonts Ok"] - log["Loading: TTF Fonts..."]);
        sums["loadingThread"] += double(log["Loading: Load Resources Ok"] - log["Loading: Load Resources ..."]);
        sums["firstFrame"] += double(times.firstFrameDrawn - times.gameStarted);
        sums["fixedWaits"] += fixedWaits;
        sums["total"] += total;
        sums["work"] += total - fixedWaits;
        peak = std::max(peak, kilobytes);
        state.SetIterationTime((total - fixedWaits) / 1000.0);
    }
    for (const auto& [name, sum] : sums)
        state.counters[name + "_ms"] = sum / double(state.iterations());
    state.counters["peakRSS_MB"] = double(peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
