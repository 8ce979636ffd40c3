/*
 * Checks how the widget registry orders, updates, draws, shows and releases widgets, using a
 * widget that writes its calls into a journal. Add gives widgets rising layers, so the order of
 * the Add calls is the stacking order, bottom first. A test lets the registry walk its widgets and
 * then compares the whole journal, which settles both who ran and in what order. Hooks set on a
 * widget change it or the registry in the middle of a walk. The last test works on the shared
 * instance instead of the fixture's own registry.
 */
#include "core/TimerManager.h"
#include "core/WidgetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// A widget that writes down what the registry asks of it. Like the game's
// windows it stays visible while it closes, until it is hidden.
class RecordingWidget : public WidgetBase {
public:
    explicit RecordingWidget(Journal* journal) : journal_(journal) {}

    void Update(int mouseX, int mouseY, int flag) override
    {
        journal_->push_back("update " + GetName());
        // The journal line is written before the hook runs, so it stands even when the hook hides
        // or removes this widget.
        if (duringUpdate)
            duringUpdate();
    }
    void Render() override
    {
        journal_->push_back("render " + GetName());
        if (duringRender)
            duringRender();
    }
    void Show() override
    {
        journal_->push_back("show " + GetName());
        WidgetBase::Show();
    }
    void Close() override { journal_->push_back("close " + GetName()); }

    // Hooks that run inside the registry's walk; an empty one is skipped. The tests capture their
    // local shared_ptrs by reference, so a widget never owns itself through its own hook.
    std::function<void()> duringUpdate;
    std::function<void()> duringRender;

private:
    // Not owned. The widgets of a test share one journal, which puts their calls on a single time
    // line.
    Journal* journal_;
};

class WidgetManagerTest : public ::testing::Test {
protected:
    // Initialised with the next id as its layer and registered, as the
    // window catalogue and the message boxes do.
    std::shared_ptr<RecordingWidget> Add(const std::string& name, WidgetBase::Rect rect = {0, 0, 10, 10},
                                         bool modal = false)
    {
        auto widget = std::make_shared<RecordingWidget>(&journal_);
        widget->Init(rect.x, rect.y, rect.width, rect.height, registry_.GetNextWidgetId(), name);
        widget->SetModal(modal);
        // Active matters to the modal rule: an active widget waits below a visible modal one,
        // while an inactive one counts as fading out and still runs.
        widget->SetActive(true);
        registry_.AddWidget(widget);
        return widget;
    }

    // Declared before the registry, which is given its address: the timers are built first and
    // destroyed last.
    TimerManager timers_;
    WidgetManager registry_{&timers_};
    Journal journal_;
};

TEST_F(WidgetManagerTest, IdsStartAt35AndAreTheLayers)
{
    const auto first = Add("MGKnots");
    const auto second = Add("Inventory");
    EXPECT_EQ(first->GetLayer(), 35);
    EXPECT_EQ(second->GetLayer(), 36);
    EXPECT_EQ(registry_.GetNextWidgetId(), 37);
    EXPECT_EQ(registry_.GetTopWidget(), second);
    EXPECT_NE(timers_.GetTicks("showWidget"), TimerManager::kUnknownTicks);
}

TEST_F(WidgetManagerTest, UpdatesFromTheTopDownAndDrawsFromTheBottomUpOnlyTheVisible)
{
    Add("a");
    // Invisible from the start, so it must be absent from both walks although it is registered
    // between "a" and "b".
    Add("hidden")->SetVisible(false);
    Add("b");
    Add("c");

    // The mouse lies outside the 10 x 10 widgets and none of them is modal, so nothing takes it.
    EXPECT_FALSE(registry_.Update(500, 500));
    registry_.Render();
    EXPECT_EQ(journal_, (Journal{"update c", "update b", "update a", "render a", "render b", "render c"}));
}

