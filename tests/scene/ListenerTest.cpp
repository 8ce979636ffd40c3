// The input listener with scripted mouse input on a real room: which node is
// hovered, the cursor shapes, hover sounds, clicks, the click penalty, the
// idle hint and blocked input.
#include "support/BoardWorld.h"

#include "engine/IND_Particle.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/Listener.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a world of its own, already run past the opening curtain. Coordinates such as
// (185, 185) for the lamp and (900, 700) for an empty spot come from the room that BoardWorld sets
// up.
class ListenerTest : public ::testing::Test {
protected:
    ListenerTest()
    {
        world_.Start();
        world_.Run(1200);  // the curtain clears
    }

    Listener& listener() { return *world_.board->GetListener(); }

    BoardWorld world_;
};

TEST_F(ListenerTest, HoverFindsTheTopmostOpaqueNodeFromLayer13DownTo3)
{
    // All rows run in one world, one after the other. An empty tooltip after a row that had one
    // therefore also shows that the old tooltip was taken away.
    const struct {
        const char* why;
        int x, y;
        const char* tooltip;
    } cases[] = {
        {"only the lamp on layer 4", 185, 185, "lamp_tip"},
        {"layer 5 above layer 4", 192, 192, "key_tip"},
        {"later in the same layer", 205, 205, "key2_tip"},
        {"a transparent pixel lets the node below through", 400, 200, "vase_tip"},
        {"layer 2 is never hovered", 600, 200, ""},
        {"layer 13 is", 800, 200, "top_tip"},
        {"nothing", 900, 700, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.why);
        world_.Point(test.x, test.y);
        EXPECT_EQ(world_.gui->lastTooltip, test.tooltip);
    }
}

TEST_F(ListenerTest, CursorShapeFollowsTheOverState)
{
    // The word in brackets is the item's over state. Watch, take and use bring the animated cursor
    // with sequences 1, 2 and 3, left and down bring the exit arrow, and the others leave the play
    // cursor. Highlight and tooltip are columns of their own because they don't go together:
    // "sign" has only a tooltip and "bag" has neither.
    const struct {
        const char* item;
        int x, y;
        bool animated;
        int sequence;
        bool playCursorShown;
        bool exitArrowShown;
        bool highlight;
        bool tooltip;
    } cases[] = {
        {"lamp (watch)", 185, 185, true, 1, true, false, true, true},
        {"key (take)", 192, 192, true, 2, true, false, true, true},
        {"vase (use)", 400, 200, true, 3, true, false, true, true},
        {"top (left)", 800, 200, false, 0, false, true, true, true},
        {"door (down)", 600, 500, false, 0, false, true, true, true},
        {"sign (none)", 100, 500, false, 0, true, false, false, true},
        {"bag (invent)", 200, 500, false, 0, true, false, false, false},
        {"menu (menu)", 300, 500, false, 0, true, false, true, true},
        {"nothing", 900, 700, false, 0, true, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.item);
        world_.Point(test.x, test.y);
        BaseGUI& gui = *world_.gui;
        EXPECT_EQ(gui.GetAnimatedCursor().IsShow(), test.animated);
        // The sequence is compared only while the cursor is animated; the 0 in the other rows
        // merely fills the column.
        if (test.animated) {
            EXPECT_EQ(gui.GetAnimatedCursor().GetSequence(), test.sequence);
            // Under the animated cursor the play cursor still counts as shown and is hidden by
            // full transparency instead. That is why 0 stands here together with playCursorShown
            // true.
            EXPECT_EQ(gui.GetPlayCursor().GetTransparency(), 0);
        } else {
            EXPECT_EQ(gui.GetPlayCursor().GetTransparency(), 255);
        }
        EXPECT_EQ(gui.GetPlayCursor().IsShow(), test.playCursorShown);
        EXPECT_EQ(gui.GetExitArrow().IsShow(), test.exitArrowShown);
        EXPECT_EQ(gui.GetAdditive().IsShow(), test.highlight);
        EXPECT_EQ(!world_.gui->lastTooltip.empty(), test.tooltip);
    }
    world_.Point(600, 500);
    EXPECT_FLOAT_EQ(world_.gui->GetExitArrow().GetAngleZ(), -90.0f);
    // While the exit arrow shows the way down, turned by -90 degrees, the listener's own down
    // arrow state stays off. The two are alternatives, chosen by SideAnimExit.
    EXPECT_FALSE(listener().IsDownArrow());
}

