// One room frame: a full-screen background and 100 sprites of 64 to 256
// pixels (80 plain, 15 scaled, 5 turned; 10 of them additive), drawn through
// a camera that scales the 1024 x 768 logical screen to the window as the game
// board does. Targets on one core, composing a warm room: 4 ms per frame at
// 1024 x 768, 8 ms at 1920 x 1080; a room's first frame under 30 ms at
// 1920 x 1080.
//
// The time reported is composing alone (recording the frame's drawing and
// composing the areas that changed since the last frame), as the thread's
// processor time, so that other programs busy on the machine do not count;
// "present_ms" is the part of a frame spent handing it to the window layer
// (on SDL's dummy driver, which shows nothing: the real present is measured
// by bench_realwindow), "compose_present_ms" the two together. A room is warmed up
// before it is measured; its first frame, which finds nothing filtered yet,
// is the "RoomFirstFrame" case. A full-screen pixman OVER blend is timed
// beside it for the ratio, and the surfaces' memory and the peak resident
// size are reported.
//
// Motion: 0 a still room; 1 a tenth of the sprites move; 2 every sprite
// moves. Moving sprites shift by a fraction of a pixel each frame, so their
// filtering is done again every frame.
//
// The sample game itself, through the whole program (RoomTour.h walks it at
// each window size): "SampleGameBusiestRoom" is a frame of the costliest of
// its rooms (Workshop, Attic, Belfry, Clockwork) with its animations,
// particles and physics running and the search bar and cursor on top: the
// input, the board's update and its render, as processor time without the
// present. Each room's median is reported ("<room>_ms") and, as
// "<room>_fills", over full-window OVER fills timed between its frames; the
// room costliest by that yardstick is named in the label and timed (the
// mean of its frames); "wall_ms" is its whole frames' wall time, present
// included. Targets those of a room frame above. "SampleGameRoomChange" is each room change of the walk,
// fade excluded (each one's processor and wall time reported); target under
// 150 ms.
#include "RoomTour.h"
#include "SampleGame.h"

#include "engine/FrameCapture.h"
#include "engine/IND_Camera2d.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

constexpr int kSprites = 100;
// Frames drawn before a room is measured: every still sprite filtered and
// every buffer grown to its size by then.
constexpr int kWarmUpFrames = 30;

std::string Scratch()
{
    const auto folder = std::filesystem::temp_directory_path() / ("ostrel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

std::unique_ptr<IND_Surface> Picture(int width, int height, bool opaque)
{
    RgbaImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * width + x) * 4];
            const double distance = std::hypot(x - width / 2.0, y - height / 2.0) / (width / 2.0);
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t(128 + x % 64);
            p[3] = opaque ? 255 : uint8_t(std::clamp(int((1.0 - distance) * 400.0), 0, 255));
        }
    }
    const std::string path = Scratch() + std::to_string(width) + "x" + std::to_string(height) + ".png";
    auto surface = std::make_unique<IND_Surface>();
    IND_SurfaceManager manager;
    if (!WritePng(path, image) || !manager.Add(surface.get(), path, IND_ALPHA, IND_32))
        std::abort();
    return surface;
}

long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// A headless window of the given size and the room's pictures.
class Screen {
public:
    Screen(int width, int height) : width_(width), height_(height)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ok_ = IndieLib::Init(1, "") && window_.Init("bench", width, height, 32, false, false) &&
              render_.Init(&window_);
        if (!ok_)
            return;
        surfaces_.push_back(Picture(1024, 768, true));
        for (int size : {64, 96, 128, 192, 256})
            surfaces_.push_back(Picture(size, size, false));
    }
    ~Screen()
    {
        render_.End();
        window_.End();
        IndieLib::End();
        std::filesystem::remove_all(Scratch());
    }

    bool Ok() const { return ok_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    IND_Render& Render() { return render_; }
    IND_Surface* Background() const { return surfaces_[0].get(); }
    IND_Surface* SpritePicture(int i) const { return surfaces_[1 + i % 5].get(); }
    size_t SurfaceBytes() const
    {
        size_t bytes = 0;
        for (const auto& surface : surfaces_)
            bytes += size_t(surface->GetWidth()) * surface->GetHeight() * 4;
        return bytes;
    }

private:
    int width_, height_;
    bool ok_ = false;
    IND_Window window_;
    IND_Render render_;
    std::vector<std::unique_ptr<IND_Surface>> surfaces_;
};