TEST_F(WidgetManagerTest, ModalRule)
{
    // The search bar at the bottom, a window fading out, a modal window.
    const auto bar = Add("Inventory", {0, 668, 1024, 100});
    const auto closing = Add("WindowHelp", {0, 0, 100, 100});
    closing->SetActive(false);
    const auto modal = Add("WindowOptions", {300, 200, 400, 300}, true);

    struct Case {
        const char* what;
        bool modalVisible;
        int mouseX, mouseY;
        bool taken;
        Journal updated;
    };
    // A visible modal window takes the mouse wherever it is: (900, 10) lies outside its 300..700
    // by 200..500 area and still counts as taken. It also stops the active bar from updating, but
    // not the inactive closing window. With the modal window hidden, only a widget under the mouse
    // takes it: (500, 700) is on the bar, which starts at y 668. Taking the mouse does not end the
    // walk, as the bar still updates below the closing window at (50, 50).
    const Case cases[] = {
        {"modal, mouse nowhere", true, 900, 10, true, {"update WindowOptions", "update WindowHelp"}},
        {"modal, mouse on the bar", true, 500, 700, true, {"update WindowOptions", "update WindowHelp"}},
        {"no modal, mouse nowhere", false, 900, 10, false, {"update WindowHelp", "update Inventory"}},
        {"no modal, mouse on the bar", false, 500, 700, true, {"update WindowHelp", "update Inventory"}},
        {"no modal, mouse on the closing window", false, 50, 50, true, {"update WindowHelp", "update Inventory"}},
    };
    for (const Case& c : cases) {
        modal->SetVisible(c.modalVisible);
        journal_.clear();
        EXPECT_EQ(registry_.Update(c.mouseX, c.mouseY), c.taken) << c.what;
        EXPECT_EQ(journal_, c.updated) << c.what;
    }
}

TEST_F(WidgetManagerTest, AWindowFadingOutBelowAModalOneRunsUntilItIsHidden)
{
    const auto closing = Add("WindowHelp");
    Add("MainMenu", {0, 0, 10, 10}, true);
    registry_.HideWidget("WindowHelp");
    closing->duringUpdate = [&] { closing->SetVisible(false); };  // the fade ends

    // In the first pass the closing window runs below the modal menu and hides itself; in the
    // second it is invisible and is passed over.
    registry_.Update(0, 0);
    registry_.Update(0, 0);
    EXPECT_EQ(journal_, (Journal{"close WindowHelp", "update MainMenu", "update WindowHelp", "update MainMenu"}));
}

TEST_F(WidgetManagerTest, AMessageBoxMadeOverAModalWindowComesFirst)
{
    const auto menu = Add("MainMenu", {0, 0, 10, 10}, true);
    menu->duringUpdate = [&] { Add("60", {0, 0, 10, 10}, true); };

    registry_.Update(0, 0);
    menu->duringUpdate = nullptr;
    // Drops what the first pass wrote, so the test does not fix whether a box made during a walk
    // already runs in that walk.
    journal_.clear();
    registry_.Update(0, 0);
    registry_.Render();
    // The box runs above the menu; the menu, active below a modal box, waits.
    EXPECT_EQ(journal_, (Journal{"update 60", "render MainMenu", "render 60"}));
}

TEST_F(WidgetManagerTest, WidgetsRemovedOrAddedDuringAWalk)
{
    const auto bottom = Add("bottom");
    const auto exitBox = Add("WindowExit");
    const auto middle = Add("middle");
    const auto top = Add("top");
    // The exit question is asked again: the old box goes, a new one comes on top.
    middle->duringUpdate = [&] {
        registry_.RemoveWidget(exitBox);
        Add("WindowExit");
    };
    // A widget that removes itself while it runs.
    top->duringRender = [&] { registry_.RemoveWidget(top); };

    registry_.Update(0, 0);
    registry_.Render();
    EXPECT_EQ(journal_, (Journal{"update top", "update middle", "update bottom", "render bottom", "render middle",
                                 "render top", "render WindowExit"}));
    // The four first widgets took layers 35 to 38, so the new box has 39 and is on top once "top"
    // is gone.
    EXPECT_EQ(registry_.GetTopWidget()->GetLayer(), 39);
    EXPECT_EQ(registry_.GetWidget("WindowExit")->GetLayer(), 39);
}

