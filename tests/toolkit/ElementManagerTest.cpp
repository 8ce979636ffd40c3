/*
 * Checks how the element manager hands mouse and keys to the elements of a layer, how it names and
 * owns them, and what handlers may do while it updates. Each test builds its own screen, adds
 * elements to the one shared manager, plays input frame by frame and compares the signals that
 * come out. An element that was added belongs to the manager until it is detached; a refused one
 * stays with the test, which is why some are held in a unique_ptr.
 */
#include "ToolkitScreen.h"

#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIEdit.h"
#include "toolkit/GUISlideBar.h"
#include "toolkit/GUIText.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rectangle is left, top, right, bottom. The caller owns the button until AddElement accepts
// it.
GUIButtonEx* NewButton(const GUIRect& rect)
{
    return GUIButtonEx::Create(true, true, "Arial", L" ", rect, 18, true, 0);
}

TEST(ElementManagerTest, HoverEnterAndLeaveAndClickFollowTheScriptedMouse)
{
    ToolkitScreen screen;
    GUIButtonEx* button = NewButton({10, 10, 50, 30});
    ASSERT_TRUE(GUIManager::Instance()->AddElement(button, "Ok", 1));
    Recorder recorder;
    recorder.ConnectAll(button);

    // This point lies outside the button, so the first frame reports nothing.
    screen.script.At(0).MouseMove(5, 5);
    screen.script.At(1).MouseMove(20, 15);
    screen.script.At(2).MouseMove(21, 15);
    screen.script.At(4).ButtonDown(IND_MBUTTON_LEFT);
    screen.script.At(5).ButtonUp(IND_MBUTTON_LEFT);
    screen.script.At(6).MouseMove(50, 30);  // right and bottom lie outside

    screen.Frame();
    EXPECT_THAT(recorder.Take(), IsEmpty());
    screen.Frame();
    // The last number of a "move" is 1 while the mouse is over the element and 0 when it leaves.
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", button, 20, 15, 1}));
    EXPECT_TRUE(button->IsHovered());
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", button, 21, 15, 1}));
    screen.Frame();  // the mouse rests: nothing to report
    EXPECT_THAT(recorder.Take(), IsEmpty());
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"down", button, 21, 15, 1}));
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"up", button, 21, 15, 1}));
    screen.Frame();
    // Leaving is reported once, with the mouse position that already lies outside; the frame after
    // it is silent.
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", button, 50, 30, 0}));
    EXPECT_FALSE(button->IsHovered());
    screen.Frame();
    EXPECT_THAT(recorder.Take(), IsEmpty());
}

TEST(ElementManagerTest, OnlyTheTopmostShownElementUnderTheMouseTakesIt)
{
    ToolkitScreen screen;
    GUIManager* manager = GUIManager::Instance();
    GUIButtonEx* below = NewButton({0, 0, 40, 40});
    GUIButtonEx* above = NewButton({20, 20, 60, 60});
    GUIText* label = GUIText::Create(true, true, "Arial", L"label", {0, 0, 90, 60}, 18);
    // Elements added later lie above earlier ones. The point (30, 30) used below is inside all
    // three rectangles, so it would go to the label if labels took the mouse.
    ASSERT_TRUE(manager->AddElement(below, "Below", 1));
    ASSERT_TRUE(manager->AddElement(above, "Above", 1));
    ASSERT_TRUE(manager->AddElement(label, "Label", 1));  // labels take no mouse
    Recorder recorder;
    recorder.ConnectAll(below);
    recorder.ConnectAll(above);

    screen.script.At(0).MouseMove(30, 30).ButtonDown(IND_MBUTTON_LEFT).ButtonUp(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", above, 30, 30, 1}, SeenEvent{"down", above, 30, 30, 1},
                                             SeenEvent{"up", above, 30, 30, 1}));

    // Hidden, the upper button leaves and lets the lower one have the mouse.
    above->SetVisible(false);
    screen.script.At(1).ButtonDown(IND_MBUTTON_LEFT);
    screen.Frame();
    // The mouse has not moved, yet the hover is worked out anew: the lower button's entering comes
    // first, then the upper one's leaving, and the press goes to the new owner.
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", below, 30, 30, 1}, SeenEvent{"move", above, 30, 30, 0},
                                             SeenEvent{"down", below, 30, 30, 1}));

    // Disabled, it still reports the mouse moving over it but takes no clicks.
    below->SetEnabled(false);
    screen.script.At(2).ButtonUp(IND_MBUTTON_LEFT).MouseMove(31, 30).ButtonDown(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", below, 31, 30, 1}));

    // Another layer is not touched by this layer's update.
    screen.script.At(3).MouseMove(1, 1);
    // The point (1, 1) lies on the lower button, so an update of layer 1 would have reported a
    // move. This one updates layer 2.
    screen.Frame(2);
    EXPECT_THAT(recorder.Take(), IsEmpty());
}