// The room's sprites, entered afresh: nothing filtered yet.
class Room {
public:
    Room(Screen& screen, int motion) : screen_(screen), motion_(motion), camera_(512, 384)
    {
        manager_.Init(&screen.Render());
        background_.SetSurface(screen.Background());
        manager_.Add(0, &background_);
        std::mt19937 random(7);
        for (int i = 0; i < kSprites; ++i) {
            IND_Entity2d& sprite = sprites_[i];
            sprite.SetSurface(screen.SpritePicture(i));
            sprite.SetPosition(float(random() % 900), float(random() % 650), i);
            if (i >= 80 && i < 95)
                sprite.SetScale(0.6f + (i % 5) * 0.2f, 0.6f + (i % 3) * 0.3f);
            if (i >= 95) {
                sprite.SetHotSpot(0.5f, 0.5f);
                sprite.SetAngleXYZ(0, 0, 17.0f * (i - 94));
            }
            if (i % 10 == 3)
                sprite.SetOverlay(1);
            manager_.Add(5, &sprite);
        }
        zoom_ = std::min(screen.Width() / 1024.0f, screen.Height() / 768.0f);
        offsetX_ = int((screen.Width() - zoom_ * 1024) * 0.5f);
        offsetY_ = int((screen.Height() - zoom_ * 768) * 0.5f);
        camera_.SetZoom(zoom_);
    }
    ~Room() { manager_.End(); }

    // Moves what moves, composes the frame and returns the seconds spent composing.
    double Compose()
    {
        if (motion_ != 0) {
            shift_ = shift_ > 8.0f ? 0.0f : shift_ + 0.37f;
            // Every sprite, or every tenth one: eight plain, one scaled, one turned.
            for (int i = motion_ == 2 ? 0 : 9; i < kSprites; i += motion_ == 2 ? 1 : 10)
                sprites_[i].SetPosition(float(i * 9 % 900) + shift_, float(i * 7 % 650), i);
        }
        IND_Render& render = screen_.Render();
        const double start = bench::ThreadCpuMilliseconds() / 1000.0;
        render.BeginScene();
        render.SetViewPort2d(0, 0, screen_.Width(), screen_.Height());
        render.ClearViewPort(0, 0, 0);
        render.SetViewPort2d(offsetX_, offsetY_, int(zoom_ * 1024), int(zoom_ * 768));
        render.SetCamera2d(&camera_);
        manager_.RenderEntities2d(0);
        manager_.RenderEntities2d(5);
        render.ComposeFrame();
        return bench::ThreadCpuMilliseconds() / 1000.0 - start;
    }

    // Presents the frame and returns the seconds it took.
    double Present()
    {
        const double start = bench::ThreadCpuMilliseconds() / 1000.0;
        screen_.Render().EndScene();
        return bench::ThreadCpuMilliseconds() / 1000.0 - start;
    }

private:
    Screen& screen_;
    int motion_;
    float shift_ = 0.0f;
    float zoom_ = 1.0f;
    int offsetX_ = 0, offsetY_ = 0;
    IND_Camera2d camera_;
    IND_Entity2dManager manager_;
    IND_Entity2d background_;
    IND_Entity2d sprites_[kSprites];
};

