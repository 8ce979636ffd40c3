// Reads 10,000 quest items carrying 50,000 task records from item files packed
// in a scrambled "resources.pak", into one item table as the quest does for a
// room map. The argument is the number of room files the items are spread
// over (the game reads one file per room; 1 puts everything in one file).
// Targets: under 200 ms and under 100 MB peak memory in a Release build; the
// archive read, reported apart ("archive_read_ms", "archive_GBps"), at 2 GB/s
// or more.
#include "PakWriter.h"
#include "core/PakInterface.h"
#include "core/XmlDocument.h"
#include "scene/ItemFileReader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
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

std::string RoomFileName(size_t room)
{
    return "resources\\rooms\\room" + std::to_string(room) + "\\items.xml";
}

// Packs the files into an archive in a scratch folder and adds it to the
// process's reader; false when the reader refuses it.
bool AddArchive(const std::vector<std::string>& files, size_t& bytes)
{
    std::vector<PakWriterFile> packed;
    bytes = 0;
    for (size_t room = 0; room < files.size(); ++room) {
        packed.push_back(PakWriterFile{RoomFileName(room), files[room], 0});
        bytes += files[room].size();
    }
    const auto folder = std::filesystem::temp_directory_path() / ("ostrel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / ("rooms" + std::to_string(files.size()) + ".pak")).string();
    PakInterface* reader = GetPakInterface();
    reader->key = GameArchiveKey();
    std::ofstream(path, std::ios::binary) << BuildPak(packed, reader->key);
    return reader->AddArchive(path);
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_LoadQuestItems(benchmark::State& state)
{
    size_t rooms = 0;
    size_t archiveBytes = 0;
    {
        const std::vector<std::string> files = MakeItemFiles(static_cast<int>(state.range(0)));
        rooms = files.size();
        if (!AddArchive(files, archiveBytes)) {
            state.SkipWithError("archive refused");
            return;
        }
    }
    size_t items = 0;
    size_t records = 0;
    double readSeconds = 0.0;
    std::string text;
    for (auto _ : state) {
        auto tables = std::make_unique<QuestItemTables>();
        for (size_t room = 0; room < rooms; ++room) {
            // LoadXmlDocument in two steps, so the archive read is timed apart.
            const auto readStart = std::chrono::steady_clock::now();
            const bool read = PakReadWholeFile(RoomFileName(room), text);
            readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - readStart).count();
            TiXmlDocument document;
            if (!read || !ParseXmlDocument(document, text)) {
                state.SkipWithError("item file missing or damaged");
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
    state.counters["archive_read_ms"] =
        benchmark::Counter(readSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["archive_GBps"] = double(archiveBytes) * double(state.iterations()) / readSeconds / 1e9;
}

}  // namespace

// Separate processes would give each its own peak; run the one-file case last
// so the per-room figure is not raised by it.
BENCHMARK(BM_LoadQuestItems)->ArgName("rooms")->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("ostrel-bench-" + std::to_string(getpid())));
    return 0;
}
