// Text and particles per frame at 1024 x 768. Targets on one core: a
// 200-glyph paragraph laid out, drawn into its picture and the picture drawn
// on the frame in under 1 ms with a warm glyph cache; 2,000 live particles,
// all on the screen, stepped and drawn in under 2 ms.
#include "engine/EngineClock.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string Scratch()
{
    const auto folder = std::filesystem::temp_directory_path() / ("ostrel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// A window and renderer on SDL's dummy driver for the length of a benchmark.
struct Screen {
    IND_Window window;
    IND_Render render;
    Screen()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!IndieLib::Init(1, "") || !window.Init("bench", 1024, 768, 32, false, false) || !render.Init(&window))
            std::abort();
    }
    ~Screen()
    {
        render.End();
        window.End();
        IndieLib::End();
    }
};

void ParagraphWithWarmCache(benchmark::State& state)
{
    Screen screen;
    IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
    if (!fonts->Init(&screen.render, nullptr, nullptr) ||
        !fonts->AddFont("Text", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18, false, false))
        std::abort();
    // 200 glyphs of a wrapped, centred paragraph.
    std::wstring paragraph;
    const std::wstring words = L"The amber disc glows faintly beside the lantern while dust drifts in the attic. ";
    while (paragraph.size() < 200)
        paragraph += words;
    paragraph.resize(200);
    IND_Entity2d sprite;
    sprite.SetPosition(200, 300, 0);
    for (auto _ : state) {
        IND_TextPicture picture = fonts->XDrawTextEx("Text", paragraph, 600, 160, 256 + 2 + 16, 0, 0, 255, 255,
                                                     false, false, 0.0f, 255, false, false, nullptr, 0, false, 0, 0,
                                                     0, 0);
        sprite.SetSurface(picture.surface);
        screen.render.DrawEntity(sprite);
        fonts->DeleteSurface(picture.surface);
    }
    fonts->End();
}
BENCHMARK(ParagraphWithWarmCache)->Unit(benchmark::kMillisecond);

void TwoThousandParticles(benchmark::State& state)
{
    Screen screen;
    const std::string folder = Scratch();
    RgbaImage spark{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &spark.pixels[(size_t(y) * 16 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::max(0.0, 255.0 * (1.0 - std::hypot(x - 7.5, y - 7.5) / 8.0)));
        }
    if (!WritePng(folder + "spark.png", spark))
        std::abort();
    // Every particle lives far longer than the run: 2,000 stay alive. Slow
    // sparks started within 250 pixels of the centre are still on the 1024 x
    // 768 screen after kBurstFrames frames (250 + 35 px/s x 2.9 s < 384), when
    // a fresh burst replaces them.
    std::ofstream(folder + "many.xml")
        << R"(<particles><emitter texture="spark.png" burst="2000" max="2000" rate="0" life="10000000"
              speed="20" speedSpread="15" radius="250" sizeStart="12" sizeEnd="4" colorStart="FFF0C0"
              colorEnd="FF8020" alphaStart="255" alphaEnd="0" additive="1"/></particles>)";
    if (!IND_Particle::InitClass(&screen.window, &screen.render, false))
        std::abort();
    EngineClock::UseManual(0);
    IND_Particle particle;
    if (!particle.Load(folder + "many.xml"))
        std::abort();
    IND_Particle::LoadTextures();
    IND_Entity2d sprite;
    sprite.SetParticle(&particle);
    sprite.SetPosition(512, 384, 0);
    constexpr int kBurstFrames = 180;
    auto burst = [&] {
        particle.Stop(0);
        particle.Update();
        particle.Start(0);
        EngineClock::Advance(16);
        particle.Update();
        if (particle.GetNumParticles() != 2000)
            std::abort();
    };
    burst();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kBurstFrames) {
            state.PauseTiming();
            burst();
            frames = 0;
            state.ResumeTiming();
        }
        EngineClock::Advance(16);
        screen.render.DrawEntity(sprite);
    }
    int onScreen = 0;
    for (const Particle& p : particle.GetEmitters()[0].GetParticles())
        onScreen += p.x >= 0 && p.x < 1024 && p.y >= 0 && p.y < 768;
    state.counters["particles"] = particle.GetNumParticles();
    state.counters["on_screen"] = onScreen;
    EngineClock::UseReal();
    IND_Particle::EndClass();
}
BENCHMARK(TwoThousandParticles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