TEST_F(ListenerTest, HoverSoundIsMarkedPlayedOnHover)
{
    EXPECT_FALSE(world_.quest->IsOverSoundPlayed("lamp"));
    EXPECT_FALSE(world_.quest->IsOverSoundPlayed("key"));
    world_.Point(185, 185);
    world_.Run(500);
    EXPECT_TRUE(world_.quest->IsOverSoundPlayed("lamp"));
    // An item without a sound has nothing to mark.
    EXPECT_FALSE(world_.quest->IsOverSoundPlayed("key"));
}

TEST_F(ListenerTest, HighlightFollowsAPictureChangedByAScript)
{
    world_.Point(185, 185);
    ASSERT_TRUE(world_.gui->GetAdditive().IsShow());
    LMapNode* lamp = world_.board->GetMap()->FindNode("lamp");
    lamp->ChangeSurface("resources/t/vase.png");
    world_.Frame();
    // The mouse hasn't moved since the picture changed, so the highlight has to compare its
    // surface with the node's on each frame, and not just when the hovered node changes.
    EXPECT_EQ(world_.gui->GetAdditive().GetSurface(), lamp->GetSurface());
}

// No item lies under (900, 700), so every press counts as a miss. Two are let pass, and the third
// starts the penalty.
TEST_F(ListenerTest, RapidClicksBesideTheItemsStartThePenalty)
{
    world_.Point(900, 700);
    world_.Press();
    world_.Press();
    EXPECT_EQ(world_.gui->penaltyStarts, 0);
    world_.Press();
    EXPECT_EQ(listener().GetClickCount(), 3);
    EXPECT_EQ(world_.gui->penaltyStarts, 1);
    world_.Frame();
    EXPECT_EQ(world_.gui->penaltyStarts, 2);  // again each frame until the count resets
    world_.Run(1100);
    EXPECT_EQ(listener().GetClickCount(), 0);
}

TEST_F(ListenerTest, AClickOnAnItemResetsTheCount)
{
    world_.Point(900, 700);
    // Two misses leave the count one short of the penalty. If the click on the lamp did not clear
    // it, the miss at the end would be the third and would start one.
    world_.Press();
    world_.Press();
    world_.Point(185, 185);
    world_.Press();
    EXPECT_EQ(listener().GetClickCount(), 0);
    EXPECT_EQ(world_.searchBar->hintCancels, 1);
    world_.Point(900, 700);
    world_.Press();
    EXPECT_EQ(world_.gui->penaltyStarts, 0);
}

TEST_F(ListenerTest, PenaltyDisabledCountsNothing)
{
    world_.vars.SetVal("PenaltyEnable", 0);
    world_.Point(900, 700);
    // Five presses are more than the three that start a penalty when it is enabled.
    for (int click = 0; click < 5; ++click)
        world_.Press();
    EXPECT_EQ(listener().GetClickCount(), 0);
    EXPECT_EQ(world_.gui->penaltyStarts, 0);
}

TEST_F(ListenerTest, RunningPenaltyIgnoresTheRoom)
{
    world_.gui->penaltyRunning = true;
    // Without a penalty this point gives "lamp_tip", so the empty tooltip shows that hovering is
    // ignored as well as clicking.
    world_.Point(185, 185);
    EXPECT_EQ(world_.gui->lastTooltip, "");
    world_.Press();
    EXPECT_EQ(listener().GetClickCount(), 0);
}

