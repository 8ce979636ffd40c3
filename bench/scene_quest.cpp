// The quest engine at work: 100,000 task records run through RunTasks on a
// room of 200 nodes; one frame's step of 500 active counters; a save and a
// reload of a state with 1,000 changed items. Targets in a Release build:
// a frame's counter step under 0.2 ms, save + load under 50 ms.
//
// The scene map is the tests' recording fake (nodes that only keep values),
// so the numbers are the quest engine's own, without drawing.
#include "../tests/scene/support/QuestFakes.h"

#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "os/ProgramFolder.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Must stay at or below kCounters for every node to get a counter. 500 counters over 200 nodes
// give a0 to a99 three each and a100 to a199 two each.
constexpr int kSmallRoomNodes = 200;
constexpr int kBigRoomItems = 1000;
constexpr int kCounters = 500;
constexpr int kRecords = 100000;

std::string Node(const char* room, int index)
{
    // The same name serves as scene node, item element and task destination, so all three must be
    // built here to match. The letter in front also keeps it a valid XML element name, which a
    // bare number is not.
    return std::string(room) + std::to_string(index);
}

void Write(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // quest manager reads it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ItemFile(const char* room, int count)
{
    std::string text = "<ItemList>";
    for (int i = 0; i < count; ++i) {
        const std::string id = Node(room, i);
        // The over state "take" must exist here because the records of both RunTasks benchmarks
        // switch items to it by that ID.
        text += "<" + id + "><MouseOver IsOver='watch'><OverState ID='watch'/><OverState ID='take'/></MouseOver>"
                "<MouseClick IsClick='closed'><Tasks ID='closed'><qTask taskID='ShowSay' text='x'/></Tasks>"
                "<Tasks ID='open'/></MouseClick></" + id + ">";
    }
    return text + "</ItemList>";
}

// Counters that never reach their end: each fades one node of the small room.
std::string CounterFile()
{
    std::string text = "<Counters>";
    for (int i = 0; i < kCounters; ++i) {
        const std::string id = "c" + std::to_string(i);
        // The node index wraps, so c50, c250 and c450 all write the transparency of a50.
        text += "<" + id + " minVal='0' maxVal='1000000' Val='1' Active='1' IsSave='1'><Tasks ID='task'>"
                "<cTask counterID='" + id + "' taskID='addTimeVal' val='100000000'/>"
                "<qTask taskID='SetTransparency' destID='" + Node("a", i % kSmallRoomNodes) + "' text='counterVal'/>"
                "</Tasks><Tasks ID='w' min='100000' max='200000'/></" + id + ">";
    }
    return text + "</Counters>";
}

// A game of two rooms in a temporary folder: "Small" with 200 nodes and the
// counters, "Big" with 1,000 items.
class QuestBench {
public:
    QuestBench()
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/ostrel-bench-XXXXXX";
        folder_ = std::string(mkdtemp(pattern)) + "/";
        // The files are written under folder_ but named relative to it, as in "q/List.xml", so the
        // program folder is set before Init.
        os::SetProgramFolder(folder_);
        Write(folder_ + "q/List.xml", "<RoomMapList><RoomMap id='Level1' file='q/Level1.xml'/></RoomMapList>");
        // The nodeMapFile values are not files on disk: they are the keys under which the fake
        // scene's layouts are filled below.
        Write(folder_ + "q/Level1.xml",
              "<RoomList><Level1>"
              "<Room id='Small' nodeMapFile='small' itemFile='q/a.xml' itemCountersFile='q/c.xml'/>"
              "<Room id='Big' nodeMapFile='big' itemFile='q/b.xml'/>"
              "</Level1></RoomList>");
        Write(folder_ + "q/a.xml", ItemFile("a", kSmallRoomNodes));
        Write(folder_ + "q/b.xml", ItemFile("b", kBigRoomItems));
        Write(folder_ + "q/c.xml", CounterFile());
        for (int i = 0; i < kSmallRoomNodes; ++i)
            scene.layouts["small"].push_back(Node("a", i));
        for (int i = 0; i < kBigRoomItems; ++i)
            scene.layouts["big"].push_back(Node("b", i));

        QuestServices services;
        services.rooms = &rooms;
        services.timers = &timers;
        services.vars = &vars;
        services.userFolder = folder_;
        manager = std::make_unique<QUItemManager>(services);
        manager->SetSceneMap(&scene);
        manager->Init("q/List.xml");
    }
    ~QuestBench()
    {
        // The manager goes first, while its folder and the objects it was given pointers to still
        // exist.
        manager.reset();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::filesystem::remove_all(folder_, ignored);
    }

    // Members are destroyed in reverse order, so the manager stays declared after the four objects
    // it points to.
    RoomMapList rooms;
    TimerManager timers;
    VarDatabase vars;
    FakeSceneMap scene;
    std::unique_ptr<QUItemManager> manager;

private:
    std::string folder_;
};