// The left button's changes of each frame, and the button's signals they give.
struct ClickFrames {
    const char* what;
    std::vector<std::vector<InputEvent::Type>> frames;
    // Runs parallel to `frames`: entry n lists what frame n must give, so both need the same
    // length.
    std::vector<std::vector<const char*>> signals;
};

TEST(ElementManagerTest, ButtonChangesWithinOneFrameGoOutInTheirOrder)
{
    using T = InputEvent::Type;
    // The button is shared by the cases, so a case has to end with the mouse button up, or the
    // next one starts from a held press.
    const ClickFrames cases[] = {
        {"a click within one frame", {{T::ButtonDown, T::ButtonUp}}, {{"down", "up"}}},
        {"a release and the next press in one frame",
         {{T::ButtonDown}, {T::ButtonUp, T::ButtonDown}, {T::ButtonUp}},
         {{"down"}, {"up", "down"}, {"up"}}},
    };
    ToolkitScreen screen;
    GUIButtonEx* button = NewButton({10, 10, 50, 30});
    ASSERT_TRUE(GUIManager::Instance()->AddElement(button, "Ok", 1));
    // The mouse is put on the button before the recorder is connected, so this move does not show
    // up among the clicks.
    screen.input.Inject({T::MouseMove, 0, 20, 15});
    screen.Frame();
    Recorder recorder;
    recorder.ConnectAll(button);
    for (const ClickFrames& c : cases) {
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            for (T type : c.frames[frame])
                screen.input.Inject({type, IND_MBUTTON_LEFT});
            screen.Frame();
            // Copied into strings so that the comparison below looks at the letters and not at
            // pointers. Positions are left out, as the mouse stays where it is.
            std::vector<std::string> seen;
            for (const SeenEvent& event : recorder.Take())
                seen.push_back(event.what);
            EXPECT_EQ(seen, std::vector<std::string>(c.signals[frame].begin(), c.signals[frame].end()))
                << c.what << ", frame " << frame;
        }
    }
}

TEST(ElementManagerTest, RefusesDuplicateNamesOnALayerAndKeepsNamesApartByLayer)
{
    ToolkitScreen screen;
    GUIManager* manager = GUIManager::Instance();
    GUIButtonEx* first = NewButton({0, 0, 10, 10});
    // Refused several times below and still owned by the test meanwhile.
    std::unique_ptr<GUIButtonEx> second(NewButton({0, 0, 10, 10}));
    ASSERT_TRUE(manager->AddElement(first, "Name", 1));
    EXPECT_FALSE(manager->AddElement(second.get(), "Name", 1));
    EXPECT_EQ(manager->FindElement("Name", 1), first);
    EXPECT_FALSE(manager->AddElement(first, "Other", 1));  // held already
    EXPECT_FALSE(manager->AddElement(second.get(), "", 1));
    EXPECT_FALSE(manager->AddElement(nullptr, "Null", 1));
    ASSERT_TRUE(manager->AddElement(second.get(), "Name", 2));
    // Let go only after the manager has accepted it; before that a failed assertion would still
    // free the button.
    GUIButtonEx* held = second.release();
    EXPECT_EQ(manager->FindElement("Name", 2), held);
    EXPECT_EQ(held->GetLayer(), 2);
    EXPECT_EQ(manager->FindElement("Name", 3), nullptr);

    EXPECT_TRUE(manager->DeleteElement("Name", 1));
    // The first call has removed the element, so the same name is now unknown on this layer, while
    // layer 2 keeps its own.
    EXPECT_FALSE(manager->DeleteElement("Name", 1));
    EXPECT_EQ(manager->FindElement("Name", 1), nullptr);
    EXPECT_EQ(manager->FindElement("Name", 2), held);
}