TEST_F(ListenerTest, IdleHintHighlightsAnItemForItsShowTime)
{
    world_.Point(185, 185);  // pointing at an active item starts the wait over
    world_.Point(900, 700);
    // No hint is there after 9000, but one is after 11000 in all, so the wait ends between the
    // two. Another 3500 is enough for the hint to go away by itself.
    world_.Run(9000, 500);
    EXPECT_EQ(listener().GetHintNode(), nullptr);
    world_.Run(2000, 500);
    const LMapNode* hint = listener().GetHintNode();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(world_.gui->GetAdditive().IsShow());
    const LMapNode* sparkle = world_.board->GetMap()->FindNode("partOver");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->IsShown());
    world_.Run(3500, 500);
    EXPECT_EQ(listener().GetHintNode(), nullptr);
}

TEST_F(ListenerTest, HoveringAnActiveItemRestartsTheIdleWait)
{
    world_.Point(900, 700);
    world_.Run(8000, 500);
    world_.Point(185, 185);
    world_.Point(900, 700);
    // Together the two stretches make 16000, well beyond the 11000 that brings a hint when nothing
    // interrupts it. The hint can be absent only because the short hover over the lamp started the
    // wait again.
    world_.Run(8000, 500);
    EXPECT_EQ(listener().GetHintNode(), nullptr);
}

TEST_F(ListenerTest, HintNodeWithoutPictureGivesNoHint)
{
    world_.Click(600, 500);  // to the Yard, whose only item is an animation
    world_.Run(2500);
    ASSERT_EQ(world_.ActiveRoom(), "Yard");
    // 25000 is more than twice the wait that brings a hint in the first room, so the missing hint
    // is not a matter of time.
    world_.Run(25000, 500);
    EXPECT_EQ(listener().GetHintNode(), nullptr);
    EXPECT_FALSE(world_.gui->GetAdditive().IsShow());
}

TEST_F(ListenerTest, AModalWindowBlocksTheRoomButNotTheRightButton)
{
    world_.quest->AddInventoryItemFromFile("coin", "resources/t/key.png");
    world_.quest->SetActiveInventoryItem("coin");
    world_.Frame();
    EXPECT_TRUE(listener().IsItemInHand());

    world_.menu->SetModal(true);
    world_.menu->SetVisible(true);
    world_.Point(185, 185);
    EXPECT_EQ(world_.gui->lastTooltip, "");
    // The window takes away hover and tooltip, yet the right button must still put the item back,
    // or it would stay in hand for as long as the window is open.
    world_.Press(IND_MBUTTON_RIGHT);
    EXPECT_FALSE(world_.quest->GetInventory().HasActive());
    // The listener's own flag is read after one more frame, just as it was when the item was
    // picked up.
    world_.Frame();
    EXPECT_FALSE(listener().IsItemInHand());
}

TEST_F(ListenerTest, AClickWithinOneFrameCountsAsOneOverFrames)
{
    world_.quest->AddInventoryItemFromFile("coin", "resources/t/key.png");
    for (bool oneFrame : {true, false}) {
        SCOPED_TRACE(oneFrame ? "pressed and let go within one frame" : "let go a frame later");
        // The right button puts the item in hand back.
        world_.quest->SetActiveInventoryItem("coin");
        world_.Frame();
        // Injected events wait for the next Frame. When both come in before it, the button is
        // already up again as the frame ends, so code that looked only at the final button state
        // would miss the click.
        world_.input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_RIGHT});
        if (!oneFrame)
            world_.Frame();
        world_.input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_RIGHT});
        world_.Frame();
        EXPECT_FALSE(world_.quest->GetInventory().HasActive());

        // The left button clicks the item under the mouse.
        const int cancels = world_.searchBar->hintCancels;
        world_.Point(185, 185);
        world_.input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        if (!oneFrame)
            world_.Frame();
        world_.input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        world_.Frame();
        EXPECT_EQ(world_.searchBar->hintCancels, cancels + 1);
    }
}

