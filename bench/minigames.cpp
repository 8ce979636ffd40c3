// The mini-games, each in its frame as the game shows it, read from the
// packed sample game "resources.pak" of the build, on a headless window of
// 1024 x 768 and of 1920 x 1080 (the logical screen scaled as the board
// scales it). For every built game (one row of kGames each):
//
// - "Open": the game opened as a script opens it (its Show: reset, map and
//   pictures loaded, random start, the frame's opening), then closed again
//   at once, as the thread's processor time ("open_ms"; "wall_ms" beside
//   it); the first opening, the program's first decoding of the pictures,
//   is reported apart ("first_ms"). Target: 60 ms.
// - "Frame": one frame with the game's pieces moving (the row's Move starts
//   them every frame): the registry's update and drawing of the game, frame
//   and buttons, as the thread's processor time; "fills" is the same as a
//   multiple of one full-window pixman OVER fill timed in the same run.
//   Targets those of a room frame: 4 ms at 1024 x 768, 8 ms at 1920 x 1080.
// - "OpenClose50": opened, played a few frames and closed 50 times; the
//   growth of the resident size ("growth_MB") must stay under 2 MB.
//
// A game's row: its registered name, map file, maker, and what sets its
// pieces moving in a frame.
#include "FullWindowFill.h"
#include "QuickRun.h"
#include "ThreadClock.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SharedResources.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/EngineClock.h"
#include "engine/IND_Input.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"
#include "minigames/BaseMiniGame.h"
#include "minigames/MGAboveTheMarsh.h"
#include "minigames/MGChain.h"
#include "minigames/MGChessBox.h"
#include "minigames/MGCircleOfDestiny.h"
#include "minigames/MGGoddessLake.h"
#include "minigames/MGGodsHead.h"
#include "minigames/MGIncaMath.h"
#include "minigames/MGIncaSun.h"
#include "minigames/MGJarPlace.h"
#include "minigames/MGKnots.h"
#include "minigames/MGNightCanyon.h"
#include "minigames/MGPuzzle.h"
#include "minigames/MGPuzzleFifteen.h"
#include "os/ProgramFolder.h"
#include "support/EngineManagers.h"
#include "toolkit/GUIManager.h"
#include "ui/MGPuzzleItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kFrameMs = 16;

struct GameRow {
    const char* name;
    const char* mapFile;
    std::shared_ptr<BaseMiniGame> (*make)(const MiniGameServices& services, const std::string& mapFile);
    // Sets the game's pieces moving in frame `frame`.
    void (*move)(BaseMiniGame& game, int frame);
};

template <class Game>
std::shared_ptr<BaseMiniGame> Make(const MiniGameServices& services, const std::string& mapFile)
{
    return std::make_shared<Game>(services, mapFile);
}

// Every reel scrolls between two rows, each its own way.
void MoveChessBox(BaseMiniGame& game, int frame)
{
    auto& box = static_cast<MGChessBox&>(game);
    int reelIndex = 0;
    for (const auto& reel : box.GetReels())
        if (reel)
            reel->kind = (frame / 20 + reelIndex++) % 2 ? 1 : 8;
}

// Pieces of the observatory's games glide 40 pixels aside and back, or turn,
// every 20 frames.
float Swing(int frame)
{
    return (frame / 20) % 2 ? 40.0f : 0.0f;
}

void MoveCircleOfDestiny(BaseMiniGame& game, int frame)
{
    for (const auto& [name, piece] : static_cast<MGCircleOfDestiny&>(game).Pieces())
        if (piece->kind == 0)
            piece->targetAngle = Swing(frame) * 2.0f;
}

void MoveAboveTheMarsh(BaseMiniGame& game, int frame)
{
    for (const auto& card : static_cast<MGAboveTheMarsh&>(game).Cards())
        card->targetX = card->homeX + Swing(frame);
}

// The lines ease back to their rows by themselves: each is pushed off.
void MoveIncaMath(BaseMiniGame& game, int frame)
{
    auto& lock = static_cast<MGIncaMath&>(game);
    for (int stage = 0; frame % 20 == 0 && stage < 3; ++stage)
        if (const auto& line = lock.Line(stage))
            line->SetPosition(line->node->Sprite().GetPosX(), line->node->Sprite().GetPosY() + 30.0f, 1.0f, -1);
}

void MoveKnots(BaseMiniGame& game, int frame)
{
    for (const auto& knot : static_cast<MGKnots&>(game).Knots())
        knot->targetY = knot->homeY + Swing(frame);
}

