/*
 * Tests the on-screen cursors, the item held in hand, the additive highlight and the pausing of
 * BaseGUI. BaseGUITest builds a real engine and the game's resources, changes the interface
 * through its setters, then checks the sprites' properties and, where placement matters, the
 * pixels of a rendered frame. BaseGUIPauseTest passes no engine or resources and works with
 * timers, sound channels and a manual clock. Both fixtures share the global VarDatabase, through
 * which tests override settings such as MiniCursorScale.
 */
#include "DummyEngine.h"
#include "audio/BassAudio.h"
#include "core/BaseGUI.h"
#include "core/BaseResources.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "engine/EngineClock.h"
#include "engine/FrameCapture.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_SurfaceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The interface base on the engine, with the sample game's resources.
class BaseGUITest : public ::testing::Test {
protected:
    // The database is a single instance that outlives the test, so values set by an earlier test
    // are cleared before Init can see them.
    void SetUp() override
    {
        VarDatabase::Instance()->Clear();
        gui_.Init();
    }

    // A one-coloured picture of that size, loaded into `surface`.
    void MakePicture(IND_Surface& surface, int width, int height)
    {
        // The name comes from the size alone, so two pictures of one size share a file; their
        // content is the same too.
        const std::string path = folder_.Path() + std::to_string(width) + "x" + std::to_string(height) + ".png";
        std::vector<uint8_t> pixels;
        // Four bytes for each pixel: opaque red, the colour IsRed looks for.
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {255, 0, 0, 255});
        ASSERT_TRUE(WritePng(path, RgbaImage{width, height, pixels}));
        ASSERT_TRUE(dummy_.engine->SurfaceManager->Add(&surface, path, IND_ALPHA, IND_32));
    }

    // Draws one layer on a black frame without a camera (logical pixels).
    std::vector<uint8_t> DrawLayer(int layer)
    {
        IND_Render* render = dummy_.engine->Render;
        // The full 1024x768 area gives the frame the row length that IsRed counts with.
        render->SetViewPort2d(0, 0, 1024, 768);
        render->ClearViewPort(0, 0, 0);
        dummy_.engine->Entity2dManager->RenderEntities2d(layer);
        return render->ReadPixels();
    }

    static bool IsRed(const std::vector<uint8_t>& frame, int x, int y)
    {
        // Four bytes a pixel, row after row: (475, 340) starts at (340 * 1024 + 475) * 4 =
        // 1394540. Coordinates are not checked against the frame.
        const size_t at = (size_t(y) * 1024 + x) * 4;
        return frame[at] == 255 && frame[at + 1] == 0 && frame[at + 2] == 0;
    }

    // The order counts: gui_ is built last from pointers to the members above it and is destroyed
    // first, while they still exist.
    TempFolder folder_;
    DummyEngine dummy_;
    BaseResources resources_{std::string(OSTREL_SOURCE_DIR) + "/resources/"};
    TimerManager timers_;
    SoundManager sound_;
    BaseGUI gui_{BaseGUI::Services{dummy_.engine, &resources_, VarDatabase::Instance(), &timers_, &sound_}};
};

TEST_F(BaseGUITest, ExitCursorWithSideArrows)
{
    // SideAnimExit is not set here, so this covers the default, in which the exit cursor is a
    // still arrow.
    gui_.LoadCursorSettings();
    // The rows run in this order on purpose. Direction 0 brings back the play cursor but leaves
    // the arrow's angle alone, so it still shows the -90 of direction 4. Direction 3 shows that
    // the mirroring of direction 2 is undone.
    const struct {
        int direction;
        bool playCursor, arrow;
        float angle;
        bool mirrored;
    } cases[] = {
        {1, false, true, 0.0f, false},  {2, false, true, 0.0f, true}, {3, false, true, 90.0f, false},
        {4, false, true, -90.0f, false}, {0, true, false, -90.0f, false},
    };
    for (const auto& c : cases) {
        gui_.SetExitCursor(c.direction);
        EXPECT_EQ(gui_.GetPlayCursor().IsShow(), c.playCursor) << c.direction;
        EXPECT_EQ(gui_.GetExitArrow().IsShow(), c.arrow) << c.direction;
        EXPECT_EQ(gui_.GetExitArrow().GetAngleZ(), c.angle) << c.direction;
        EXPECT_EQ(gui_.GetExitArrow().GetMirrorX(), c.mirrored) << c.direction;
        EXPECT_FALSE(gui_.IsExitShown()) << c.direction;
        EXPECT_FALSE(gui_.GetAnimatedCursor().IsShow()) << c.direction;
    }
}

