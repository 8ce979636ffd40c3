// One room frame: a full-screen background and 100 sprites of 64 to 256
// pixels (80 plain, 15 scaled, 5 turned; 10 of them additive), drawn through
// a camera that scales the 1024 x 768 logical screen to the window as the game
// board does. Targets on one core: 4 ms per frame at 1024 x 768, 8 ms at
// 1920 x 1080; "present_ms" is the part of a frame spent handing it to the
// window layer. A full-screen pixman OVER blend is timed beside it for the
// ratio, and the surfaces' memory and the peak resident size are reported.
// A still room filters each scaled or turned sprite once; the "moving" runs
// shift every sprite by a fraction of a pixel each frame, so all filtering is
// done again every frame.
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
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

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

void RoomFrame(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const bool moving = state.range(2) != 0;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    IND_Window window;
    IND_Render render;
    if (!IndieLib::Init(1, "") || !window.Init("bench", width, height, 32, false, false) || !render.Init(&window)) {
        state.SkipWithError("no headless window");
        return;
    }

    std::vector<std::unique_ptr<IND_Surface>> surfaces;
    surfaces.push_back(Picture(1024, 768, true));
    const int sizes[] = {64, 96, 128, 192, 256};
    for (int size : sizes)
        surfaces.push_back(Picture(size, size, false));
    size_t surfaceBytes = 0;
    for (const auto& surface : surfaces)
        surfaceBytes += size_t(surface->GetWidth()) * surface->GetHeight() * 4;

    IND_Entity2dManager manager;
    manager.Init(&render);
    std::vector<std::unique_ptr<IND_Entity2d>> sprites;
    auto background = std::make_unique<IND_Entity2d>();
    background->SetSurface(surfaces[0].get());
    manager.Add(0, background.get());
    std::mt19937 random(7);
    for (int i = 0; i < 100; ++i) {
        auto sprite = std::make_unique<IND_Entity2d>();
        sprite->SetSurface(surfaces[1 + i % 5].get());
        sprite->SetPosition(float(random() % 900), float(random() % 650), i);
        if (i >= 80 && i < 95)
            sprite->SetScale(0.6f + (i % 5) * 0.2f, 0.6f + (i % 3) * 0.3f);
        if (i >= 95) {
            sprite->SetHotSpot(0.5f, 0.5f);
            sprite->SetAngleXYZ(0, 0, 17.0f * (i - 94));
        }
        if (i % 10 == 3)
            sprite->SetOverlay(1);
        const char* only = getenv("ONLY");
        bool keep = !only || (only[0]=='p' && i < 80 && i%10!=3) || (only[0]=='s' && i>=80 && i<95) || (only[0]=='r' && i>=95) || (only[0]=='a' && i%10==3);
        if (keep) manager.Add(5, sprite.get());
        sprites.push_back(std::move(sprite));
    }

    const float zoom = std::min(width / 1024.0f, height / 768.0f);
    const int offsetX = int((width - zoom * 1024) * 0.5f);
    const int offsetY = int((height - zoom * 768) * 0.5f);
    IND_Camera2d camera(512, 384);
    camera.SetZoom(zoom);
    float shift = 0.0f;
    // Handing the frame to the window layer is timed apart: on SDL's dummy
    // driver it is a software copy that a real display's texture upload does
    // not cost.
    double presentSeconds = 0.0;
    for (auto _ : state) {
        if (moving) {
            shift = shift > 8.0f ? 0.0f : shift + 0.37f;
            for (size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->SetPosition(float(i * 9 % 900) + shift, float(i * 7 % 650), int(i));
        }
        render.BeginScene();
        render.SetViewPort2d(0, 0, width, height);
        render.ClearViewPort(0, 0, 0);
        render.SetViewPort2d(offsetX, offsetY, int(zoom * 1024), int(zoom * 768));
        render.SetCamera2d(&camera);
        manager.RenderEntities2d(0);
        manager.RenderEntities2d(5);
        const auto presentStart = std::chrono::steady_clock::now();
        render.EndScene();
        presentSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - presentStart).count();
    }
    state.counters["present_ms"] = benchmark::Counter(presentSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["surface_MB"] = double(surfaceBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakResidentKb() / 1024.0;
    manager.End();
    render.End();
    window.End();
    IndieLib::End();
    std::filesystem::remove_all(Scratch());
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
    ->ArgNames({"width", "height", "moving"})
    ->Args({1024, 768, 0})
    ->Args({1920, 1080, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FullScreenOverBlend)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