TEST(ElementManagerTest, DetachedElementKeepsItsConnectionsAndCanBeAddedAgain)
{
    ToolkitScreen screen;
    GUIManager* manager = GUIManager::Instance();
    GUIButtonEx* button = NewButton({0, 0, 20, 20});
    ASSERT_TRUE(manager->AddElement(button, "Entry", 1));
    Recorder recorder;
    // Connected once, before the detaching; the signals seen after the button is added again prove
    // that the connections lasted.
    recorder.ConnectAll(button);

    // Detaching hands the ownership back to the test, unlike DeleteElement.
    std::unique_ptr<GUIElement> detached(manager->DetachElement("Entry", 1));
    ASSERT_EQ(detached.get(), button);
    EXPECT_EQ(manager->FindElement("Entry", 1), nullptr);
    EXPECT_EQ(manager->DetachElement("Entry", 1), nullptr);
    EXPECT_FALSE(manager->DeleteElement("Entry", 1));

    // Moves and presses where the button was, while the manager does not hold it.
    screen.script.At(0).MouseMove(5, 5).ButtonDown(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_THAT(recorder.Take(), IsEmpty());

    ASSERT_TRUE(manager->AddElement(detached.release(), "Entry", 1));
    screen.script.At(1).ButtonUp(IND_MBUTTON_LEFT);
    screen.script.At(2).ButtonDown(IND_MBUTTON_LEFT);
    screen.Frame();
    // The mouse already rests at (5, 5) when the button returns, so it gets an entering move
    // first. The release reaches it although the press came while it was away.
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"move", button, 5, 5, 1}, SeenEvent{"up", button, 5, 5, 1}));
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"down", button, 5, 5, 1}));
}

// Deletes elements from inside an event of the layer being updated.
struct Closer : SlotsSetBase {
    void OnDown(GUIElement* element, int, int, int)
    {
        // Counted so that the test can tell that the handler ran exactly once.
        ++calls;
        // Nothing after this line uses `element`; the second target is looked up by its own name.
        GUIManager::Instance()->DeleteElement(element->GetName(), element->GetLayer());
        GUIManager::Instance()->DeleteElement("Neighbour", 1);
    }
    int calls = 0;
};

