/*
 * Plays scripted mouse input to a list box and a slider, then checks their state and the events
 * they report. Each test adds one element to layer 1, connects a Recorder and runs ToolkitScreen
 * frames. The mouse position carries over from frame to frame, so a later step may press without
 * moving first. Take empties the recorder, so each check covers only what happened since the last
 * one.
 */
#include "ToolkitScreen.h"

#include "toolkit/GUIListBox.h"
#include "toolkit/GUISlideBar.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ListBoxTest, ClickSelectsTheLineUnderTheMouse)
{
    ToolkitScreen screen;
    GUIListBox* list = GUIListBox::Create(true, true, "Arial", L"", {10, 10, 90, 40}, 10);  // three rows
    ASSERT_TRUE(GUIManager::Instance()->AddElement(list, "Players", 1));
    list->SetScrolling(false);
    for (const wchar_t* name : {L"Ann", L"Bob", L"Cid", L"Dee"})
        list->AddLine(name);
    // Set before the recorder is connected, so the recorder can hold only what the click causes.
    list->SetSelected(0);
    Recorder recorder;
    list->Connect("Event_Element_OnChange", &recorder, &Recorder::Change);

    // Rows are 10 pixels high from y = 10, so y = 25 falls in row (25 - 10) / 10 = 1, which is
    // Bob.
    screen.script.At(0).MouseMove(20, 25).ButtonDown(IND_MBUTTON_LEFT).ButtonUp(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(list->GetSelectedText(), L"Bob");
    EXPECT_THAT(recorder.Take(), ElementsAre(SeenEvent{"change", list, 20, 25, 1}));

    screen.script.At(1).ButtonDown(IND_MBUTTON_LEFT).ButtonUp(IND_MBUTTON_LEFT);  // the same line again
    screen.Frame();
    EXPECT_THAT(recorder.Take(), IsEmpty());

    // The box covers y 10 to 39: 39 is the last pixel of row 2, and 9 is just above the box.
    EXPECT_EQ(list->LineAt(20, 39), 2);
    EXPECT_EQ(list->LineAt(20, 9), -1);
    list->SetSelected(3);  // below the box: with scrolling off the box still starts at its first line
    EXPECT_EQ(list->LineAt(20, 15), 0);
    list->SetScrolling(true);  // now the shown lines follow the selection
    EXPECT_EQ(list->LineAt(20, 15), 1);
    EXPECT_EQ(list->LineAt(20, 35), 3);

    // With four lines the last index is 3, so 4 is out of range and clears the selection instead
    // of keeping the old one.
    list->SetSelected(4);
    EXPECT_EQ(list->GetSelected(), -1);
    EXPECT_EQ(list->GetSelectedText(), L"");
    list->SetSelected(2);
    list->Clear();
    EXPECT_EQ(list->GetSelected(), -1);
    EXPECT_EQ(list->GetLineCount(), 0);
    EXPECT_EQ(list->LineAt(20, 15), -1);
}

TEST(SlideBarTest, DragSetsTheValueUntilTheButtonIsLetGo)
{
    ToolkitScreen screen(160, 64);
    GUISlideBar* slider = GUISlideBar::Create(true, true, "Arial", L" ", {20, 10, 120, 30}, 18);
    ASSERT_TRUE(GUIManager::Instance()->AddElement(slider, "Volume", 1));
    slider->SetValue(0.5f);
    Recorder recorder;
    slider->Connect("Event_Element_OnChange", &recorder, &Recorder::Change);
    slider->Connect("Event_Element_LButtonDown", &recorder, &Recorder::Down);
    slider->Connect("Event_Element_LButtonUp", &recorder, &Recorder::Up);

    screen.script.At(0).MouseMove(45, 20).ButtonDown(IND_MBUTTON_LEFT);
    screen.script.At(1).MouseMove(100, 25);
    screen.script.At(2).MouseMove(150, 50);  // outside, still dragging
    screen.script.At(3).ButtonUp(IND_MBUTTON_LEFT);
    screen.script.At(4).MouseMove(30, 20);
    // The slider spans x 20 to 120, so x = 45 gives 25 / 100 = 0.25 and x = 100 gives 0.8. At x =
    // 150 the result would be 1.3 and is clamped to 1. The last move, to x = 30, would give 0.1 if
    // the drag had not ended.
    const float values[] = {0.25f, 0.8f, 1.0f, 1.0f, 1.0f};
    for (float value : values) {
        screen.Frame();
        EXPECT_FLOAT_EQ(slider->GetValue(), value) << "frame " << screen.frame - 1;
    }
    // The value changes before the press is reported, and the release arrives even though the
    // mouse is outside the slider.
    EXPECT_THAT(recorder.Take(),
                ElementsAre(SeenEvent{"change", slider, 45, 20, 1}, SeenEvent{"down", slider, 45, 20, 1},
                            SeenEvent{"change", slider, 100, 25, 1}, SeenEvent{"change", slider, 150, 50, 1},
                            SeenEvent{"up", slider, 150, 50, 0}));

    slider->SetValue(-3.0f);  // set by hand: clamped, not reported
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    slider->SetEnabled(false);
    // The mouse still rests at (30, 20), inside the slider, so an enabled one would jump to 0.1.
    screen.script.At(5).ButtonDown(IND_MBUTTON_LEFT);
    screen.Frame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_THAT(recorder.Take(), IsEmpty());
}

}  // namespace