TEST_F(BaseGUITest, ExitCursorAnimatedWithoutSideArrows)
{
    // With this at 0 the exit is shown by the animated cursor in place of the arrow.
    VarDatabase::Instance()->SetVal("SideAnimExit", 0);
    gui_.LoadCursorSettings();
    gui_.SetCursorAnimation("images\\gui\\cursor\\cursors.xml");

    gui_.SetExitCursor(2);
    EXPECT_TRUE(gui_.IsExitShown());
    // The play cursor is not switched off here: it stays shown while its transparency drops to 0.
    EXPECT_EQ(gui_.GetPlayCursor().GetTransparency(), 0);
    EXPECT_TRUE(gui_.GetPlayCursor().IsShow());
    EXPECT_TRUE(gui_.GetAnimatedCursor().IsShow());
    EXPECT_EQ(gui_.GetAnimatedCursor().GetSequence(), 4);
    EXPECT_EQ(gui_.GetAnimatedCursor().GetNumReplays(), 0);

    gui_.SetExitCursor(0);
    EXPECT_FALSE(gui_.IsExitShown());
}

TEST_F(BaseGUITest, ItemInHandHangsBelowTheCursorAndStaysOnTheScreen)
{
    gui_.SetPlayCursorImage("images\\gui\\cursor\\cursor_rest.png");  // 32 pixels high
    IND_Surface item;
    MakePicture(item, 100, 40);
    gui_.SetMiniCursor(&item);
    // The default scale, so the 100x40 picture is drawn at 50x20. The positions below follow from
    // that size.
    EXPECT_EQ(gui_.GetMiniCursor().GetScaleX(), 0.5f);

    // The sprite's x is the middle of the drawn item and its y the top edge. At the right edge x
    // is held at 1024 - 25 = 999. Near the bottom 760 + 22 = 782 would run off the screen, so y is
    // held at 768 - 20 = 748.
    const struct {
        float x, y;
        float miniX, miniY;
    } cases[] = {
        {500, 300, 500, 322},   // 32 - 10 below the cursor
        {0, 300, 25, 322},      // half the drawn width from the left edge
        {1024, 300, 999, 322},  // and from the right edge
        {500, 760, 500, 748},   // its drawn height above the bottom
    };
    for (const auto& c : cases) {
        gui_.SetCursorPosition(c.x, c.y, 1.0f);
        EXPECT_EQ(gui_.GetMiniCursor().GetPosX(), c.miniX) << c.x << ", " << c.y;
        EXPECT_EQ(gui_.GetMiniCursor().GetPosY(), c.miniY) << c.x << ", " << c.y;
    }

    // Drawn 50 pixels wide, centred under the cursor.
    gui_.SetCursorPosition(500, 300, 1.0f);
    // The item covers columns 475 to 524 and rows from 322 for 20 pixels, so row 340 crosses it
    // and the four samples pin both side edges to the pixel.
    const std::vector<uint8_t> frame = DrawLayer(BaseGUI::kCursorLayer);
    EXPECT_FALSE(IsRed(frame, 474, 340));
    EXPECT_TRUE(IsRed(frame, 475, 340));
    EXPECT_TRUE(IsRed(frame, 524, 340));
    EXPECT_FALSE(IsRed(frame, 525, 340));
}

TEST_F(BaseGUITest, MiniCursorWithoutAPictureOnlyClearsTheShownFlag)
{
    IND_Surface item;
    MakePicture(item, 100, 40);
    gui_.SetMiniCursor(&item);
    EXPECT_TRUE(gui_.IsMiniCursorShown());

    gui_.SetMiniCursor(nullptr);
    EXPECT_FALSE(gui_.IsMiniCursorShown());
    // The sprite itself keeps its picture and stays shown, so callers must go by IsMiniCursorShown
    // to know whether an item is in hand.
    EXPECT_TRUE(gui_.GetMiniCursor().IsShow());
    EXPECT_EQ(gui_.GetMiniCursor().GetSurface(), &item);

    // The picture it shows already is not set again.
    VarDatabase::Instance()->SetVal("MiniCursorScale", 100);
    gui_.SetMiniCursor(&item);
    // A scale of 100 would give 1.0 if the picture were set again; the old 0.5 proves that the
    // call skipped that work.
    EXPECT_EQ(gui_.GetMiniCursor().GetScaleX(), 0.5f);
}