// A press that comes in the frame the mouse arrives (a tap on a touch
// screen, a flick and click, any automation tool) clicks what the mouse
// arrived on, whether the button comes up in the same frame or the next.
TEST(ListenerPressWithTheMoveTest, ClicksTheNodeTheMouseArrivesOn)
{
    const struct {
        const char* what;
        int x, y;
        bool tap;  // released in the same frame
        const char* room;
    } cases[] = {
        {"a tap on the lamp", 185, 185, true, "Hall"},
        {"a click on the lamp", 185, 185, false, "Hall"},
        {"a tap on the door", 600, 500, true, "Yard"},
        {"a click on the door", 600, 500, false, "Yard"},
        {"a tap on the exit of layer 13", 800, 200, true, "Hall"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Every row needs a new world, because a click on the door leaves the Hall and would move
        // all later rows into the Yard.
        BoardWorld world;
        world.Start();
        world.Run(1200);
        world.Point(900, 700);  // resting on nothing
        // The move is injected and not made with Point, which would let the hover settle before
        // the press arrives. Here the listener must find the node and handle the button in the
        // same frame.
        world.input.Inject({InputEvent::Type::MouseMove, 0, test.x, test.y});
        world.input.Inject({InputEvent::Type::ButtonDown, IND_MBUTTON_LEFT});
        if (test.tap)
            world.input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        world.Frame();
        // In the rows without a tap the button is still down at this point, so the press alone has
        // to do the work.
        EXPECT_EQ(world.searchBar->hintCancels, 1) << "the click did not reach the item";
        if (!test.tap)
            world.input.Inject({InputEvent::Type::ButtonUp, IND_MBUTTON_LEFT});
        // This gives a change of room time to finish. For the rows that stay in the Hall, only the
        // cancelled hint proves that the click arrived.
        world.Run(2500);
        EXPECT_EQ(world.ActiveRoom(), test.room);
    }
}

TEST_F(ListenerTest, RoomChangeForgetsTheHeldNodes)
{
    world_.Point(900, 700);
    world_.Run(11000, 500);
    ASSERT_NE(listener().GetHintNode(), nullptr);
    // Called directly, with no real change of room, so the hint can't have gone for any other
    // reason.
    listener().ForgetRoomNodes();
    EXPECT_EQ(listener().GetHintNode(), nullptr);
}

}  // namespace

namespace {

TEST_F(ListenerTest, DownExitWithoutSideArrowsAnimatesTheCursor)
{
    world_.vars.SetVal("SideAnimExit", 0);
    // The variable has no effect on the cursor until the settings are loaded again, so the order
    // of these two lines matters.
    world_.gui->LoadCursorSettings();
    world_.Point(600, 500);
    EXPECT_TRUE(listener().IsDownArrow());
    EXPECT_TRUE(world_.gui->GetAnimatedCursor().IsShow());
    // Sequence 4 is the down cursor, after 1 to 3 for watch, take and use. With side arrows
    // enabled the same door shows the exit arrow instead.
    EXPECT_EQ(world_.gui->GetAnimatedCursor().GetSequence(), 4);
    EXPECT_FALSE(world_.gui->GetExitArrow().IsShow());
}

TEST_F(ListenerTest, HoverSparkleRunsWhileThePointerRestsAndStopsAfter)
{
    // Hovering uses the node "partOverNode", while the idle hint has "partOver", so the two
    // sparkles can be told apart.
    const LMapNode* sparkle = world_.board->GetMap()->FindNode("partOverNode");
    ASSERT_NE(sparkle, nullptr);
    world_.Point(185, 185);
    EXPECT_TRUE(sparkle->IsShown());
    EXPECT_TRUE(sparkle->GetParticle()->IsEmitting(0));
    world_.Point(300, 500);  // "menu" highlights without the sparkle
    world_.Frame();
    EXPECT_FALSE(sparkle->GetParticle()->IsEmitting(0));
}

}  // namespace
