// Reads 10,000 quest items carrying 50,000 task records from item files held
// in memory, into one item table as the quest does for a room map. The
// argument is the number of room files the items are spread over (the game
// reads one file per room; 1 puts everything in one file). Targets: under
// 200 ms and under 100 MB peak memory in a Release build.
#include "core/XmlDocument.h"
#include "scene/ItemFileReader.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kItems = 10000;

// Items alike in shape to the sample game's: two over states, two click
// states, five records with quest and counter tasks mixed.
std::string MakeItem(int index)
{
    const std::string id = "item" + std::to_string(index);
    return "<" + id + "><MouseOver IsOver='watch'>"
           "<OverState ID='watch' text='" + id + "_tip' sound='none' voice='none'/>"
           "<OverState ID='take' text='" + id + "_take' sound='item_hover' voice='none'/>"
           "</MouseOver><MouseClick IsClick='closed'>"
           "<Tasks ID='closed'>"
           "<qTask taskID='setSurface' destID='" + id + "' text='resources\\images\\rooms\\" + id + ".png'/>"
           "<cTask counterID='" + id + "_fade' taskID='setMinMaxVal' val='0' val1='255'/>"
           "<qTask taskID='startCounter' text='" + id + "_fade'/>"
           "</Tasks><Tasks ID='open'>"
           "<qTask taskID='TakeInInventory' sourceID='any' destID='" + id + "'/>"
           "<qTask taskID='ShowSay' text='" + id + "_say' val='1' val1='-1'/>"
           "</Tasks></MouseClick></" + id + ">";
}

std::vector<std::string> MakeItemFiles(int rooms)
{
    std::vector<std::string> files(static_cast<size_t>(rooms), "<ItemList>");
    for (int i = 0; i < kItems; ++i)
        files[static_cast<size_t>(i % rooms)] += MakeItem(i);
    for (std::string& file : files)
        file += "</ItemList>";
    return files;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_LoadQuestItems(benchmark::State& state)
{
    const std::vector<std::string> files = MakeItemFiles(static_cast<int>(state.range(0)));
    size_t items = 0;
    size_t records = 0;
    for (auto _ : state) {
        auto tables = std::make_unique<QuestItemTables>();
        for (size_t room = 0; room < files.size(); ++room) {
            TiXmlDocument document;
            if (!ParseXmlDocument(document, files[room])) {
                state.SkipWithError("item file does not parse");
                return;
            }
            ReadItemList(*tables, document.RootElement(), "Room" + std::to_string(room));
        }
        state.PauseTiming();
        items = tables->items.size();
        records = 0;
        for (const auto& entry : tables->items)
            for (const auto& list : entry.second.clickStates)
                records += list.second.size();
        tables.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["records"] = static_cast<double>(records);
    state.counters["peak_MB"] = PeakMegabytes();
}

}  // namespace

// Separate processes would give each its own peak; run the one-file case last
// so the per-room figure is not raised by it.
BENCHMARK(BM_LoadQuestItems)->ArgName("rooms")->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