TEST_F(BaseGUITest, CursorsKeepTheirSizeOnScreen)
{
    // The third argument is the camera's zoom. At 0.5 the sprites are scaled by 1 / 0.5 = 2, which
    // cancels it out.
    gui_.SetCursorPosition(10, 20, 0.5f);
    const struct {
        IND_Entity2d* sprite;
        int depth;
    } cursors[] = {{&gui_.GetCursor(), 1}, {&gui_.GetPlayCursor(), 2}, {&gui_.GetExitArrow(), 3}};
    for (const auto& cursor : cursors) {
        EXPECT_EQ(cursor.sprite->GetPosX(), 10.0f);
        EXPECT_EQ(cursor.sprite->GetPosY(), 20.0f);
        // The depths differ although the position is shared, which fixes the drawing order among
        // the three.
        EXPECT_EQ(cursor.sprite->GetPosZ(), cursor.depth);
        EXPECT_EQ(cursor.sprite->GetScaleX(), 2.0f);
    }
    EXPECT_EQ(gui_.GetAnimatedCursor().GetPosX(), 10.0f);
}

TEST_F(BaseGUITest, AdditiveHighlightOnTheNodesLayer)
{
    IND_Surface glow;
    MakePicture(glow, 20, 20);
    BaseGUI::Highlight highlight;
    highlight.layer = 7;
    highlight.x = 200;
    highlight.y = 100;
    highlight.depth = 4;
    highlight.angle = 15;
    highlight.surface = &glow;
    gui_.ShowAdditive(highlight);

    IND_Entity2d& additive = gui_.GetAdditive();
    EXPECT_TRUE(additive.IsShow());
    // One more than the depth passed in, which keeps the highlight apart from whatever lies at
    // depth 4 itself.
    EXPECT_EQ(additive.GetPosZ(), 5);
    EXPECT_EQ(additive.GetAngleZ(), 15.0f);
    // The value used while AdditiveTransparency is not in the database.
    EXPECT_EQ(additive.GetTransparency(), 130);
    EXPECT_EQ(additive.GetOverlay(), 1);
    EXPECT_FALSE(IsRed(DrawLayer(BaseGUI::kCursorLayer), 205, 105));
    // The point lies 5 pixels inside the picture's corner, still covered after the turn by 15
    // degrees. The highlight is blended, so its red need not reach 255 and anything above the
    // black background counts.
    EXPECT_TRUE(DrawLayer(7)[(105 * 1024 + 205) * 4] > 0);

    VarDatabase::Instance()->SetVal("AdditiveTransparency", 200);
    // Changed by hand so that keepOverlay has something to keep; a normal call would set it back
    // to 1. The transparency is read from the database again either way.
    additive.SetOverlay(0);
    highlight.keepOverlay = true;
    gui_.ShowAdditive(highlight);
    EXPECT_EQ(additive.GetTransparency(), 200);
    EXPECT_EQ(additive.GetOverlay(), 0);
}

TEST_F(BaseGUITest, WhatFailsToLoadIsLeftOutWithAWarning)
{
    struct Case {
        const char* what;
        // std::function is needed because these lambdas capture the fixture.
        std::function<void()> loadGood, loadBad;
        std::function<bool()> loaded;
        const char* warning;
    };
    const Case cases[] = {
        {"cursor", [&] { gui_.SetCursorImage("images\\gui\\cursor\\cursor_rest.png"); },
         [&] { gui_.SetCursorImage("images\\gui\\cursor\\none.png"); },
         [&] { return gui_.GetCursor().GetSurface() != nullptr; }, "!Warning: LoadSurface: Error loading Resources:"},
        {"play cursor", [&] { gui_.SetPlayCursorImage("images\\gui\\cursor\\cursor_rest.png"); },
         [&] { gui_.SetPlayCursorImage("images\\gui\\cursor\\none.png"); },
         [&] { return gui_.GetPlayCursor().GetSurface() != nullptr; }, "!Warning: LoadSurface: Error loading Resources:"},
        {"animation", [&] { gui_.SetCursorAnimation("images\\gui\\cursor\\cursors.xml"); },
         [&] { gui_.SetCursorAnimation("images\\gui\\cursor\\none.xml"); },
         [&] { return gui_.GetAnimatedCursor().GetAnimation() != nullptr; },
         "!Warning: SetCursorAnimation: images\\gui\\cursor\\none.xml"},
        {"font", [&] { gui_.SetInfoFont("fonts\\font_small.png", "fonts\\font_small.xml"); },
         [&] { gui_.SetInfoFont("fonts\\none.png", "fonts\\none.xml"); },
         [&] { return gui_.GetInfoText().GetFont() != nullptr; }, "!Warning: SetInfoFont: fonts\\none.png / fonts\\none.xml"},
    };
    for (const Case& c : cases) {
        // Loading something good first shows that a failed load also removes what was there
        // before, and does not merely leave an empty sprite empty.
        c.loadGood();
        EXPECT_TRUE(c.loaded()) << c.what;
        // Marked after the good load, so that the text searched below belongs to the bad one.
        const LogMark log;
        c.loadBad();
        EXPECT_FALSE(c.loaded()) << c.what;
        EXPECT_NE(log.Text().find(c.warning), std::string::npos) << c.what << ": " << log.Text();
    }
}

