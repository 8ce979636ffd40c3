#include "CatalogueFixture.h"
#include "app/LoadingThread.h"
#include "app/WidgetCatalogue.h"
#include "core/BaseLoader.h"

#include <future>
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
    const auto initBoard = [&] { stepsBeforeBoard = loader.steps.size(); };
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

TEST_F(LoadingThreadTest, WaitsForTheLogosAndStopsWhenAbandoned)
{
    RecordingLoader loader(widgets_);
    WidgetCatalogue catalogue(CatalogueParts());
    LoadingThread thread;
    std::atomic<bool> stageRan{false};
    thread.Start({loader, engineLock_, services_, [&] { stageRan = true; }, catalogue,
                  [&](const std::atomic<bool>&) { stageRan = true; }});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    thread.Join();  // still at step 0: nothing was loaded
    EXPECT_FALSE(stageRan);
    EXPECT_TRUE(loader.steps.empty());
    EXPECT_EQ(widgets_.GetNextWidgetId(), WidgetManager::kFirstWidgetId);
}

}  // namespace
