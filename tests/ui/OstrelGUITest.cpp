/*
 * Checks the GUI object's tooltip, speech bubble, penalty cursor and message boxes. Time moves
 * only when a test says so: world.Frame advances the clock, then Update steps the tooltip and the
 * penalty, and UpdateSay steps the bubble. Sounds end up as text lines in world.sound.calls, so
 * tests can count them and compare their order. The recording classes take the place of the real
 * boxes and the window's board; a box keeps its callback until a test runs it as the user's
 * answer.
 */
#include "core/WindowHookBoard.h"
#include "support/UiWorld.h"
#include "toolkit/GUIText.h"
#include "ui/OstrelGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the message keys in order but only the latest callback. topmost is set by the test to act
// as if another window had covered the box.
class RecordingBox : public InterfaceMessageBox {
public:
    void ShowMessage(const std::string& messageKey, std::function<void()> onAccept) override
    {
        shown.push_back(messageKey);
        accept = std::move(onAccept);
    }
    bool IsTopmost() const override { return topmost; }

    std::vector<std::string> shown;
    std::function<void()> accept;
    bool topmost = true;
};

// Notes each box asked for as one line of text and keeps it alive in boxes, so a test can reach
// into it after the GUI has let it go.
class RecordingBoxes : public InterfaceMessageBoxes {
public:
    std::shared_ptr<InterfaceMessageBox> MakeNotice(const std::string& headerKey) override
    {
        made.push_back("notice|" + headerKey);
        boxes.push_back(std::make_shared<RecordingBox>());
        return boxes.back();
    }
    std::shared_ptr<InterfaceMessageBox> MakeQuestion(const std::string& headerKey, float darkening,
                                                      const std::string& widgetName) override
    {
        // std::to_string writes 0.75 as 0.750000; the first four characters keep just 0.75.
        made.push_back("question|" + headerKey + "|" + std::to_string(darkening).substr(0, 4) + "|" + widgetName);
        boxes.push_back(std::make_shared<RecordingBox>());
        return boxes.back();
    }
    // The stored pointers serve for comparison alone. Since boxes still owns every box, no address
    // can be reused by a later one.
    void Remove(const std::shared_ptr<InterfaceMessageBox>& box) override { removed.push_back(box.get()); }

    std::vector<std::string> made;
    std::vector<std::shared_ptr<RecordingBox>> boxes;
    std::vector<const InterfaceMessageBox*> removed;
};

// Only the close request is remembered, as the answer to the exit question sets it. The other
// calls are accepted and dropped.
class RecordingBoard : public WindowHookBoard {
public:
    bool IsGameStarted() const override { return true; }
    bool IsCloseRequested() const override { return closeRequested; }
    int GetPauseState() const override { return 0; }
    void SetPauseState(int) override {}
    void Pause(bool) override {}
    void SetCloseRequest(bool request) override { closeRequested = request; }
    void SetScreenSize(int, int) override {}
    void ResumeParticles() override {}
    void ResumeInterface() override {}
    void ResumeMenuChannel() override {}

    bool closeRequested = false;
};

// Members are built in order and destroyed in reverse, so gui, declared last, comes after the
// world and the recorders it points to and goes before them.
class OstrelGUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base's Init does not run by itself here, so it is called by its qualified name
        // before the GUI's own, which returns 0 on success.
        gui.BaseGUI::Init();
        ASSERT_EQ(gui.Init(), 0);
        gui.Connect(OstrelGUI::Links{&boxes, &board});
    }
    void TearDown() override
    {
        gui.BaseGUI::Release();
        gui.Release();
    }

    // Frames of `ms` each for `total` milliseconds, the bubble updated in each.
    void SayFor(int total, int ms)
    {
        // A total that is no multiple of ms runs one frame past it. SayFor(100, 100) is a single
        // frame.
        for (int t = 0; t < total; t += ms) {
            world.Frame(ms);
            gui.UpdateSay();
        }
    }

    UiWorld world;
    RecordingBoxes boxes;
    RecordingBoard board;
    OstrelGUI gui{world.BaseServices(), world.Services()};
};