void MoveNightCanyon(BaseMiniGame& game, int frame)
{
    for (const auto& star : static_cast<MGNightCanyon&>(game).Stars())
        star->targetX = star->homeX + Swing(frame);
}

// The pieces glow in turns, as a playback and the player's presses light them.
void MoveSequencePieces(BaseMiniGame& game, int frame)
{
    const SequencePieces& pieces = static_cast<SequenceGame&>(game).Pieces();
    for (int i = 0; i < pieces.Count(); ++i)
        pieces.At(i).selected = (frame / 10 + i) % 3 == 0;
}

// Every beam swings between two directions.
void MoveGoddessLake(BaseMiniGame& game, int frame)
{
    for (const auto& warrior : static_cast<MGGoddessLake&>(game).Warriors())
        warrior->beam->targetAngle = (frame / 20) % 2 ? 45.0f : 0.0f;
}

// Every tile glides toward the place of a tile further on, one place more
// every 40 frames (never its own place, so the puzzle is never solved).
void MoveFifteen(BaseMiniGame& game, int frame)
{
    const PieceBoard::Pieces& tiles = static_cast<MGPuzzleFifteen&>(game).Board().GetPieces();
    const size_t count = tiles.size();
    if (count < 2)
        return;
    const size_t shift = 1 + size_t(frame / 40) % (count - 1);
    for (size_t index = 0; index < count; ++index) {
        tiles[index]->targetX = tiles[(index + shift) % count]->homeX;
        tiles[index]->targetY = tiles[(index + shift) % count]->homeY;
    }
}

// Every piece glides 40 pixels to one side and back and turns a quarter on
// every 30 frames; none is laid down, so none locks.
void MovePhoto(BaseMiniGame& game, int frame)
{
    for (const auto& piece : static_cast<MGPuzzle&>(game).Board().GetPieces()) {
        piece->targetX = piece->homeX + (frame / 30 % 2 ? 40.0f : -40.0f);
        if (frame % 30 == 0)
            piece->targetAngle += 90.0f;
    }
}

// Every piece turns a step on and back, every 30 frames.
void MoveRotation(BaseMiniGame& game, int frame)
{
    auto& puzzle = static_cast<MGRotationPuzzle&>(game);
    if (frame % 30 != 0)
        return;
    const float step = float(frame / 30 % 2 ? -puzzle.StepAngle() : puzzle.StepAngle());
    for (const auto& piece : puzzle.Board().GetPieces())
        piece->targetAngle += step;
}

const GameRow kGames[] = {
    {"MGPuzzleLibrary", "resources\\maps\\games\\6-Library-photo-mini.xml", Make<MGPuzzle>, MovePhoto},
    {"MGPuzzleFifteen", "resources\\maps\\games\\4-Papyrus-tag-mini.xml", Make<MGPuzzleFifteen>, MoveFifteen},
    {"MGChain", "resources\\maps\\games\\21-Chain-mini.xml", Make<MGChain>, MoveRotation},
    {"MGChessBox", "resources\\maps\\games\\7-Chess-Box-mini.xml", Make<MGChessBox>, MoveChessBox},
    {"MGCircleOfDestiny", "resources\\maps\\games\\40-Circle-Destiny-mini.xml", Make<MGCircleOfDestiny>, MoveCircleOfDestiny},
    {"MGAboveTheMarsh", "resources\\maps\\games\\36-Above-the-marsh-mini.xml", Make<MGAboveTheMarsh>, MoveAboveTheMarsh},
    {"MGIncaMath", "resources\\maps\\games\\30-Inca-math-mini.xml", Make<MGIncaMath>, MoveIncaMath},
    {"MGKnots", "resources\\maps\\games\\21-Knots-mini.xml", Make<MGKnots>, MoveKnots},
    {"MGNightCanyon", "resources\\maps\\games\\33-Night-canyon-mini.xml", Make<MGNightCanyon>, MoveNightCanyon},
    {"MGGodsHead", "resources\\maps\\games\\26-Gods-head-mini.xml", Make<MGGodsHead>, MoveSequencePieces},
    {"MGJarPlace", "resources\\maps\\games\\34-Jar-Place-mini.xml", Make<MGJarPlace>, MoveSequencePieces},
    {"MGGoddessLake", "resources\\maps\\games\\38-Goddess-lake-mini.xml", Make<MGGoddessLake>, MoveGoddessLake},
    {"MGIncaSun", "resources\\maps\\games\\19-Inca-sun-mini.xml", Make<MGIncaSun>, MoveRotation},
};

double WallMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The game's world on a headless window of the given size: the engine, the
// build's packed sample game, the toolkit, the named timers, the settings of
// the sample game, a registry and the in-game interface's play cursor.
class GameWorld {
public:
    GameWorld(int width, int height)
    {
        const std::string build = OSTREL_BINARY_DIR "/";
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        os::SetProgramFolder(build);
        EngineClock::UseManual(0);
        ok_ = std::filesystem::exists(build + "resources/resources.pak") && IndieLib::Init(1, "") &&
              window_.Init("bench", width, height, 32, false, false) && render_.Init(&window_);
        if (!ok_)
            return;
        managers_.Start(window_, render_);
        input_.Init(&render_);
        CIndieLib* engine = CIndieLib::Instance();
        engine->Input = &input_;
        resources_ = std::make_unique<SharedResources>(build + "resources/");
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        fonts->Init(&render_, &managers_.images, &managers_.surfaces);
        const std::string fontFolder = build + "resources/fonts/";
        for (const char* name : {"WindowHeaderFont", "WindowButtonFont", "WindowTextFont"})
            fonts->AddFont(name, fontFolder + "DejaVuSans-Bold.ttf", 20, false, false);
        IND_Particle::InitClass(&window_, &render_, false);
        GUIManager::Instance()->Init(&render_, fonts);
        TextMap::Instance()->LoadTexts("resources/text/textui.xml", 0);
        settings_.SetVal("MGCompleteTime", 3000);
        gui_ = std::make_unique<BaseGUI>(BaseGUI::Services{engine, resources_.get(), &settings_, &timers_, &sound_});
        gui_->Init();
        const float scale = std::min(width / 1024.0f, height / 768.0f);
        widgets_.SetScale(scale);
        widgets_.SetScreenPlacement(
            {width, height, int((width - 1024 * scale) / 2), int((height - 768 * scale) / 2)});
        BaseMiniGame::SetFrameMapPath("resources\\maps\\GUI\\MiniGameTemplate.xml");
    }

    ~GameWorld()
    {
        if (!ok_)
            return;
        widgets_.HideAll();
        while (std::shared_ptr<WidgetBase> top = widgets_.GetTopWidget())
            widgets_.RemoveWidget(top);
        gui_->Release();
        gui_.reset();
        GUIManager::Instance()->End();
        TextMap::Instance()->Clear();
        IND_Particle::EndClass();
        IND_TTF_FontManager::Instance()->End();
        resources_.reset();
        CIndieLib::Instance()->Input = nullptr;
        input_.End();
        EngineManagers::Withdraw();
        render_.End();
        window_.End();
        IndieLib::End();
        EngineClock::UseReal();
    }

    bool Ok() const { return ok_; }

    std::shared_ptr<BaseMiniGame> Register(const GameRow& row)
    {
        InterfaceServices ui;
        ui.engine = CIndieLib::Instance();
        ui.resources = resources_.get();
        ui.settings = &settings_;
        ui.timers = &timers_;
        ui.texts = TextMap::Instance();
        ui.toolkit = GUIManager::Instance();
        ui.fonts = IND_TTF_FontManager::Instance();
        ui.widgets = &widgets_;
        ui.gui = gui_.get();
        const SceneServices scene{*CIndieLib::Instance(), *resources_, *TextMap::Instance(),
                                  *IND_TTF_FontManager::Instance()};
        const MiniGameServices services{WindowServices{scene, *GUIManager::Instance(), sound_, settings_, widgets_},
                                        ui, nullptr};
        std::shared_ptr<BaseMiniGame> game = row.make(services, row.mapFile);
        game->Init(0, 0, 1024, 768, widgets_.GetNextWidgetId(), row.name);
        game->SetVisible(false);
        game->SetModal(true);
        widgets_.AddWidget(game);
        return game;
    }

    // One frame as the board runs it for the registry: the clock on, input,
    // the registry's update, and its drawing over a cleared window.
    void Frame()
    {
        EngineClock::Advance(kFrameMs);
        input_.Update();
        widgets_.Update(input_.GetMouseX(), input_.GetMouseY());
        render_.BeginScene();
        render_.ClearViewPort(0, 0, 0);
        widgets_.Render();
        render_.EndScene();
    }

