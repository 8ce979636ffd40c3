// Steps a room of 200 dynamic boxes and 50 joints for 600 frames, each step
// writing the bodies' positions and angles back into their scene nodes, as
// the game board's render does at 50 frames per second (one step a frame).
// Target: under 1 ms per frame on one core in a Release build.
#include "core/CIndieLib.h"
#include "core/SharedResources.h"
#include "core/TextMap.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Render.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Window.h"
#include "engine/IndieLib.h"
#include "physics/PhysBox.h"
#include "physics/PhysJoint.h"
#include "physics/PhysManager.h"
#include "physics/PhysWorld.h"
#include "scene/LMap.h"
#include "support/EngineManagers.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace physics_box2d;

namespace {

constexpr int kBoxes = 200;
constexpr int kJoints = 50;
constexpr int kFrames = 600;

// The engine a scene map needs, headless, with one 24 x 24 box picture.
struct HeadlessEngine {
    HeadlessEngine()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        folder = std::filesystem::temp_directory_path() / "ostrel-bench-physics";
        std::filesystem::create_directories(folder / "images");
        WritePng((folder / "images/box.png").string(), RgbaImage{24, 24, std::vector<uint8_t>(24 * 24 * 4, 255)});
        ok = IndieLib::Init(1, "") && window.Init("bench", 64, 48, 32, false, false) && render.Init(&window);
        managers.Start(window, render);
    }
    ~HeadlessEngine()
    {
        EngineManagers::Withdraw();
        render.End();
        window.End();
        IndieLib::End();
    }

    std::filesystem::path folder;
    IND_Window window;
    IND_Render render;
    EngineManagers managers;
    bool ok = false;
};

// Boxes in a grid; the first 25 hang from the ceiling on revolute joints,
// the next 25 pairs are tied by rods.
std::unique_ptr<PhysManager> BuildRoom(LMap& map, const SceneServices& services)
{
    auto* world = new PhysWorld;
    auto manager = std::make_unique<PhysManager>(world);
    std::vector<PhysBox*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        NodePlace place;
        place.x = float(40 + (i % 20) * 48);
        place.y = float(60 + (i / 20) * 64);
        place.layer = 4;
        LMapNode* node = map.InsertNode(4, i, LMapNode::MakeImage(services, place, false, "images/box.png"));
        auto* box = new PhysBox(node, world);
        box->Create(b2FixtureDef());
        world->AddShape(box);
        boxes.push_back(box);
    }
    for (int i = 0; i < kJoints; ++i) {
        auto* joint = new PhysJoint(world);
        if (i < kJoints / 2) {
            const b2Vec2 at = boxes[i]->GetBody()->GetPosition();
            joint->Create(PhysJoint::kRevolute, boxes[i], nullptr, at.x * 50 + 20, at.y * -50 - 30, 0, 0);
        } else {
            PhysBox* a = boxes[2 * i];
            PhysBox* b = boxes[2 * i + 1];
            const b2Vec2 pa = a->GetBody()->GetPosition();
            const b2Vec2 pb = b->GetBody()->GetPosition();
            joint->Create(PhysJoint::kDistance, a, b, pa.x * 50, pa.y * -50, pb.x * 50, pb.y * -50);
        }
        world->AddJoint(joint);
    }
    return manager;
}

void BoxesAndJoints(benchmark::State& state)
{
    HeadlessEngine engine;
    if (!engine.ok) {
        state.SkipWithError("no headless engine");
        return;
    }
    SharedResources resources(engine.folder.string() + "/");
    SceneServices services{*CIndieLib::Instance(), resources, *TextMap::Instance(), *IND_TTF_FontManager::Instance()};
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LMap map(services);
        std::unique_ptr<PhysManager> manager = BuildRoom(map, services);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            manager->Update(0.02f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_frame"] = seconds * 1000 / (double(state.iterations()) * kFrames);
}

}  // namespace

BENCHMARK(BoxesAndJoints)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