TEST(TooltipClampTest, CentreKeepsTheTooltipInsideTheBounds)
{
    // A text 100 pixels wide: half width 50 plus 20 of frame.
    const struct {
        // The limits are 75 from either edge, 5 more than the half width of 70 passed in: 0 + 75 =
        // 75 on the left and 1024 - 75 = 949 on the right. The last two cases sit exactly on a
        // limit and stay put.
        int x, expected;
    } cases[] = {{30, 75}, {1000, 949}, {500, 500}, {75, 75}, {949, 949}};
    for (const auto& c : cases)
        EXPECT_EQ(OstrelGUI::ClampTooltipCentre(c.x, 70, 0, 1024), c.expected) << c.x;
}

TEST_F(OstrelGUITest, TooltipFadesInAndRestartsWhenItMoves)
{
    gui.ShowTooltip("key", 500, 300, 0, 0, 1024, 768);
    world.Frame(100);
    gui.Update();
    // The tooltip gains 0.512 for each millisecond, so 100 ms make 51.2.
    EXPECT_NEAR(gui.GetTooltipAlpha(), 51.2, 0.01);
    EXPECT_EQ(gui.GetTooltipText()->GetText(), L"An old key");
    EXPECT_TRUE(gui.GetTooltipCentre().IsShow());

    gui.ShowTooltip("key", 500, 300, 0, 0, 1024, 768);
    world.Frame(100);
    gui.Update();
    // The same text at the same place counts as the same tooltip, so the fade goes on: 51.2 + 51.2
    // = 102.4.
    EXPECT_NEAR(gui.GetTooltipAlpha(), 102.4, 0.01);

    gui.ShowTooltip("key", 620, 300, 0, 0, 1024, 768);
    // A new x starts the fade over at once, before any update.
    EXPECT_EQ(gui.GetTooltipAlpha(), 0.0);
    world.Frame(100);
    gui.Update();
    EXPECT_NEAR(gui.GetTooltipAlpha(), 51.2, 0.01);
    // The picture takes whole numbers, so 51.2 becomes 51.
    EXPECT_EQ(gui.GetTooltipCentre().GetTransparency(), 51);

    // Nobody asks in this frame: it fades out, its pictures still shown.
    gui.ShowTooltip("", 0, 0, 0, 0, 1024, 768);
    world.Frame(50);
    gui.Update();
    // Fading out has the same speed as fading in: 50 ms take 25.6 off 51.2.
    EXPECT_NEAR(gui.GetTooltipAlpha(), 25.6, 0.01);
    EXPECT_FALSE(gui.IsTooltipWanted());
}

TEST_F(OstrelGUITest, SayOfTheShownTextChangesNothing)
{
    gui.Say("door_locked", "creak", "voiceA", 1);
    EXPECT_EQ(gui.GetSayText(), L"It is locked.");
    const std::vector<std::string> first = world.sound.calls;
    EXPECT_EQ(world.sound.Count("play|creak|Sound"), 1);
    EXPECT_EQ(world.sound.Count("play|voiceA|Voice"), 1);
    SayFor(1000, 100);
    gui.Say("door_locked", "creak", "voiceA", 1);
    // Comparing the whole list shows that the repeated text neither starts nor stops any sound,
    // even a second later.
    EXPECT_EQ(world.sound.calls, first);
}

TEST_F(OstrelGUITest, VoiceIsReplacedOnlyByAnotherVoice)
{
    gui.Say("door_locked", "", "voiceA", 1);
    gui.Say("lamp_lit", "", "voiceA", 1);
    // The text changes while the voice stays the same, so the voice plays on without a break.
    EXPECT_EQ(world.sound.Count("stop|voiceA|Voice"), 0);
    EXPECT_EQ(world.sound.Count("play|voiceA|Voice"), 1);
    EXPECT_EQ(gui.GetSayText(), L"The lamp burns.");

    gui.Say("door_locked", "", "voiceB", 1);
    const std::vector<std::string>& calls = world.sound.calls;
    // Guards the index below: with fewer than two calls, size() - 2 would wrap round to a huge
    // number.
    ASSERT_GE(calls.size(), 2u);
    // The order matters: the old voice is silenced before the new one begins.
    EXPECT_EQ(calls[calls.size() - 2], "stop|voiceA|Voice");
    EXPECT_EQ(calls.back(), "play|voiceB|Voice");

    // A sound that plays already starts again from its beginning.
    world.sound.playing.push_back("click|Sound");
    gui.Say("lamp_lit", "click", "voiceB", 1);
    EXPECT_EQ(world.sound.Count("start|click|Sound"), 1);
}

