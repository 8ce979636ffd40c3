/*
 * Does the loading on a background thread, one stage after another, and reports to the loading
 * screen through the loader's step counter. The same counter holds the work back at first: nothing
 * loads while it is 0. A quit reaches the thread only through the shared flag, which the work
 * polls between stages.
 */
#include "app/LoadingThread.h"

#include "app/WidgetCatalogue.h"
#include "core/BaseLoader.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "scene/DiaryPages.h"

#include <chrono>
#include <vector>

LoadingThread::~LoadingThread()
{
    // Destroying a std::thread that is still joinable ends the program, so the join must happen
    // even when nobody called Join.
    Join();
}

void LoadingThread::Start(LoadingParts parts)
{
    // The closure owns the parts, but the objects they refer to must live until the join. Start
    // only once: assigning over a running thread ends the program, and as the flag is never
    // cleared, a thread started after Join would give up at its first check.
    thread_ = std::thread([this, parts = std::move(parts)] { LoadResources(parts, abandoned_); });
}

void LoadingThread::Join()
{
    // Set before the wait: the other way round, a quit would sit through the whole of the loading.
    abandoned_ = true;
    if (thread_.joinable())
        thread_.join();
}

namespace {

void LoadTexts(DebugLog* log)
{
    log->Printf("Loading resources: Unicode Texts ...");
    // The story texts go into table 1 together with the main ones.
    const struct {
        const char* path;
        int table;
        const char* failure;
    } texts[] = {
        {"resources/text/text.xml", 1, "Loading resources: Unicode Texts failed!"},
        {"resources/text/textAny.xml", 3, "Loading resources: Unicode Texts Any failed!"},
        {"resources/text/textDiary.xml", 4, "Loading resources: Unicode Texts Diary failed!"},
        {"resources/text/textStory.xml", 1, "Loading resources: Unicode Texts Story failed!"},
    };
    for (const auto& text : texts) {
        if (!TextMap::Instance()->LoadTexts(text.path, text.table))
            log->Warning(text.failure);
    }
    log->Printf("Loading resources: Unicode Texts Ok");
}

void LoadDiary(const LoadingParts& parts, DebugLog* log)
{
    log->Printf("Loading resources: Diary ...");
    std::vector<DiaryPageEntry> entries;
    if (!ReadDiaryPageList("resources/maps/diary/DiaryPages.xml", entries))
        log->Die("Loading resources: Diary failed!");
    {
        // Taken only after the list has been read, so frames are not held up by that file.
        EngineLockShare engine(parts.engineLock);
        for (const DiaryPageEntry& entry : entries) {
            LoadDiaryPage(GetDiaryPageMaps(), entry, parts.services);
            engine.Share();
        }
    }
    log->Printf("Loading resources: Diary Ok");
}

void RunEngineWork(EngineLock& engineLock, const std::function<void()>& work)
{
    // Tested before locking, so that an absent part never makes a frame wait.
    if (!work)
        return;
    const std::lock_guard<EngineLock> engine(engineLock);
    work();
}

void InitBoard(const LoadingParts& parts, DebugLog* log)
{
    log->Printf("Loading: Graphics Board init...");
    const BoardSetUp& board = parts.initBoard;
    RunEngineWork(parts.engineLock, board.joinParts);
    // The longest part, and without the engine: the loading screen draws on.
    if (board.loadQuest)
        board.loadQuest();
    RunEngineWork(parts.engineLock, board.startGameMode);
    log->Printf("Loading: Graphics Board init Ok");
}

}  // namespace

int LoadResources(const LoadingParts& parts, const std::atomic<bool>& abandoned)
{
    DebugLog* log = DebugLog::Instance();
    BaseLoader& loader = parts.loader;
    // Wait for the loading screen to finish its logos.
    while (loader.GetCurrentStep() == 0) {
        // A quit during the logos may leave the step at 0 for good, so the wait itself has to
        // watch the flag.
        if (abandoned)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    log->Printf("Loading: Load Resources ...");

    log->Printf("Loading resources: Sounds ...");
    if (SoundManager::Instance()->LoadSoundsList() != 0)
        log->Warning("Loading resources: Sounds failed!");
    else
        log->Printf("Loading resources: Sounds Ok");
    if (abandoned)
        return 1;

    LoadTexts(log);
    if (abandoned)
        return 1;
    LoadDiary(parts, log);
    if (abandoned)
        return 1;

    // From here the flag is not looked at again until the extra stage has returned.
    InitBoard(parts, log);
    // With five steps, numbered 0 to 4, this sets 5 - 2 = 3 and the call at the end sets 5 - 1 =
    // 4.
    loader.SetStep(loader.GetStepCount() - 2);

    log->Printf("Loading: Minigames init...");
    parts.catalogue.InitMiniGames();
    log->Printf("Loading: Minigames init Ok");
    log->Printf("Loading: Widgets init...");
    parts.catalogue.InitWidgets();
    log->Printf("Loading: Widgets init Ok");

    if (parts.extraStage)
        parts.extraStage(abandoned);
    if (abandoned)
        return 1;
    log->Printf("Loading: Load Resources Ok");
    loader.SetStep(loader.GetStepCount() - 1);
    return 1;
}
