#include "CatalogueFixture.h"
#include "app/LoadingThread.h"
#include "app/WidgetCatalogue.h"
#include "core/BaseLoader.h"

#include <future>
#include <set>
#include <thread>
#include <vector>

namespace {

// Records each step it is told of: whether the loader lock was held then
// (another thread cannot take it) and how many widgets were registered.
class RecordingLoader : public BaseLoader {
public:
    explicit RecordingLoader(const WidgetManager& widgets) : BaseLoader(nullptr, 5), widgets_(widgets) {}

    struct Step {
        int step;
        bool lockHeld;
        int widgetsRegistered;
    };

    int Init() override { return 0; }
    void Update(double) override {}
    void Render() override {}
    void Release() override {}
    void UpdateText() override {}
    void OnStep(int step) override
    {
        const bool free = std::async(std::launch::async, [this] {
                              const bool taken = lock_.try_lock();
                              if (taken)
                                  lock_.unlock();
                              return taken;
                          }).get();
        steps.push_back({step, !free, widgets_.GetNextWidgetId() - WidgetManager::kFirstWidgetId});
    }

    std::vector<Step> steps;

private:
    const WidgetManager& widgets_;
};

using LoadingThreadTest = CatalogueFixture;

TEST_F(LoadingThreadTest, SetsStepThreeBeforeTheWidgetsAndStepFourAfterThemUnderTheLock)
{
    folder_.Write("resources/maps/diary/DiaryPages.xml", "<DiaryPages/>");
    RecordingLoader loader(widgets_);
    WidgetCatalogue catalogue(CatalogueParts());
    loader.SetStep(1);  // the logos are over
    loader.steps.clear();

    const std::atomic<bool> abandoned{false};
    size_t stepsBeforeBoard = 99;
    BoardSetUp initBoard;
    initBoard.startGameMode = [&] { stepsBeforeBoard = loader.steps.size(); };
    EXPECT_EQ(LoadResources({loader, engineLock_, services_, initBoard, catalogue, {}}, abandoned), 1);

    EXPECT_EQ(stepsBeforeBoard, 0u);  // the board is set up before step 3
    ASSERT_EQ(loader.steps.size(), 2u);
    EXPECT_EQ(loader.steps[0].step, 3);
    EXPECT_TRUE(loader.steps[0].lockHeld);
    EXPECT_EQ(loader.steps[0].widgetsRegistered, 0);
    EXPECT_EQ(loader.steps[1].step, 4);
    EXPECT_TRUE(loader.steps[1].lockHeld);
    EXPECT_EQ(loader.steps[1].widgetsRegistered, 24);
    EXPECT_EQ(loader.GetCurrentStep(), 4);  // the last step is the loading screen's
}

// The loading screen's frames go on while the diary pages load (one page at a
// time holds the engine lock) and while the quest reads its files (no lock).
TEST_F(LoadingThreadTest, TheLoadingScreenDrawsBetweenDiaryPagesAndWhileTheQuestLoads)
{
    // Many pages of some length: a frame that happens not to be queued at
    // one page's end (its thread not scheduled, on a busy machine) gets in at
    // another's.
    constexpr size_t kPages = 40;
    std::string nodes;
    for (int node = 0; node < 40; ++node)
        nodes += "<textnode item_id=\"t" + std::to_string(node) + "\" x=\"1\" y=\"2\" z=\"0\" layer=\"1\" width=\"9\" height=\"9\" font=\"f\" text=\"x\"/>";
    std::string pages;
    for (size_t page = 0; page < kPages; ++page) {
        const std::string file = "resources/maps/diary/Page" + std::to_string(page) + ".xml";
        folder_.Write(file, "<map><nodes>" + nodes + "</nodes></map>");
        pages += "<page id=\"" + std::to_string(page) + "\" mapfile=\"" + file + "\"/>";
    }
    folder_.Write("resources/maps/diary/DiaryPages.xml", "<DiaryPages>" + pages + "</DiaryPages>");
    GetDiaryPageMaps().clear();
    RecordingLoader loader(widgets_);
    WidgetCatalogue catalogue(CatalogueParts());
    loader.SetStep(1);

    EngineLock engineLock(std::chrono::milliseconds(0));  // shared after every piece
    std::atomic<bool> loaded{false};
    std::atomic<int> frames{0};
    std::set<size_t> pagesSeenByFrames;
    std::thread frameLoop([&] {
        while (!loaded) {
            const std::lock_guard<EngineLock> frame(engineLock);
            ++frames;
            pagesSeenByFrames.insert(GetDiaryPageMaps().size());
        }
    });
    while (frames == 0)
        std::this_thread::yield();  // the frame loop waits for the lock from now on
    bool drewWhileQuestLoaded = false;
    BoardSetUp initBoard;
    initBoard.loadQuest = [&] {
        const int before = frames;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (frames < before + 2 && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        drewWhileQuestLoaded = frames >= before + 2;
    };
    const std::atomic<bool> abandoned{false};
    LoadResources({loader, engineLock, services_, initBoard, catalogue, {}}, abandoned);
    loaded = true;
    frameLoop.join();

    EXPECT_EQ(GetDiaryPageMaps().size(), kPages);
    EXPECT_TRUE(pagesSeenByFrames.upper_bound(0) != pagesSeenByFrames.lower_bound(kPages))
        << "no frame between two diary pages";
    EXPECT_TRUE(drewWhileQuestLoaded);
    GetDiaryPageMaps().clear();
}

TEST_F(LoadingThreadTest, WaitsForTheLogosAndStopsWhenAbandoned)
{
    RecordingLoader loader(widgets_);
    WidgetCatalogue catalogue(CatalogueParts());
    LoadingThread thread;
    std::atomic<bool> stageRan{false};
    BoardSetUp initBoard;
    initBoard.joinParts = [&] { stageRan = true; };
    thread.Start({loader, engineLock_, services_, initBoard, catalogue,
                  [&](const std::atomic<bool>&) { stageRan = true; }});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    thread.Join();  // still at step 0: nothing was loaded
    EXPECT_FALSE(stageRan);
    EXPECT_TRUE(loader.steps.empty());
    EXPECT_EQ(widgets_.GetNextWidgetId(), WidgetManager::kFirstWidgetId);
}

}  // namespace