TEST_F(OstrelGUITest, AnyPicksARandomLineOfTheTable)
{
    gui.Say("Any", "item_found", "tmpPhrase", 3);
    // The choice is random, so either line of the table is right; the id must be that of the
    // chosen line and not the word Any.
    EXPECT_TRUE(gui.GetSayTextId() == "any_one" || gui.GetSayTextId() == "any_two") << gui.GetSayTextId();
    EXPECT_FALSE(gui.GetSayText().empty());
}

TEST_F(OstrelGUITest, BubbleRisesHoldsFallsAndEnds)
{
    // A bubble of 5 seconds with a fade speed of 500 a second: a frame of 20 ms moves the alpha by
    // 10.
    world.vars.SetVal("SayClickShow", 5);
    world.vars.SetVal("SayClickShowFade", 1);
    world.vars.SetVal("SayClickShowFadeSpeed", 500);
    gui.Say("door_locked", "", "", 1);
    SayFor(600, 20);
    // 30 frames of 10 would make 300, so the value must be held at 255.
    EXPECT_EQ(gui.GetBubbleAlpha(), 255.0f);
    EXPECT_TRUE(gui.GetBubble().IsShow());
    SayFor(2000, 20);  // into second 2: raised to 255, then lowered by one frame's step
    EXPECT_FLOAT_EQ(gui.GetBubbleAlpha(), 245.0f);
    SayFor(1500, 20);  // second 4: only falling
    EXPECT_LT(gui.GetBubbleAlpha(), 245.0f);
    EXPECT_EQ(gui.GetSayTextId(), "door_locked");
    // Brings the total to 600 + 2000 + 1500 + 1000 = 5100 ms, just past the 5 seconds.
    SayFor(1000, 20);
    EXPECT_EQ(gui.GetSayTextId(), "");
    EXPECT_FALSE(gui.GetBubble().IsShow());
    EXPECT_FALSE(gui.GetHero().IsShow());
}

TEST_F(OstrelGUITest, WithTheDefaultsTheBubbleStaysTransparent)
{
    gui.Say("door_locked", "", "", 1);
    // With nothing set, the bubble is still there at 7900 ms and gone at 8100 ms, and its alpha
    // never leaves 0.
    SayFor(7900, 100);
    EXPECT_EQ(gui.GetBubbleAlpha(), 0.0f);
    EXPECT_EQ(gui.GetSayTextId(), "door_locked");
    SayFor(200, 100);
    EXPECT_EQ(gui.GetSayTextId(), "");
}

TEST_F(OstrelGUITest, BubbleFollowsTheBarToTheBottomEdge)
{
    gui.Say("door_locked", "", "", 1);
    SayFor(100, 100);
    EXPECT_EQ(gui.GetBubble().GetPosY(), 40.0f);
    world.RunQuest("showGUI", "", 2);
    // The bar's new place is picked up at the next update, so the bubble moves while its text is
    // already showing: from 40 below the top edge to 40 above the bottom one.
    SayFor(100, 100);
    EXPECT_EQ(gui.GetBubble().GetPosY(), 768.0f - 40.0f);
    EXPECT_EQ(gui.GetHero().GetPosY(), 768.0f - 40.0f);
}

TEST_F(OstrelGUITest, ClickOrEmptySayEndsTheBubbleAtTheNextFrame)
{
    gui.Say("door_locked", "", "voiceA", 1);
    SayFor(100, 100);
    // The click on its own is only a request; the following UpdateSay ends the bubble.
    gui.OnSayButtonClick(nullptr, 0, 0, 0);
    SayFor(100, 100);
    EXPECT_EQ(gui.GetSayTextId(), "");

    gui.Say("lamp_lit", "", "voiceA", 1);
    SayFor(100, 100);
    gui.Say("", "", "", 1);
    // An empty text stops the voice immediately, while the picture stays until the next frame.
    EXPECT_EQ(world.sound.Count("stop|voiceA|Voice"), 1);
    SayFor(100, 100);
    EXPECT_FALSE(gui.GetBubble().IsShow());
}