TEST_F(WidgetManagerTest, ShowAndHideByName)
{
    const auto first = Add("MainMenu");
    const auto duplicate = Add("MainMenu");
    Add("WindowHelp");
    first->SetVisible(false);

    // Two widgets share this name. The calls by name reach the one added first, as the single
    // "show" and "close" entries and GetWidget show.
    registry_.ShowWidget("MainMenu");
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(first->IsActive());
    registry_.HideWidget("MainMenu");
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(first->IsVisible());  // fading out, in a window

    registry_.ShowWidget("NoSuchWindow");
    registry_.HideWidget("NoSuchWindow");
    EXPECT_EQ(registry_.GetWidget("NoSuchWindow"), nullptr);
    EXPECT_EQ(journal_, (Journal{"show MainMenu", "close MainMenu"}));
    EXPECT_EQ(registry_.GetWidget("MainMenu"), first);

    journal_.clear();
    registry_.HideAll();
    // Both widgets of the same name are closed, the first one again although it is already
    // inactive.
    EXPECT_EQ(journal_, (Journal{"close MainMenu", "close MainMenu", "close WindowHelp"}));
    EXPECT_FALSE(duplicate->IsActive());
}

TEST_F(WidgetManagerTest, RemovingReleasesOnlyThatWidget)
{
    const auto kept = Add("a");
    // The shared_ptr that Add returns dies with this statement, which leaves the registry as the
    // only owner.
    std::weak_ptr<WidgetBase> removed = Add("b");
    registry_.RemoveWidget(removed.lock());
    EXPECT_TRUE(removed.expired());
    // A widget that was never registered must be ignored and leave the others in place.
    registry_.RemoveWidget(std::make_shared<RecordingWidget>(&journal_));
    EXPECT_EQ(registry_.GetTopWidget(), kept);
}

TEST_F(WidgetManagerTest, ScaleAndScreenPlacementReachEveryWidgetAlsoLaterOnes)
{
    const auto early = Add("early", {100, 40, 200, 100});
    registry_.SetScale(0.5f);
    registry_.SetScreenPlacement({1920, 1080, 128, 0});
    const auto late = Add("late", {100, 40, 200, 100});

    for (const auto& widget : {early, late}) {
        // The scale is applied to the rectangle, the placement is not: x is 100 * 0.5 = 50,
        // without the offset of 128.
        EXPECT_EQ(widget->GetRect().x, 50) << widget->GetName();
        EXPECT_EQ(widget->GetRect().width, 100) << widget->GetName();
        EXPECT_EQ(widget->GetScreenPlacement().offsetX, 128) << widget->GetName();
    }
}

TEST(WidgetManagerInstanceTest, DestroyReleasesEveryWidget)
{
    WidgetManager* registry = WidgetManager::Instance();
    auto widget = std::make_shared<WidgetBase>();
    widget->Init(0, 0, 10, 10, registry->GetNextWidgetId(), "MainMenu");
    registry->AddWidget(widget);
    std::weak_ptr<WidgetBase> held = widget;
    // Gives up the test's own reference, so the weak pointer expires only if Destroy releases the
    // registry's.
    widget.reset();

    EXPECT_EQ(WidgetManager::Instance(), registry);
    WidgetManager::Destroy();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(WidgetManager::Instance()->GetWidget("MainMenu"), nullptr);
    // The line above made a new instance by asking for it; it is destroyed so that it does not
    // reach into other tests.
    WidgetManager::Destroy();
}

}  // namespace
