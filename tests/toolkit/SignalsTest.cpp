/*
 * Checks how connections between a button's events and a Recorder end: when the receiver dies,
 * when one connection is cut by hand, and when the button dies first. The first two tests send
 * real events through a scripted frame, while the last needs only the two objects and their
 * destruction.
 */
#include "ToolkitScreen.h"

#include "toolkit/GUIButtonEx.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SignalsTest, ReceiverDestroyedBeforeTheSignalFiresIsNotCalled)
{
    ToolkitScreen screen;
    GUIButtonEx* button = GUIButtonEx::Create(true, true, "Arial", L" ", {0, 0, 20, 20}, 18, true, 0);
    ASSERT_TRUE(GUIManager::Instance()->AddElement(button, "Button", 1));
    Recorder survivor;
    survivor.ConnectAll(button);
    {
        auto gone = std::make_unique<Recorder>();
        gone->ConnectAll(button);
    }
    screen.script.At(0).MouseMove(3, 4).ButtonDown(IND_MBUTTON_LEFT);
    screen.Frame();  // would touch freed memory if the dead receiver were called
    EXPECT_THAT(survivor.Take(), ElementsAre(SeenEvent{"move", button, 3, 4, 1}, SeenEvent{"down", button, 3, 4, 1}));
}

TEST(SignalsTest, OneConnectionEndsByItselfAndUnknownEventsConnectNothing)
{
    ToolkitScreen screen;
    GUIButtonEx* button = GUIButtonEx::Create(true, true, "Arial", L" ", {0, 0, 20, 20}, 18, true, 0);
    ASSERT_TRUE(GUIManager::Instance()->AddElement(button, "Button", 1));
    Recorder recorder;
    // The returned connection is kept so that this one handler can be cut off while the release
    // handler on the same recorder stays connected.
    boost::signals2::connection down = button->Connect("Event_Element_LButtonDown", &recorder, &Recorder::Down);
    button->Connect("Event_Element_LButtonUp", &recorder, &Recorder::Up);
    EXPECT_FALSE(button->Connect("Event_Element_Click", &recorder, &Recorder::Down).connected());
    EXPECT_EQ(button->GetEvent("Event_Element_Click"), nullptr);

    down.disconnect();
    screen.script.At(0).MouseMove(3, 4).ButtonDown(IND_MBUTTON_LEFT).ButtonUp(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"up", button, 3, 4, 1}));
}

TEST(SignalsTest, ElementDestroyedBeforeItsReceiverLeavesTheReceiverWhole)
{
    Recorder recorder;
    // This button is never added to the manager, so the unique_ptr owns it and the test chooses
    // when it dies.
    std::unique_ptr<GUIButtonEx> button(GUIButtonEx::Create(true, true, "Arial", L" ", {0, 0, 1, 1}, 18, true, 0));
    recorder.ConnectAll(button.get());
    button.reset();
    Recorder copy = recorder;  // a copy starts without connections
    // There is no value to compare: the test passes if the recorder and its copy can still be
    // destroyed after the button is gone.
    SUCCEED();
}

}  // namespace
