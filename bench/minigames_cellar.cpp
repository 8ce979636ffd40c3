// The Cellar's three games on their sample maps, at 1024 x 768 and
// 1920 x 1080: "Open" is a game's opening (reset, map, pieces, password row
// or first symbol), target under 60 ms; "Frame" one frame of play and the
// composing of the game's layer through the camera that scales the logical
// screen, with things moving: the laptop with its four reels full and its
// hook going up and down, the labyrinth's stone dragged along a row, the
// drawing's brush stroking; targets 4 ms at 1024 x 768 and 8 ms at
// 1920 x 1080. Times are the thread's processor time; "fill_ratio" is a
// frame over a full-window pixman OVER fill timed in the same run.
#include "FullWindowFill.h"
#include "QuickRun.h"
#include "ThreadClock.h"

#include "core/CIndieLib.h"
#include "core/SharedResources.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Camera2d.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"
#include "minigames/DrawingPlay.h"
#include "minigames/LabyrinthPlay.h"
#include "minigames/LaptopPlay.h"
#include "os/ProgramFolder.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "support/EngineManagers.h"
#include "toolkit/GUIManager.h"
#include "ui/PickNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kLayer = 40;
constexpr int kFrameMs = 16;

// The frame the games sit in, reduced to what their play asks.
class BenchFrame : public ostrel::MiniGamePlayHost {
public:
    BenchFrame(const IND_Entity2dManager& sprites, const LMap& room) : sprites_(sprites), room_(room)
    {
        cursor.SetCollisionArea("cursorPlay", 0, 0, 1, 1);
    }
    bool IsGameCompleted() const override { return false; }
    void CompleteGame() override {}
    void RunError() override {}
    LMapNode* Pick(const LMap& map, int x, int y) const override
    {
        return ostrel::PickNode(map, x, y, cursor, sprites_);
    }
    const IND_Entity2d* PlayCursor() const override { return &cursor; }
    const LMap* RoomMap() const override { return &room_; }
    int Layer() const override { return kLayer; }
    void PutMouse(float, float) override {}
    void Sound(const std::string&, bool) override {}
    bool DeveloperToggle() const override { return false; }

    IND_Entity2d cursor;

private:
    const IND_Entity2dManager& sprites_;
    const LMap& room_;
};

// The engine on SDL's dummy driver at the window size, the sample game's
// resources, and the Cellar's room map for the games' particles.
class Cellar {
public:
    Cellar(int width, int height)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EngineClock::UseManual(1000);
        os::SetProgramFolder(std::string(OSTREL_SOURCE_DIR) + "/");
        if (!IndieLib::Init(1, "") || !window_.Init("bench", width, height, 32, false, false) ||
            !render_.Init(&window_) || !input_.Init(&render_))
            std::abort();
        managers_.Start(window_, render_);
        CIndieLib::Instance()->Input = &input_;
        resources_ = std::make_unique<SharedResources>(std::string(OSTREL_SOURCE_DIR) + "/resources/");
        IND_TTF_FontManager::Instance()->Init(&render_, &managers_.images, &managers_.surfaces);
        settings_.SetText("MGDrawingSymbol", "FireSymbol");
        settings_.SetVal("MGLaptopTargetCount", 4);
        services_ = std::make_unique<WindowServices>(WindowServices{
            SceneServices{*CIndieLib::Instance(), *resources_, *TextMap::Instance(), *IND_TTF_FontManager::Instance()},
            *GUIManager::Instance(), sound_, settings_, widgets_});
        room_ = std::make_unique<LMap>(services_->scene);
        room_->Load("resources\\maps\\rooms\\Cellar.xml");
        frame_ = std::make_unique<BenchFrame>(managers_.sprites, *room_);
        zoom_ = std::min(width / 1024.0f, height / 768.0f);
        offsetX_ = int((width - zoom_ * 1024) * 0.5f);
        offsetY_ = int((height - zoom_ * 768) * 0.5f);
        camera_.SetZoom(zoom_);
        width_ = width;
        height_ = height;
    }
    ~Cellar()
    {
        frame_.reset();
        room_.reset();
        resources_.reset();
        IND_TTF_FontManager::Instance()->End();
        EngineManagers::Withdraw();
        CIndieLib::Instance()->Input = nullptr;
        input_.End();
        managers_.sprites.End();
        render_.End();
        window_.End();
        IndieLib::End();
    }

    ostrel::MiniGamePlaySetup Setup() { return {*services_, *frame_}; }

    // The mouse, the clock a frame on, the game's update; then its layer
    // composed. Returns the processor milliseconds of it all.
    double Frame(int mouseX, int mouseY, const std::function<void(int, int)>& update)
    {
        input_.Inject({InputEvent::Type::MouseMove, 0, mouseX, mouseY});
        EngineClock::Advance(kFrameMs);
        const double start = bench::ThreadCpuMilliseconds();
        input_.Update();
        frame_->cursor.SetPosition(float(mouseX), float(mouseY), 0);
        render_.BeginScene();
        update(mouseX, mouseY);
        render_.SetViewPort2d(0, 0, width_, height_);
        render_.ClearViewPort(0, 0, 0);
        render_.SetViewPort2d(offsetX_, offsetY_, int(zoom_ * 1024), int(zoom_ * 768));
        render_.SetCamera2d(&camera_);
        managers_.sprites.RenderEntities2d(kLayer);
        const double spent = bench::ThreadCpuMilliseconds() - start;
        render_.EndScene();
        return spent;
    }
    void Press(int button, bool down)
    {
        input_.Inject({down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp, button});
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    IND_Window window_;
    IND_Render render_;
    IND_Input input_;
    EngineManagers managers_;
    std::unique_ptr<SharedResources> resources_;
    SoundManager sound_;
    VarDatabase settings_;
    TimerManager timers_;
    WidgetManager widgets_{&timers_};
    std::unique_ptr<WindowServices> services_;
    std::unique_ptr<LMap> room_;
    std::unique_ptr<BenchFrame> frame_;
    IND_Camera2d camera_;
    float zoom_ = 1.0f;
    int offsetX_ = 0, offsetY_ = 0, width_ = 0, height_ = 0;
};