    void Open(const std::string& name) { widgets_.ShowWidget(name); }
    // Closed and faded out, as a script's "HideWidget" leaves it.
    void Close(const std::string& name)
    {
        widgets_.HideWidget(name);
        std::shared_ptr<WidgetBase> game = widgets_.GetWidget(name);
        for (int frame = 0; frame < 200 && game->IsVisible(); ++frame)
            Frame();
    }

private:
    bool ok_ = false;
    IND_Window window_;
    IND_Render render_;
    EngineManagers managers_;
    IND_Input input_;
    std::unique_ptr<SharedResources> resources_;
    TimerManager timers_;
    VarDatabase settings_;
    SoundManager sound_;
    WidgetManager widgets_{&timers_};
    std::unique_ptr<BaseGUI> gui_;
};

void BM_Open(benchmark::State& state, const GameRow& row)
{
    GameWorld world(int(state.range(0)), int(state.range(1)));
    if (!world.Ok()) {
        state.SkipWithError("no headless window or no resources.pak in the build (build game_resources)");
        return;
    }
    std::shared_ptr<BaseMiniGame> game = world.Register(row);
    const double firstStart = bench::ThreadCpuMilliseconds();
    world.Open(row.name);
    const double first = bench::ThreadCpuMilliseconds() - firstStart;
    world.Close(row.name);
    double total = 0.0, wall = 0.0;
    int opens = 0;
    for (auto _ : state) {
        const double start = bench::ThreadCpuMilliseconds();
        const double wallStart = WallMilliseconds();
        world.Open(row.name);
        total += bench::ThreadCpuMilliseconds() - start;
        wall += WallMilliseconds() - wallStart;
        ++opens;
        state.PauseTiming();
        world.Close(row.name);
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
    state.counters["open_ms"] = total / std::max(1, opens);
    state.counters["wall_ms"] = wall / std::max(1, opens);
}

void BM_Frame(benchmark::State& state, const GameRow& row)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    GameWorld world(width, height);
    if (!world.Ok()) {
        state.SkipWithError("no headless window or no resources.pak in the build (build game_resources)");
        return;
    }
    std::shared_ptr<BaseMiniGame> game = world.Register(row);
    world.Open(row.name);
    int frame = 0;
    // Faded in, every picture filtered once.
    while ((!game->IsPlaying() || frame < 30) && frame < 500) {
        row.move(*game, frame++);
        world.Frame();
    }
    double total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        row.move(*game, frame++);
        const double start = bench::ThreadCpuMilliseconds();
        world.Frame();
        total += bench::ThreadCpuMilliseconds() - start;
        ++frames;
    }
    const double each = total / std::max(1, frames);
    const double fill = bench::FillMilliseconds(width, height, bench::ThreadCpuMilliseconds);
    state.counters["frame_ms"] = each;
    state.counters["fills"] = fill > 0.0 ? each / fill : 0.0;
}

void BM_OpenClose50(benchmark::State& state, const GameRow& row)
{
    GameWorld world(1024, 768);
    if (!world.Ok()) {
        state.SkipWithError("no headless window or no resources.pak in the build (build game_resources)");
        return;
    }
    std::shared_ptr<BaseMiniGame> game = world.Register(row);
    const auto openPlayClose = [&] {
        world.Open(row.name);
        for (int frame = 0; frame < 80; ++frame) {
            row.move(*game, frame);
            world.Frame();
        }
        world.Close(row.name);
    };
    // Caches and buffers grown once before the count starts.
    openPlayClose();
    double growth = 0.0;
    for (auto _ : state) {
        const long before = ResidentKb();
        for (int round = 0; round < bench::RunCount(50); ++round)
            openPlayClose();
        growth = (ResidentKb() - before) / 1024.0;
    }
    state.counters["growth_MB"] = growth;
}

// Every row's cases, at both window sizes where the size matters.
const bool kRegistered = [] {
    for (const GameRow& row : kGames) {
        const std::string name = row.name;
        benchmark::RegisterBenchmark((name + "/Open").c_str(), BM_Open, row)
            ->Args({1024, 768})
            ->Args({1920, 1080})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::RunCount(20));
        benchmark::RegisterBenchmark((name + "/Frame").c_str(), BM_Frame, row)
            ->Args({1024, 768})
            ->Args({1920, 1080})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::RunCount(200, 2));
        benchmark::RegisterBenchmark((name + "/OpenClose50").c_str(), BM_OpenClose50, row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
