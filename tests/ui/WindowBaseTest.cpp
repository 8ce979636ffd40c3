/*
 * Checks what a plain dialog window does from opening to closing: fading, darkening the screen
 * behind it, placing itself and its buttons, and answering the mouse. Tests open a window through
 * the widget registry, step the fixture's clock frame by frame and then read alpha, activity and
 * visibility. As a frame is always 16 ms, fade lengths can be stated in frames. Closing makes a
 * window inactive first and invisible only when its fade has run out, so many tests wait for the
 * fade before they go on.
 */
#include "WindowFixture.h"

#include "engine/IND_Render.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/WidgetDialog.h"

#include <cmath>

namespace {

using ostrel::WidgetBaseOstrel;
using ostrel::WidgetDialog;

class WindowBaseTest : public WindowFixture {
protected:
    // Returns before any frame has run, so the fade in is still at its start. The registry shares
    // the window, and a test that opens several gives each its own name, because toolkit elements
    // are named after their window.
    std::shared_ptr<WidgetDialog> OpenTestWindow(const std::string& name = "WindowTest")
    {
        auto window = std::make_shared<WidgetDialog>(services_, kTestWindow);
        Register(window, name);
        widgets_.ShowWidget(name);
        return window;
    }

    // Frames until the running fade has finished; -1 when it never does.
    int FramesUntilFinished(const WidgetBaseOstrel& window, int limit = 200)
    {
        // The check comes after the frame, so even a fade that is already over counts as 1.
        for (int frames = 1; frames <= limit; ++frames) {
            Frame();
            if (window.IsFadeFinished())
                return frames;
        }
        return -1;
    }
};

TEST_F(WindowBaseTest, FadeInTakesAboutASecondAndEndsOneFrameAfterOpaque)
{
    auto window = OpenTestWindow();
    EXPECT_FALSE(window->IsFadeFinished());
    Frame();
    EXPECT_EQ(window->GetAlpha(), 1.0) << "the first frame after Show leaves the fade standing";
    int framesToOpaque = 1;
    // A step is 255 * 0.016 = 4.08, so the 254 units from 1 to 255 take 62.25 steps, rounded up to
    // 63. With the standing first frame that makes 64. The limit of 200 ends the loop if the alpha
    // gets stuck.
    while (window->GetAlpha() < 255.0 && framesToOpaque < 200) {
        Frame();
        ++framesToOpaque;
    }
    // 254 units at 255 per second in 16 ms frames, after the skipped frame.
    EXPECT_EQ(framesToOpaque, 1 + int(std::ceil(254.0 / (255.0 * 0.016))));
    EXPECT_FALSE(window->IsFadeFinished());
    Frame();
    EXPECT_TRUE(window->IsFadeFinished());
    EXPECT_EQ(window->GetMap().FindNode("MainFrame")->Sprite().GetTransparency(), 255);
}

TEST_F(WindowBaseTest, FadeSpeedComesFromTheSettingAtEveryShow)
{
    // Has to be set before the window opens, since Show reads it. At 2550 a frame adds 40.8, so
    // 254 units take 7 steps; the standing first frame and the closing one bring the count to 9.
    settings_.SetVal("MenuFadeSpeed", 2550);
    auto window = OpenTestWindow();
    EXPECT_LE(FramesUntilFinished(*window), 9);
}

TEST_F(WindowBaseTest, CloseKeepsTheWindowVisibleUntilAlphaFallsToOne)
{
    auto window = OpenTestWindow();
    // Lets the fade in finish, so that the fade out starts from 255 and its length can be judged
    // below.
    FramesUntilFinished(*window);
    widgets_.HideWidget("WindowTest");
    int frames = 0;
    while (window->IsVisible() && frames < 200) {
        EXPECT_GT(window->GetAlpha(), 1.0);
        Frame();
        ++frames;
    }
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->GetAlpha(), 1.0);
    EXPECT_TRUE(window->IsFadeFinished());
    // Falling from 255 to 1 at 4.08 a frame takes 63 steps, so a window that vanished early would
    // fail here.
    EXPECT_GT(frames, 60);
}

