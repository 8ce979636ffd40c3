// One room frame: a full-screen background and 100 sprites of 64 to 256
// pixels (80 plain, 15 scaled, 5 turned; 10 of them additive), drawn through
// a camera that scales the 1024 x 768 logical screen to the window as the game
// board does. Targets on one core, composing a warm room: 4 ms per frame at
// 1024 x 768, 8 ms at 1920 x 1080; a room's first frame under 30 ms at
// 1920 x 1080.
//
// The time reported is composing alone, as the thread's processor time, so
// that other programs busy on the machine do not count; "present_ms" is the
// part of a frame spent handing it to the window layer (on SDL's dummy driver a software copy
// that a real display's texture upload does not cost). A room is warmed up
// before it is measured; its first frame, which finds nothing filtered yet,
// is the "RoomFirstFrame" case. A full-screen pixman OVER blend is timed
// beside it for the ratio, and the surfaces' memory and the peak resident
// size are reported.
//
// Motion: 0 a still room; 1 a tenth of the sprites move; 2 every sprite
// moves. Moving sprites shift by a fraction of a pixel each frame, so their
// filtering is done again every frame.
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
#include <memory>
#include <random>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kSprites = 100;
// Frames drawn before a room is measured: every still sprite filtered and
// every buffer grown to its size by then.
constexpr int kWarmUpFrames = 30;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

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
        const double start = ThreadSeconds();
        render.BeginScene();
        render.SetViewPort2d(0, 0, screen_.Width(), screen_.Height());
        render.ClearViewPort(0, 0, 0);
        render.SetViewPort2d(offsetX_, offsetY_, int(zoom_ * 1024), int(zoom_ * 768));
        render.SetCamera2d(&camera_);
        manager_.RenderEntities2d(0);
        manager_.RenderEntities2d(5);
        return ThreadSeconds() - start;
    }

    // Presents the frame and returns the seconds it took.
    double Present()
    {
        const double start = ThreadSeconds();
        screen_.Render().EndScene();
        return ThreadSeconds() - start;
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
    for (auto _ : state) {
        state.SetIterationTime(room.Compose());
        presentSeconds += room.Present();
    }
    state.counters["present_ms"] = benchmark::Counter(presentSeconds * 1000.0, benchmark::Counter::kAvgIterations);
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

}  // namespace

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