TEST(ElementManagerTest, HandlerMayDeleteItsOwnElementAndOthersDuringTheUpdate)
{
    ToolkitScreen screen;
    GUIManager* manager = GUIManager::Instance();
    GUIButtonEx* button = NewButton({0, 0, 20, 20});
    GUIButtonEx* neighbour = NewButton({0, 0, 20, 20});
    // Both buttons cover the same place. "Close" is added second and lies on top, so it takes the
    // press.
    ASSERT_TRUE(manager->AddElement(neighbour, "Neighbour", 1));
    ASSERT_TRUE(manager->AddElement(button, "Close", 1));
    Closer closer;
    button->Connect("Event_Element_LButtonDown", &closer, &Closer::OnDown);
    Recorder recorder;
    recorder.ConnectAll(neighbour);

    // The release follows the press in the same frame, when the handler has already deleted both
    // buttons. Neither may get it.
    screen.script.At(0).MouseMove(5, 5).ButtonDown(IND_MBUTTON_LEFT).ButtonUp(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_EQ(closer.calls, 1);
    EXPECT_EQ(manager->FindElement("Close", 1), nullptr);
    EXPECT_EQ(manager->FindElement("Neighbour", 1), nullptr);
    // The neighbour was next in line under the mouse, but hears neither a move nor the release
    // once it is deleted. Both button pointers are stale from here on.
    EXPECT_THAT(recorder.Take(), IsEmpty());
    // The name is free again at once.
    EXPECT_TRUE(manager->AddElement(NewButton({0, 0, 1, 1}), "Close", 1));
}

// Each of its handlers waits for another thread that adds an element, as a
// handler waiting on the loading thread does.
struct WaitsForAnotherThread : SlotsSetBase {
    // One handler for each signal, because the arguments do not say which signal called.
    void Down(GUIElement* e, int, int, int) { Wait("down", e); }
    void Up(GUIElement* e, int, int, int) { Wait("up", e); }
    void Move(GUIElement* e, int, int, int) { Wait("move", e); }
    void Change(GUIElement* e, int, int, int) { Wait("change", e); }
    void Key(GUIElement* e, int, int, int) { Wait("key", e); }

    void ConnectAll(GUIElement* element)
    {
        element->Connect("Event_Element_LButtonDown", this, &WaitsForAnotherThread::Down);
        element->Connect("Event_Element_LButtonUp", this, &WaitsForAnotherThread::Up);
        element->Connect("Event_Element_MouseMove", this, &WaitsForAnotherThread::Move);
        element->Connect("Event_Element_OnChange", this, &WaitsForAnotherThread::Change);
        element->Connect("Event_Element_KeyDown", this, &WaitsForAnotherThread::Key);
    }

    // Starts a thread that adds a button through the manager and waits for its answer while the
    // handler is still running. If the update held the manager's lock during the call, the thread
    // could not finish and the wait would run out, which counts as stuck.
    void Wait(const std::string& what, GUIElement* element)
    {
        // Shared with the thread, which may still be waiting for the lock when a timed-out handler
        // returns and its locals are gone.
        auto added = std::make_shared<std::promise<bool>>();
        std::future<bool> result = added->get_future();
        // The running number keeps the names unique, and layer 2 keeps the added buttons away from
        // the layer being updated.
        const std::string name = "Added " + std::to_string(++calls);
        adders.emplace_back([added, name] {
            added->set_value(GUIManager::Instance()->AddElement(NewButton({0, 0, 1, 1}), name, 2));
        });
        // A bounded wait: a handler run under the manager's lock fails here instead of hanging.
        if (result.wait_for(std::chrono::seconds(2)) == std::future_status::ready && result.get())
            completed.insert(what + " " + element->GetName());
        else
            ++stuck;
    }

    // The frame has ended and the lock is free, so every adder ends.
    std::set<std::string> EndFrame()
    {
        // Also waits for adders whose handler gave up, so that no thread goes on into the next
        // frame.
        for (std::thread& adder : adders)
            adder.join();
        adders.clear();
        std::set<std::string> taken;
        // Hands out this frame's signals and leaves an empty set for the next.
        taken.swap(completed);
        return taken;
    }

    // A std::thread destroyed unjoined ends the program, so EndFrame has to follow each frame that
    // ran handlers.
    std::vector<std::thread> adders;
    // A set, so repeats within a frame count once and the order does not matter.
    std::set<std::string> completed;
    int calls = 0;
    int stuck = 0;
};

TEST(ElementManagerTest, HandlersMayWaitForAThreadThatUsesTheManager)
{
    ToolkitScreen screen(160, 80);
    GUIManager* manager = GUIManager::Instance();
    GUISlideBar* slider = GUISlideBar::Create(true, true, "Arial", L" ", {20, 10, 120, 30}, 18);
    GUIEdit* edit = GUIEdit::Create(true, true, "Arial", L"", {20, 40, 120, 60}, 18);
    ASSERT_TRUE(manager->AddElement(slider, "Slider", 1));
    ASSERT_TRUE(manager->AddElement(edit, "Edit", 1));
    WaitsForAnotherThread waiter;
    waiter.ConnectAll(slider);
    waiter.ConnectAll(edit);

    // Every place the update hands an element the input: hover, press, drag, release, keys and typed text.
    screen.script.At(0).MouseMove(30, 20).ButtonDown(IND_MBUTTON_LEFT);
    screen.script.At(1).MouseMove(80, 20);
    screen.script.At(2).ButtonUp(IND_MBUTTON_LEFT);
    screen.script.At(3).MouseMove(30, 50).ButtonDown(IND_MBUTTON_LEFT).ButtonUp(IND_MBUTTON_LEFT);
    screen.script.At(4).KeyDown(IND_X).Type(L"x");
    const std::set<std::string> expected[] = {
        {"move Slider", "change Slider", "down Slider"},
        {"move Slider", "change Slider"},
        {"up Slider"},
        {"move Slider", "move Edit", "down Edit", "up Edit"},
        {"key Edit", "change Edit"},
    };
    for (const std::set<std::string>& events : expected) {
        screen.Frame();
        // Frame has already moved the counter on, hence the - 1 in the message.
        EXPECT_EQ(waiter.EndFrame(), events) << "frame " << screen.frame - 1;
    }
    EXPECT_EQ(waiter.stuck, 0);
    // The button added from inside the very first handler is really held by the manager, on layer
    // 2.
    EXPECT_NE(manager->FindElement("Added 1", 2), nullptr);
    EXPECT_EQ(edit->GetText(), L"x");
}

}  // namespace