TEST_F(WindowBaseTest, ShowAndCloseReverseARunningFadeFromTheCurrentAlpha)
{
    auto window = OpenTestWindow();
    // One standing frame and 19 steps of 4.08 bring the alpha to about 78.5, well between the two
    // ends. The comparisons below mean nothing unless a fade is under way, hence the ASSERTs.
    Frames(20);
    const double midway = window->GetAlpha();
    ASSERT_GT(midway, 1.0);
    ASSERT_LT(midway, 255.0);
    window->Close();
    // A change of direction also costs one standing frame, so the alpha moves only in the second
    // frame after Close or Show.
    Frame();
    EXPECT_EQ(window->GetAlpha(), midway);
    Frame();
    EXPECT_LT(window->GetAlpha(), midway);
    const double lowest = window->GetAlpha();
    window->Show();
    Frame();
    EXPECT_EQ(window->GetAlpha(), lowest);
    Frame();
    EXPECT_GT(window->GetAlpha(), lowest);
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(WindowBaseTest, ShowOnAShownWindowEndsWithinTwoFrames)
{
    auto window = OpenTestWindow();
    FramesUntilFinished(*window);
    window->Show();
    // The first frame stands and the second finds the window opaque already, so the fade ends
    // without restarting from 1.
    EXPECT_EQ(FramesUntilFinished(*window, 2), 2);
    EXPECT_EQ(window->GetAlpha(), 255.0);
}

TEST_F(WindowBaseTest, VeilDarkensWhatLiesBehindAtHalfTheAlpha)
{
    struct Case {
        // With factor 0.5 the sum gives (32385 + 127) / 255 = 127 in whole numbers, so white drops
        // to 128. Factor 0 leaves it at 255.
        double dimFactor;
        int expectedGrey;
    };
    // Behind the window a white screen; the veil is black at 127 of 255.
    for (const Case c : {Case{0.5, 255 - (255 * 127 + 127) / 255}, Case{0.0, 255}}) {
        auto window = OpenTestWindow("Veil" + std::to_string(int(c.dimFactor * 10)));
        window->SetDimFactor(c.dimFactor);
        FramesUntilFinished(*window);
        IND_Render& render = engine_.screen.render;
        // The scene is drawn by hand instead of through Frame, which clears to black and would
        // leave nothing for the veil to darken.
        render.BeginScene();
        render.SetViewPort2d(0, 0, 1024, 768);
        render.BlitFillRectangle(0, 0, 1023, 767, 255, 255, 255, 255);
        window->Render();
        const RgbaImage frame = ReadFrame(render);
        // The screen's corner is far from the window's frame at (312, 284), so only the veil can
        // have changed it.
        const int corner = frame.pixels[0];
        EXPECT_NEAR(corner, c.expectedGrey, 1) << c.dimFactor;
        // The registry still holds this window, so it is hidden before the next case opens its
        // own.
        window->SetVisible(false);
    }
}

TEST_F(WindowBaseTest, WindowRectangleComesFromTheMainFrame)
{
    auto window = OpenTestWindow();
    // The node's position is the centre of its picture: 512 - 400 / 2 = 312 and 384 - 200 / 2 =
    // 284.
    EXPECT_EQ(window->GetBaseRect().x, 312);
    EXPECT_EQ(window->GetBaseRect().y, 284);
    EXPECT_EQ(window->GetBaseRect().width, 400);
    EXPECT_EQ(window->GetBaseRect().height, 200);
    const IND_Entity2d& frame = window->GetMap().FindNode("MainFrame")->Sprite();
    // Sprites are placed relative to the window's corner, so the frame's centre becomes 512 - 312
    // = 200 and 384 - 284 = 100.
    EXPECT_EQ(frame.GetPosX(), 200.0f);
    EXPECT_EQ(frame.GetPosY(), 100.0f);
    // Only layer 0 belongs to the window.
    EXPECT_EQ(window->GetMap().FindNode("MainFrame")->GetLayer(), window->GetLayer());
    EXPECT_EQ(window->GetMap().FindNode("Scenery")->GetLayer(), 1);
}

// A frame position at the end of the int range is kept far off screen, so
// placing the window by it cannot overflow.
TEST_F(WindowBaseTest, FrameFarOutsideTheIntRangeStillPlacesTheWindow)
{
    WriteTestFile("resources/maps/GUI/FarWindow.xml",
                  WindowMap(R"(<node item_id="MainFrame" file_surface="resources/ui/frame.png" x="4294967295" )"
                            R"(y="-4294967295" z="0" layer="0"/>)" +
                            Node("TextHeader", "header", 200, 20)));
    auto window = std::make_shared<WidgetDialog>(services_, "resources/maps/GUI/FarWindow.xml");
    Register(window, "WindowFar");
    // The position is held to a million either way before half the picture's size, 200 and 100, is
    // taken off.
    EXPECT_EQ(window->GetBaseRect().x, 1000000 - 200);
    EXPECT_EQ(window->GetBaseRect().y, -1000000 - 100);
    widgets_.ShowWidget("WindowFar");
    Frames(3);
    widgets_.HideWidget("WindowFar");
    FramesUntilFinished(*window);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(WindowBaseTest, MissingMapStillOpensAndCloses)
{
    auto window = std::make_shared<WidgetDialog>(services_, "resources/maps/GUI/Missing.xml");
    Register(window, "WindowMissing");
    // Without a main frame the window falls back to the full screen width, and a button without a
    // node comes back as null. The fades must still run to their end.
    EXPECT_EQ(window->GetBaseRect().width, 1024);
    EXPECT_EQ(window->CreateButton("ButtonOk"), nullptr);
    widgets_.ShowWidget("WindowMissing");
    FramesUntilFinished(*window);
    widgets_.HideWidget("WindowMissing");
    FramesUntilFinished(*window);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(WindowBaseTest, ButtonsAreLaidOverTheirNodesAndNamedAfterTheWindow)
{
    auto window = OpenTestWindow();
    GUIButtonEx* ok = window->CreateButton("ButtonOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(GUIManager::Instance()->FindElement("WindowTestButtonOk", window->GetLayer()), ok);
    // Button rectangles are relative to the window: a 100 x 30 picture centred on (100, 170)
    // starts at (50, 155).
    EXPECT_EQ(ok->GetRect().left, 50);
    EXPECT_EQ(ok->GetRect().top, 155);
    EXPECT_EQ(ok->GetRect().right, 150);
    EXPECT_EQ(ok->GetText(), L" ") << "no text for the id";
    // The button draws these pictures itself, so their nodes are hidden; left shown, they would be
    // drawn as well.
    EXPECT_FALSE(window->GetMap().FindNode("ButtonOk")->IsShown());
    EXPECT_FALSE(window->GetMap().FindNode("ButtonOkHover")->IsShown());
    EXPECT_NE(GUIManager::Instance()->FindElement("WindowTestDraggHeader", window->GetLayer()), nullptr);
    EXPECT_EQ(window->GetHeader()->GetText(), L"WindowTest");
}

TEST_F(WindowBaseTest, RefusedButtonIsDestroyedAndNotReturned)
{
    auto window = OpenTestWindow();
    ASSERT_NE(window->CreateButton("ButtonOk"), nullptr);
    // Starts listening after the first button, so that only the refusal is counted.
    LogWatch log;
    // The toolkit refuses a second element of the same name.
    EXPECT_EQ(window->CreateButton("ButtonOk"), nullptr);
    EXPECT_EQ(window->GetButtons().size(), 1u);
    EXPECT_EQ(log.Count("!Warning: WindowDialog: ButtonOk init failed!"), 1);
}

TEST_F(WindowBaseTest, ButtonsFadeWithTheWindow)
{
    auto window = OpenTestWindow();
    GUIButtonEx* ok = window->CreateButton("ButtonOk");
    EXPECT_EQ(ok->GetTransparency(), 0);
    // One standing frame and 29 steps give an alpha of about 119.3, which the elements receive cut
    // to 119.
    Frames(30);
    EXPECT_EQ(ok->GetTransparency(), int(window->GetAlpha()));
    EXPECT_EQ(window->GetHeader()->GetTransparency(), int(window->GetAlpha()));
}

TEST_F(WindowBaseTest, ClickOutsideClosesOnlyAWindowThatAsksForIt)
{
    for (const bool closeOutside : {false, true}) {
        auto window = OpenTestWindow(closeOutside ? "WindowNotepad" : "WindowHelp");
        window->SetCloseOnClickOutside(closeOutside);
        FramesUntilFinished(*window);
        // The window spans (312..712, 284..484), so (400, 350) is inside it and (100, 100)
        // outside.
        Click(400, 350);
        Frame();
        EXPECT_TRUE(window->IsActive()) << "a click inside";
        Click(100, 100);
        Frame();
        EXPECT_EQ(window->IsActive(), !closeOutside);
        window->SetVisible(false);
    }
}

TEST_F(WindowBaseTest, HoverSoundPlaysOncePerEnabledButtonEntered)
{
    StartSound({{"button_target", "Sound"}, {"button_click", "Sound"}});
    auto window = OpenTestWindow();
    window->CreateButton("ButtonOk");
    GUIButtonEx* cancel = window->CreateButton("ButtonCancel");
    FramesUntilFinished(*window);
    const auto enteredAt = [&](int x, int y) {
        // The sound loops and would go on playing, so it is stopped first; if it plays after the
        // frame, this move started it.
        sound_.Stop("button_target", "Sound");
        MoveMouse(x, y);
        Frame();
        return sound_.IsPlaying("button_target", "Sound");
    };
    // OK lies at (362..462, 439..469) on the screen, Cancel at (562..662, 439..469).
    EXPECT_TRUE(enteredAt(400, 450));
    EXPECT_FALSE(enteredAt(420, 455)) << "moving within the button";
    EXPECT_TRUE(enteredAt(600, 450));
    EXPECT_TRUE(enteredAt(400, 450));
    cancel->SetEnabled(false);
    EXPECT_FALSE(enteredAt(600, 450)) << "a disabled button is silent";
}

TEST_F(WindowBaseTest, CloneNodeCopiesANodeOntoItsLayerUnderItsName)
{
    auto window = OpenTestWindow();
    // No button is made from this node, so it is still shown, and the copy is expected to be shown
    // too.
    LMapNode& source = *window->GetMap().FindNode("ButtonCancel");
    LMap target(engine_.services);
    LMapNode* copy = WidgetBaseOstrel::CloneNode(source, target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "ButtonCancel");
    EXPECT_EQ(copy->GetLayer(), window->GetLayer());
    EXPECT_TRUE(copy->IsShown());
    EXPECT_EQ(target.GetLayer(0).size(), 1u);
    EXPECT_EQ(source.GetLayer(), window->GetLayer()) << "the source stays where it was";
}

}  // namespace