void RoomFrame(benchmark::State& state)
{
    Screen screen(int(state.range(0)), int(state.range(1)));
    if (!screen.Ok()) {
        state.SkipWithError("no headless window");
        return;
    }
    Room room(screen, int(state.range(2)));
    // The first frame of a fresh process, apart from the warm frames.
    const double firstSeconds = room.Compose();
    room.Present();
    for (int i = 1; i < kWarmUpFrames; ++i) {
        room.Compose();
        room.Present();
    }
    double presentSeconds = 0.0;
    double composeSeconds = 0.0;
    for (auto _ : state) {
        const double compose = room.Compose();
        state.SetIterationTime(compose);
        composeSeconds += compose;
        presentSeconds += room.Present();
    }
    state.counters["present_ms"] = benchmark::Counter(presentSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["compose_present_ms"] = benchmark::Counter((composeSeconds + presentSeconds) * 1000.0,
                                                              benchmark::Counter::kAvgIterations);
    state.counters["first_frame_ms"] = firstSeconds * 1000.0;
    state.counters["surface_MB"] = double(screen.SurfaceBytes()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakResidentKb() / 1024.0;
}

// Entering a still room: the first frame alone, each iteration a fresh room.
void RoomFirstFrame(benchmark::State& state)
{
    Screen screen(int(state.range(0)), int(state.range(1)));
    if (!screen.Ok()) {
        state.SkipWithError("no headless window");
        return;
    }
    double nextSeconds = 0.0;
    for (auto _ : state) {
        // The window showed something else before: the room is composed whole.
        state.PauseTiming();
        screen.Render().BeginScene();
        screen.Render().ClearViewPort(0, 0, 0);
        screen.Render().EndScene();
        state.ResumeTiming();
        Room room(screen, 0);
        state.SetIterationTime(room.Compose());
        room.Present();
        // The frames right after the first spread the room's filtering into its kept pictures.
        state.PauseTiming();
        for (int i = 0; i < 5; ++i) {
            nextSeconds += room.Compose();
            room.Present();
        }
        state.ResumeTiming();
    }
    state.counters["next_5_ms"] = benchmark::Counter(nextSeconds * 1000.0 / 5.0, benchmark::Counter::kAvgIterations);
}

void FullScreenOverBlend(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    std::vector<uint32_t> source(size_t(width) * height, 0x80604020);
    std::vector<uint32_t> target(size_t(width) * height, 0xFF000000);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, source.data(), width * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, target.data(), width * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
        benchmark::DoNotOptimize(target.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

// The walk at one window size, made once per run of this program; none
// (and the state skipped with the reason) when it failed.
const bench::TourResult* SampleGameTour(benchmark::State& state)
{
    static std::unique_ptr<bench::SampleGameFolder> program;
    static std::map<int, std::pair<bench::TourResult, std::string>> tours;
    const int width = int(state.range(0));
    if (!program)
        program = std::make_unique<bench::SampleGameFolder>();
    if (!tours.count(width)) {
        auto& [result, error] = tours[width];
        error = bench::RoomTour::Run(*program, width != 1024, result);
        if (error.empty() && result.width != width)
            error = "the window is " + std::to_string(result.width) + " pixels wide";
    }
    const auto& [result, error] = tours[width];
    if (!error.empty()) {
        state.SkipWithError(("the walk through the sample game failed: " + error).c_str());
        return nullptr;
    }
    return &result;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void SampleGameBusiestRoom(benchmark::State& state)
{
    const bench::TourResult* tour = SampleGameTour(state);
    if (!tour)
        return;
    // Each room's median frame without its median present (a busy machine's
    // stray slow frames left aside), and that over the median of the fills
    // timed between its frames: the rooms were measured one after the
    // other, each under its own share of the machine's load, and this ratio
    // decides which room costs most.
    const bench::TourResult::Room* busiest = nullptr;
    double busiestRatio = -1, busiestPresent = 0;
    bool searchBarShown = true;
    for (const bench::TourResult::Room& room : tour->rooms) {
        std::vector<double> costs;
        for (const bench::TourResult::Frame& frame : room.frames)
            costs.push_back(frame.cpuMs);
        const double present = Median(room.presentCpuMs);
        const double cost = Median(costs) - present;
        const double ratio = cost / Median(room.fillCpuMs);
        state.counters[room.name + "_ms"] = cost;
        state.counters[room.name + "_fills"] = ratio;
        searchBarShown = searchBarShown && room.searchBarShown;
        if (ratio > busiestRatio) {
            busiestRatio = ratio;
            busiestPresent = present;
            busiest = &room;
        }
    }
    double wallMs = 0;
    size_t next = 0;
    for (auto _ : state) {
        const bench::TourResult::Frame& frame = busiest->frames[next++ % busiest->frames.size()];
        state.SetIterationTime(std::max(frame.cpuMs - busiestPresent, 0.0) / 1000.0);
        wallMs += frame.wallMs;
    }
    state.SetLabel(busiest->name);
    state.counters["wall_ms"] = wallMs / double(state.iterations());
    state.counters["present_ms"] = busiestPresent;
    state.counters["search_bar"] = searchBarShown ? 1 : 0;
    state.counters["peak_rss_MB"] = double(tour->peakKilobytes) / 1024.0;
}

void SampleGameRoomChange(benchmark::State& state)
{
    const bench::TourResult* tour = SampleGameTour(state);
    if (!tour)
        return;
    double worst = 0, fadeFrames = 0;
    for (const bench::TourResult::Change& change : tour->changes) {
        state.counters["to_" + change.room + "_ms"] = change.cost.cpuMs;
        state.counters["to_" + change.room + "_wall_ms"] = change.cost.wallMs;
        worst = std::max(worst, change.cost.cpuMs);
        fadeFrames += change.fadeFrames;
    }
    size_t next = 0;
    for (auto _ : state)
        state.SetIterationTime(tour->changes[next++ % tour->changes.size()].cost.cpuMs / 1000.0);
    state.counters["worst_ms"] = worst;
    state.counters["fade_frames"] = fadeFrames / double(tour->changes.size());
}

}  // namespace

// The sample game first: its children are forked from a process that has not
// started the engine yet.
BENCHMARK(SampleGameBusiestRoom)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Iterations(bench::RoomTour::MeasuredFrames())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SampleGameRoomChange)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Iterations(bench::RoomTour::kLegCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(RoomFrame)
    ->ArgNames({"width", "height", "motion"})
    ->ArgsProduct({{1024}, {768}, {0, 1, 2}})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RoomFirstFrame)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullScreenOverBlend)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