TEST_F(OstrelGUITest, PenaltyWobblesForItsWholeTimeFromWhenItStarts)
{
    // The named timer exists long before the first penalty.
    world.timers.GetTimer("DelayPenaltyTimer");
    // Ten seconds pass on the timer beforehand. A penalty measured from the timer's creation would
    // be over before it began.
    world.Frame(10000);
    gui.StartPenalty();
    gui.Update();
    EXPECT_TRUE(gui.IsPenalty());
    EXPECT_FLOAT_EQ(gui.GetPlayCursor().GetAngleZ(), 30.0f);
    EXPECT_EQ(gui.GetPlayCursor().GetTransparency(), 130);

    world.Frame(2000);
    gui.StartPenalty();  // does not lengthen it
    gui.Update();
    EXPECT_TRUE(gui.IsPenalty());
    // 2000 + 999 = 2999 ms is still inside the penalty and one more millisecond ends it. Had the
    // second StartPenalty restarted the time, it would last until 5000.
    world.Frame(999);
    gui.Update();
    EXPECT_TRUE(gui.IsPenalty());
    world.Frame(1);
    gui.Update();
    EXPECT_FALSE(gui.IsPenalty());
    EXPECT_EQ(gui.GetPlayCursor().GetAngleZ(), 0.0f);
    EXPECT_EQ(gui.GetPlayCursor().GetTransparency(), 255);
}

TEST_F(OstrelGUITest, PauseBoxIsMadeOnceAndResumesTheTimers)
{
    IND_Timer& timer = world.timers.GetTimer("TimerSayClick");
    gui.Pause();
    EXPECT_TRUE(timer.IsPaused());
    // Pausing again shows the message a second time in the box that exists already, so one box is
    // made and two messages are recorded.
    gui.Pause();
    EXPECT_EQ(boxes.made, std::vector<std::string>{"notice|WindowPauseHeader"});
    ASSERT_EQ(boxes.boxes[0]->shown, (std::vector<std::string>{"WindowPauseMessage", "WindowPauseMessage"}));
    boxes.boxes[0]->accept();
    EXPECT_FALSE(timer.IsPaused());
}

TEST_F(OstrelGUITest, ExitBoxIsReusedWhileOnTopAndRemadeAboveOthers)
{
    gui.ShowExit();
    // The first box is still on top, so the second request goes to it and no further box is made.
    gui.ShowExit();
    ASSERT_EQ(boxes.made.size(), 1u);
    EXPECT_EQ(boxes.made[0], "question|WindowExitHeader|0.75|WindowExit");
    EXPECT_EQ(boxes.boxes[0]->shown.size(), 2u);

    // Now something covers the box: the old one must be removed and a new one made, which then
    // lies above.
    boxes.boxes[0]->topmost = false;
    gui.ShowExit();
    ASSERT_EQ(boxes.made.size(), 2u);
    EXPECT_EQ(boxes.removed, std::vector<const InterfaceMessageBox*>{boxes.boxes[0].get()});
    EXPECT_EQ(gui.GetExitBox(), boxes.boxes[1]);
    EXPECT_FALSE(board.closeRequested);
    // Showing the question asks for nothing yet; the close request comes from the answer, given
    // here to the new box.
    boxes.boxes[1]->accept();
    EXPECT_TRUE(board.closeRequested);
}

TEST_F(OstrelGUITest, AFailedSaveShowsItsNoticeAboveEveryWindow)
{
    gui.OnPlayerSaveFailed();
    ASSERT_EQ(boxes.made, std::vector<std::string>{"notice|WindowSaveErrorHeader"});
    EXPECT_EQ(boxes.boxes[0]->shown, std::vector<std::string>{"WindowSaveErrorMessage"});
    // A covered notice would go unseen, so the next failed save replaces the box and repeats the
    // message in the new one.
    boxes.boxes[0]->topmost = false;
    gui.OnPlayerSaveFailed();
    ASSERT_EQ(boxes.made.size(), 2u);
    EXPECT_EQ(boxes.removed, std::vector<const InterfaceMessageBox*>{boxes.boxes[0].get()});
    EXPECT_EQ(boxes.boxes[1]->shown, std::vector<std::string>{"WindowSaveErrorMessage"});
}

}  // namespace
