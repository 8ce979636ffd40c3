#include "app/LoadingThread.h"

#include "core/BaseLoader.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"

#include <chrono>

LoadingThread::~LoadingThread()
{
    Join();
}

void LoadingThread::Start(BaseLoader* loader, LoadingStage extraStage)
{
    thread_ = std::thread([this, loader, extraStage = std::move(extraStage)] {
        LoadResources(loader, abandoned_, extraStage);
    });
}

void LoadingThread::Join()
{
    abandoned_ = true;
    if (thread_.joinable())
        thread_.join();
}

int LoadResources(BaseLoader* loader, const std::atomic<bool>& abandoned, const LoadingStage& extraStage)
{
    DebugLog* log = DebugLog::Instance();
    // Wait for the loading screen to finish its logos.
    while (loader->GetCurrentStep() == 0) {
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

    log->Printf("Loading resources: Unicode Texts ...");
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

    // The diary pages, the game board's rooms, the mini-games and the windows
    // load here as they arrive, each followed by the same check.
    if (extraStage)
        extraStage(abandoned);
    if (abandoned)
        return 1;
    loader->SetStep(loader->GetStepCount() - 2);
    log->Printf("Loading: Load Resources Ok");
    loader->SetStep(loader->GetStepCount() - 1);
    return 1;
}