// Node commands, item states and variables in turn, over every node.
TaskList MakeRecords()
{
    TaskList list;
    list.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const std::string node = Node("a", i % kSmallRoomNodes);
        // 200 is a multiple of 8, so the kind of record and the node move in step: a0 and a8 get
        // only SetTransparency, a1 and a9 only MoveNode. Changing either number changes this mix.
        switch (i % 8) {
        case 0: list.push_back(QuestTask("SetTransparency", node, "", i % 256, 0)); break;
        case 1: list.push_back(QuestTask("MoveNode", node, "xy", i % 1024, i % 768)); break;
        case 2: list.push_back(QuestTask("SetAngleZ_d10", node, "", i % 3600, 0)); break;
        case 3: list.push_back(QuestTask("SetScale", node, "", 50 + i % 100, 0)); break;
        case 4: list.push_back(QuestTask("HideGrafNode", node, "", 0, 0)); break;
        case 5: list.push_back(QuestTask("ShowGrafNode", node, "", 0, 0)); break;
        case 6: list.push_back(QuestTask("setMouseOverState", node, i % 16 ? "take" : "watch", 0, 0)); break;
        default: list.push_back(QuestTask("VarSetVal", "v" + std::to_string(i % 50), "t", i, 0)); break;
        }
    }
    return list;
}

void BM_RunTasks(benchmark::State& state)
{
    QuestBench bench;
    bench.manager->EnterRoom("Small");
    // Built before the loop so that making the strings is not timed. Later passes run the same
    // list on the state the earlier ones left.
    const TaskList records = MakeRecords();
    for (auto _ : state) {
        // Saving off: the interpreter's work alone, no file written.
        bench.manager->RunTasks(records, true, false);
    }
    // Lets the library report records per second; a pass of 50 ms would be 0.5 microseconds a
    // record.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RunTasks)->Unit(benchmark::kMillisecond);

void BM_StepCounters(benchmark::State& state)
{
    QuestBench bench;
    bench.manager->EnterRoom("Small");
    bench.manager->SetCountersEnabled(true);
    for (auto _ : state)
        bench.manager->Update();
    // Counted after the timed loop as a check on the load: 500 means that all counters were still
    // active at the end.
    std::size_t active = 0;
    for (const auto& [name, counter] : bench.manager->GetCounters())
        active += counter->Active;
    state.counters["active"] = static_cast<double>(active);
}
BENCHMARK(BM_StepCounters)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoad(benchmark::State& state)
{
    QuestBench bench;
    bench.manager->EnterRoom("Big");
    // Gives each item four changes before timing starts. Item 999 moves to (1009, 319) with
    // transparency 234 and angle 279.
    for (int i = 0; i < kBigRoomItems; ++i) {
        const std::string id = Node("b", i);
        bench.manager->RunTasks({QuestTask("MoveNode", id, "xy", 10 + i % 1000, 20 + i % 700),
                                 QuestTask("SetTransparency", id, "", i % 255, 0), QuestTask("SetAngleZ", id, "", i % 360, 0),
                                 QuestTask("setMouseOverState", id, "take", 0, 0)},
                                true, false);
    }
    for (auto _ : state) {
        bench.manager->SaveActiveState("bench.xml");
        if (!bench.manager->LoadActiveState("bench.xml", true, "", "Player")) {
            // SkipWithError does not leave the function by itself, so the return is needed; the
            // bench's destructor still removes the folder.
            state.SkipWithError("the state did not load");
            return;
        }
    }
    // The number of items set up, not a count taken from the loaded state.
    state.counters["items"] = kBigRoomItems;
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