TEST_F(BaseGUITest, ReleaseTakesTheCursorsOutOfTheEngine)
{
    gui_.SetCursorImage("images\\gui\\cursor\\cursor_rest.png");
    gui_.SetCursorAnimation("images\\gui\\cursor\\cursors.xml");
    gui_.Release();
    EXPECT_EQ(gui_.GetCursor().GetSurface(), nullptr);
    EXPECT_EQ(gui_.GetAnimatedCursor().GetAnimation(), nullptr);
    // Delete returns false for a sprite the manager does not hold, so this shows that Release has
    // already taken them out.
    for (IND_Entity2d* sprite : {&gui_.GetCursor(), &gui_.GetPlayCursor(), &gui_.GetMiniCursor()})
        EXPECT_FALSE(dummy_.engine->Entity2dManager->Delete(sprite));
}

// Pausing and resuming need no engine: the named timers and the channels.
class BaseGUIPauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so the log folder outlasts the single test and the log never points into a
        // folder removed with the fixture.
        static TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        previousFolder_ = os::ProgramFolder();
        // The sound's relative path is looked up from the program folder, so the test's own folder
        // takes that place and gets a copy of the level file.
        os::SetProgramFolder(folder_.Path());
        folder_.Write("resources/music/level.wav",
                      ReadWholeFile(std::string(OSTREL_TEST_DATA) + "/audio/level_16bit_mono_44100.wav"));
        // With a manual clock, time moves only through Advance and the tick counts can be compared
        // exactly.
        EngineClock::UseManual(1000);
    }
    // Undoes the global changes, the clock, the audio device and the program folder, so that none
    // of them reaches the next test.
    void TearDown() override
    {
        EngineClock::UseReal();
        BASS_Free();
        os::SetProgramFolder(previousFolder_);
    }

    TempFolder folder_;
    std::string previousFolder_;
    TimerManager timers_;
    SoundManager sound_;
    // The engine and resources are null, so Init is not called here, and Pause and Resume must
    // work without either.
    BaseGUI gui_{BaseGUI::Services{nullptr, nullptr, VarDatabase::Instance(), &timers_, &sound_}};
};

TEST_F(BaseGUIPauseTest, ResumeRunsAgainWhatThePauseStopped)
{
    // Asking for a timer by a new name creates it already running, so only the second one needs a
    // further call.
    timers_.GetTimer("running");
    timers_.GetTimer("stopped");
    timers_.StopTimer("stopped");
    ASSERT_EQ(sound_.Init(nullptr), 0);
    const char* channels[] = {"Music", "Sound", "Voice", "Menu"};
    for (const char* channel : channels) {
        ASSERT_EQ(sound_.LoadSound("resources/music/level.wav", "s", channel), 0);
        // Looped, so that a channel found silent later was paused and did not simply reach its
        // end.
        ASSERT_EQ(sound_.SetLoop("s", channel, true), 0);
        ASSERT_EQ(sound_.Play("s", channel), 0);
    }

    EngineClock::Advance(100);
    gui_.Pause();
    for (const char* channel : channels)
        sound_.PauseChannel(channel);  // as the board and the main menu do
    EngineClock::Advance(500);
    // Only the 100 before the pause count; the 500 that passed during it are left out.
    EXPECT_EQ(timers_.GetTicks("running"), 100u);

    gui_.Resume();
    EngineClock::Advance(50);
    // The timer goes on from where it stood: 100 + 50 = 150.
    EXPECT_EQ(timers_.GetTicks("running"), 150u);
    // Resume restarts only what Pause stopped, so a timer halted earlier stays halted.
    EXPECT_FALSE(timers_.GetTimer("stopped").IsStarted());
    EXPECT_TRUE(sound_.IsPlaying("s", "Music"));
    EXPECT_TRUE(sound_.IsPlaying("s", "Sound"));
    // Resume restarts Music and Sound only. Voice and Menu stay paused until something else
    // resumes them.
    EXPECT_FALSE(sound_.IsPlaying("s", "Voice"));
    EXPECT_FALSE(sound_.IsPlaying("s", "Menu"));
}

}  // namespace