template <class Play>
void Open(benchmark::State& state, const char* map, const std::function<void(Play&)>& show)
{
    Cellar cellar(int(state.range(0)), int(state.range(1)));
    Play play(cellar.Setup());
    for (auto _ : state) {
        const double start = bench::ThreadCpuMilliseconds();
        play.Reset();
        play.Load(map);
        show(play);
        state.SetIterationTime((bench::ThreadCpuMilliseconds() - start) / 1000.0);
    }
}

void ReportFrames(benchmark::State& state, const Cellar& cellar, double total, int frames)
{
    const double each = total / frames;
    state.counters["frame_ms"] = each;
    state.counters["fill_ratio"] = each / bench::FillMilliseconds(cellar.Width(), cellar.Height(), bench::ThreadCpuMilliseconds);
}

void LaptopOpen(benchmark::State& state)
{
    Open<ostrel::LaptopPlay>(state, "resources\\maps\\games\\2-Laptop-mini.xml",
                             [](ostrel::LaptopPlay& play) { play.Show(); });
}

void LaptopFrame(benchmark::State& state)
{
    Cellar cellar(int(state.range(0)), int(state.range(1)));
    ostrel::LaptopPlay play(cellar.Setup());
    play.Load("resources\\maps\\games\\2-Laptop-mini.xml");
    play.Show();
    play.Fade(255);
    const auto update = [&play](int x, int y) { play.Update(x, y); };
    // Ten seconds of play fill the four reels.
    for (int k = 0; k < 625; ++k)
        cellar.Frame(512, 300, update);
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        // The hook goes down and up all the while.
        if (!play.IsDropping() && !play.IsRising())
            cellar.Press(IND_MBUTTON_LEFT, true);
        const double spent = cellar.Frame(400 + frames % 200, 300, update);
        cellar.Press(IND_MBUTTON_LEFT, false);
        state.SetIterationTime(spent / 1000.0);
        total += spent;
        ++frames;
    }
    std::size_t items = 0;
    for (const auto& reel : play.Reels())
        items += reel.items.size();
    state.counters["items"] = double(items);
    ReportFrames(state, cellar, total, frames);
}

void LabyrinthOpen(benchmark::State& state)
{
    Open<ostrel::LabyrinthPlay>(state, "resources\\maps\\games\\16-Wall-labirint-mini.xml",
                                [](ostrel::LabyrinthPlay&) {});
}

void LabyrinthFrame(benchmark::State& state)
{
    Cellar cellar(int(state.range(0)), int(state.range(1)));
    ostrel::LabyrinthPlay play(cellar.Setup());
    play.Load("resources\\maps\\games\\16-Wall-labirint-mini.xml");
    play.Fade(255);
    const auto update = [&play](int x, int y) { play.Update(x, y); };
    cellar.Frame(200, 200, update);
    cellar.Press(IND_MBUTTON_LEFT, true);
    cellar.Frame(200, 200, update);
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        // Along the first row and back, without turning a corner.
        const int x = (frames / 120) % 2 == 0 ? 824 : 220;
        const double spent = cellar.Frame(x, 200, update);
        state.SetIterationTime(spent / 1000.0);
        total += spent;
        ++frames;
    }
    ReportFrames(state, cellar, total, frames);
}

void DrawingOpen(benchmark::State& state)
{
    Open<ostrel::DrawingPlay>(state, "resources\\maps\\games\\17-Fire-mini.xml",
                              [](ostrel::DrawingPlay& play) { play.StartDelay(); });
}

void DrawingFrame(benchmark::State& state)
{
    Cellar cellar(int(state.range(0)), int(state.range(1)));
    ostrel::DrawingPlay play(cellar.Setup());
    play.Load("resources\\maps\\games\\17-Fire-mini.xml");
    play.StartDelay();
    play.Fade(255);
    const auto update = [&play](int x, int y) { play.Update(x, y); };
    // The example plays, then the brush strokes down the first arm of the V.
    for (int k = 0; k < 250 && (k < 70 || play.IsExampleRunning()); ++k)
        cellar.Frame(190, 280, update);
    cellar.Press(IND_MBUTTON_LEFT, true);
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const int along = frames % 40;
        const double spent = cellar.Frame(190 + along * 2, 280 + along * 4, update);
        state.SetIterationTime(spent / 1000.0);
        total += spent;
        ++frames;
    }
    ReportFrames(state, cellar, total, frames);
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Args({1024, 768})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(LaptopOpen)->Apply(Sizes)->Iterations(bench::RunCount(20));
BENCHMARK(LaptopFrame)->Apply(Sizes)->Iterations(bench::RunCount(300, 2));
BENCHMARK(LabyrinthOpen)->Apply(Sizes)->Iterations(bench::RunCount(20));
BENCHMARK(LabyrinthFrame)->Apply(Sizes)->Iterations(bench::RunCount(300, 2));
BENCHMARK(DrawingOpen)->Apply(Sizes)->Iterations(bench::RunCount(20));
BENCHMARK(DrawingFrame)->Apply(Sizes)->Iterations(bench::RunCount(300, 2));

}  // namespace

BENCHMARK_MAIN();
