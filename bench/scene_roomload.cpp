// Loads a room as the game does on a room change: the map file parsed, its
// images decoded into surfaces (pickable nodes' surfaces made from their
// hit-test images, so each file is decoded once; and the hover and inventory
// pictures beside them), sprites registered, the
// shared particle nodes added. Two rooms: the sample Workshop read from the
// packed archive "resources.pak" of the build, and a synthetic room of 200
// image nodes each with its own 96 x 96 picture. Reported: milliseconds per
// load, peak MB, and how a load splits between XML parsing, image decoding
// and the rest (nodes, sprites, cache, particles). Target: the Workshop in
// under 100 ms on one core in a Release build.
#include "core/CIndieLib.h"
#include "core/PakInterface.h"
#include "core/SharedResources.h"
#include "core/TextMap.h"
#include "core/XmlDocument.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Image.h"
#include "engine/IND_Particle.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"
#include "os/ProgramFolder.h"
#include "scene/LMap.h"
#include "scene/MapFileNames.h"
#include "support/EngineManagers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The engine on SDL's dummy driver with the managers a map needs, and a
// resource manager over `programFolder + "resources/"`.
struct RoomEngine {
    IND_Window window;
    IND_Render render;
    EngineManagers managers;
    std::unique_ptr<SharedResources> resources;
    std::unique_ptr<SceneServices> services;

    explicit RoomEngine(const std::string& programFolder)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        os::SetProgramFolder(programFolder);
        if (!IndieLib::Init(1, "") || !window.Init("bench", 1024, 768, 32, false, false) || !render.Init(&window))
            std::abort();
        managers.Start(window, render);
        CIndieLib* engine = CIndieLib::Instance();
        resources = std::make_unique<SharedResources>(programFolder + "resources/");
        IND_TTF_FontManager* fonts = IND_TTF_FontManager::Instance();
        fonts->Init(&render, &managers.images, &managers.surfaces);
        const std::string fontFolder = programFolder + "resources/fonts/";
        fonts->AddFont("WindowHeaderFont", fontFolder + "DejaVuSans-Bold.ttf", 26, false, false);
        fonts->AddFont("HOItemFont", fontFolder + "DejaVuSans.ttf", 16, false, false);
        services.reset(new SceneServices{*engine, *resources, *TextMap::Instance(), *fonts});
    }

    ~RoomEngine()
    {
        services.reset();
        resources.reset();
        IND_Particle::EndClass();
        IND_TTF_FontManager::Instance()->End();
        EngineManagers::Withdraw();
        render.End();
        window.End();
        IndieLib::End();
    }
};

// Decodes every picture a loaded map decoded, the way the load does it.
double DecodeMilliseconds(const LMap& map)
{
    const Clock::time_point start = Clock::now();
    for (int layer = 0; layer < LMap::kLayerCount; ++layer)
        for (const auto& node : map.GetLayer(layer)) {
            if (node->GetKind() != LMapNode::Kind::Image)
                continue;
            // A pickable node's surface is made from its hit-test image.
            std::vector<std::string> files;
            if (node->GetHitTestImage()) {
                IND_Image image;
                CIndieLib::Instance()->ImageManager->Add(&image, node->GetSurfaceFile());
                IND_Surface surface;
                CIndieLib::Instance()->SurfaceManager->Add(&surface, &image, IND_ALPHA, IND_32);
            } else {
                files.push_back(node->GetSurfaceFile());
            }
            if (node->HasHoverImage())
                files.push_back(NeighbourImageFile(node->GetSurfaceFile(), "_over"));
            if (node->HasInventoryImage())
                files.push_back(node->GetInventoryImageFile());
            for (const std::string& file : files) {
                IND_Surface surface;
                CIndieLib::Instance()->SurfaceManager->Add(&surface, file, IND_ALPHA, IND_32);
            }
        }
    return Milliseconds(Clock::now() - start);
}

void MeasureRoom(benchmark::State& state, RoomEngine& engine, const std::string& mapFile)
{
    double xml = 0, decode = 0, total = 0;
    size_t nodes = 0;
    int loads = 0;
    for (auto _ : state) {
        auto map = std::make_unique<LMap>(*engine.services);
        const Clock::time_point start = Clock::now();
        if (!map->LoadRoom(mapFile)) {
            state.SkipWithError("the room does not load");
            return;
        }
        total += Milliseconds(Clock::now() - start);
        state.PauseTiming();
        const Clock::time_point parseStart = Clock::now();
        TiXmlDocument document;
        LoadXmlDocument(document, mapFile);
        xml += Milliseconds(Clock::now() - parseStart);
        decode += DecodeMilliseconds(*map);
        nodes = 0;
        for (int layer = 0; layer < LMap::kLayerCount; ++layer)
            nodes += map->GetLayer(layer).size();
        map.reset();
        ++loads;
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(nodes);
    state.counters["xml_ms"] = xml / loads;
    state.counters["decode_ms"] = decode / loads;
    state.counters["rest_ms"] = (total - xml - decode) / loads;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_WorkshopFromArchive(benchmark::State& state)
{
    const std::string build = OSTREL_BINARY_DIR "/";
    if (!std::filesystem::exists(build + "resources/resources.pak")) {
        state.SkipWithError("no resources.pak in the build: build the game_resources target");
        return;
    }
    RoomEngine engine(build);
    if (!PakFileExists("resources\\maps\\rooms\\Workshop.xml")) {
        state.SkipWithError("the archive does not hold the Workshop");
        return;
    }
    MeasureRoom(state, engine, "resources\\maps\\rooms\\Workshop.xml");
}

void BM_SyntheticRoom(benchmark::State& state)
{
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("ostrel-bench-room-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder + "resources/room");
    const int count = int(state.range(0));
    std::string nodes;
    for (int i = 0; i < count; ++i) {
        // Each picture its own gradient disc, so none is shared by the cache.
        RgbaImage picture{96, 96, {}};
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const int dx = x - 48, dy = y - 48;
                const bool inside = dx * dx + dy * dy < 46 * 46;
                picture.pixels.insert(picture.pixels.end(),
                                      {uint8_t(x * 2 + i), uint8_t(y * 2), uint8_t(i), uint8_t(inside ? 255 : 0)});
            }
        const std::string file = "resources/room/thing" + std::to_string(i) + ".png";
        WritePng(folder + file, picture);
        nodes += "<node item_id=\"thing" + std::to_string(i) + "\" file_surface=\"" + file + "\" x=\"" +
                 std::to_string(40 + i * 37 % 960) + "\" y=\"" + std::to_string(40 + i * 53 % 700) + "\" z=\"" +
                 std::to_string(i) + "\" layer=\"" + std::to_string(4 + i % 8) + "\" angle=\"" +
                 std::to_string(i % 30) + "\"/>\n";
    }
    std::ofstream(folder + "resources/room/Synthetic.xml") << "<map><nodes>\n" << nodes << "</nodes></map>\n";
    {
        RoomEngine engine(folder);
        MeasureRoom(state, engine, "resources/room/Synthetic.xml");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(BM_WorkshopFromArchive)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SyntheticRoom)->ArgName("nodes")->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
