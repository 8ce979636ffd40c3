// The input listener's hover search and the game board's whole frame.
// HoverSearch: one listener frame over a room of 200 pickable 64 x 64 nodes
// on layers 3 to 12, all under the cursor and all transparent there, so
// every node passes the area test and is pixel-tested; target under 0.3 ms.
// BoardFrame: the board's full render of the sample Workshop (room layers
// through their cameras, interface layer, curtain, cursor layer) at
// 1024 x 768 and 1920 x 1080, reported with "fill_ratio", its time over that
// of a full-window pixman OVER fill timed in the same run; targets those of
// a room frame: 4 ms at 1024 x 768, 8 ms at 1920 x 1080.
#include "FullWindowFill.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/SharedResources.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Input.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"
#include "os/ProgramFolder.h"
#include "scene/INDBoard.h"
#include "scene/Listener.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "scene/support/BoardFrame.h"
#include "support/EngineManagers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// A running game on SDL's dummy driver: the engine's managers, a resource
// manager over `programFolder + "resources/"`, the quest manager, the
// interface base with its cursor and a board started in the first room.
class RunningBoard {
public:
    RunningBoard(const std::string& programFolder, int width, int height)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        os::SetProgramFolder(programFolder);
        if (!IndieLib::Init(1, "") || !window_.Init("bench", width, height, 32, false, false) ||
            !render_.Init(&window_) || !input_.Init(&render_))
            std::abort();
        managers_.Start(window_, render_);
        CIndieLib* engine = CIndieLib::Instance();
        engine->Input = &input_;
        resources_ = std::make_unique<SharedResources>(programFolder + "resources/");
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        fonts->Init(&render_, &managers_.images, &managers_.surfaces);
        const std::string fontFolder = "/usr/share/fonts/truetype/dejavu/";
        fonts->AddFont("WindowHeaderFont", fontFolder + "DejaVuSans-Bold.ttf", 26, false, false);
        fonts->AddFont("HOItemFont", fontFolder + "DejaVuSans.ttf", 16, false, false);

        QuestServices questServices;
        questServices.rooms = &rooms_;
        questServices.timers = &timers_;
        questServices.vars = &vars_;
        questServices.resources = resources_.get();
        questServices.userFolder = programFolder;
        quest_ = std::make_unique<QUItemManager>(questServices);
        gui_ = std::make_unique<BaseGUI>(BaseGUI::Services{engine, resources_.get(), &vars_, &timers_, &sound_});
        gui_->Init();
        gui_->SetPlayCursorImage("resources/images/gui/cursor/cursor_rest.png");

        BoardServices services;
        services.engine = engine;
        services.timers = &timers_;
        services.sound = &sound_;
        services.vars = &vars_;
        services.texts = TextMap::Instance();
        services.fonts = fonts;
        services.rooms = &rooms_;
        services.quest = quest_.get();
        services.widgets = &widgets_;
        services.resources = resources_.get();
        board_ = std::make_unique<INDBoard>(services);
        board_->SetGUI(gui_.get());
        board_->Init();
        board_->StartGame();
        timers_.UnpauseAll();
    }

    ~RunningBoard()
    {
        board_->Finalize();
        board_.reset();
        gui_->Release();
        gui_.reset();
        quest_.reset();
        resources_.reset();
        IND_TTF_FontManager::Instance()->End();
        EngineManagers::Withdraw();
        CIndieLib::Instance()->Input = nullptr;
        managers_.sprites.End();
        render_.End();
        window_.End();
        IndieLib::End();
    }

    void Frame() { RunBoardFrame(input_, *board_, render_); }

    IND_Window window_;
    IND_Render render_;
    IND_Input input_;
    EngineManagers managers_;
    std::unique_ptr<SharedResources> resources_;
    TimerManager timers_;
    VarDatabase vars_;
    SoundManager sound_;
    RoomMapList rooms_;
    WidgetManager widgets_{&timers_};
    std::unique_ptr<QUItemManager> quest_;
    std::unique_ptr<BaseGUI> gui_;
    std::unique_ptr<INDBoard> board_;
};

// A room of `count` pickable nodes stacked over (512, 384), each picture
// opaque only in its corners so the pixel test under the cursor fails.
std::string WriteStackedRoom(int count)
{
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("ostrel-bench-hover-" + std::to_string(getpid()))).string() + "/";
    RgbaImage picture{64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool corner = (x < 8 || x >= 56) && (y < 8 || y >= 56);
            picture.pixels.insert(picture.pixels.end(), {90, 140, 200, uint8_t(corner ? 255 : 0)});
        }
    std::filesystem::create_directories(folder + "resources/room");
    std::filesystem::create_directories(folder + "resources/images/gui/cursor");
    WritePng(folder + "resources/room/piece.png", picture);
    WritePng(folder + "resources/images/gui/cursor/cursor_rest.png", RgbaImage{8, 8, std::vector<uint8_t>(256, 255)});
    std::string nodes;
    for (int i = 0; i < count; ++i) {
        nodes += "<node item_id=\"n" + std::to_string(i) + "\" file_surface=\"resources/room/piece.png\" x=\"" +
                 std::to_string(500 + i % 24) + "\" y=\"384\" z=\"" + std::to_string(i / 10) + "\" layer=\"" +
                 std::to_string(3 + i % 10) + "\"/>";
    }
    WriteText(folder + "resources/room/Room.xml", "<map><nodes>" + nodes + "</nodes></map>");
    WriteText(folder + "resources/maps/roomPart.xml", "<map><nodes/></map>");
    WriteText(folder + "resources/quitem/RoomMapList.xml",
              "<RoomMapList><RoomMap id=\"Level1\" file=\"resources/quitem/L.xml\"/></RoomMapList>");
    WriteText(folder + "resources/quitem/L.xml",
              "<RoomList><Level1><Room id=\"R\" nodeMapFile=\"resources/room/Room.xml\"/></Level1></RoomList>");
    WriteText(folder + "resources/Setting.xml", "<SettingList/>");
    return folder;
}

void HoverSearch(benchmark::State& state)
{
    const std::string folder = WriteStackedRoom(200);
    {
        RunningBoard game(folder, 1024, 768);
        game.input_.Inject({InputEvent::Type::MouseMove, 0, 512, 384});
        for (int frame = 0; frame < 3; ++frame)
            game.Frame();
        Listener& listener = *game.board_->GetListener();
        for (auto _ : state)
            listener.Update(false);
    }
    std::filesystem::remove_all(folder);
}

void BoardFrame(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    RunningBoard game(OSTREL_SOURCE_DIR "/", width, height);
    game.input_.Inject({InputEvent::Type::MouseMove, 0, width / 2, height / 2});
    for (int frame = 0; frame < 3; ++frame)
        game.Frame();
    IND_Render& render = game.render_;
    double frameSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        render.BeginScene();
        render.SetViewPort2d(0, 0, width, height);
        render.ClearViewPort(0, 0, 0);
        const Clock::time_point start = Clock::now();
        game.board_->Render();
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
        render.EndScene();
    }
    const double frameMs = frameSeconds * 1000.0 / std::max(frames, 1);
    state.counters["render_ms"] = frameMs;
    const double fillMs = bench::FillMilliseconds(width, height, [] {
        return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
    });
    state.counters["fill_ratio"] = frameMs / fillMs;
}

}  // namespace

BENCHMARK(HoverSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardFrame)->ArgNames({"width", "height"})->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
