// Animations: loading our format, frame timing and the end of counted
// sequences on the manual engine clock, and damaged files.
#include "support/HeadlessScreen.h"

#include "engine/EngineClock.h"
#include "engine/IND_Animation.h"
#include "engine/IND_AnimationManager.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_ImageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Frames "a", "b" and "c" are one pixel of red, green and blue.
class AnimationTest : public ::testing::Test {
protected:
    // Writes the pictures before the table that names them, then starts the manual clock at 1000
    // ms. The walk lasts 100 + 50 + 150 = 300 ms and the blink 40 + 40 = 80 ms; the expected
    // frames below follow from these sums.
    void SetUp() override
    {
        folder_ = ScratchFolder() + "anim/";
        std::filesystem::create_directories(folder_);
        // Bytes in the order red, green, blue, alpha. The pointer pair colours[i], colours[i] + 4
        // below copies one row as the single pixel of a picture.
        const uint8_t colours[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        const char* names[3] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(WritePng(folder_ + names[i] + ".png", RgbaImage{1, 1, {colours[i], colours[i] + 4}}));
        Write("walk.xml", R"(<animation>
            <frame name="a" file="a.png"/><frame name="b" file="b.png"/><frame name="c" file="c.png"/>
            <sequence name="walk"><step frame="a" time="100"/><step frame="b" time="50"/><step frame="c" time="150"/></sequence>
            <sequence name="blink"><step frame="c" time="40"/><step frame="a" time="40"/></sequence>
        </animation>)");
        ASSERT_TRUE(manager_.Init(&images_, &surfaces_));
        EngineClock::UseManual(1000);
    }
    // The clock is shared by the whole process, so a test that left it on manual would stop time
    // for those after it.
    void TearDown() override { EngineClock::UseReal(); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ + name) << text; }

    // The colour the sprite shows now: 'a', 'b', 'c' or '?'.
    static char Shown(const IND_Entity2d& sprite)
    {
        // The surface can be null, as it is for an animation that failed to load, and must be
        // tested before its pixels are read.
        const IND_Surface* surface = sprite.GetShownSurface();
        if (!surface || !surface->IsLoaded())
            return '?';
        // Loaded pixels are compared as 0xAARRGGBB, so opaque red, written as 255, 0, 0, 255,
        // reads as 0xFFFF0000.
        switch (surface->GetPixels()[0]) {
        case 0xFFFF0000: return 'a';
        case 0xFF00FF00: return 'b';
        case 0xFF0000FF: return 'c';
        default: return '?';
        }
    }

    std::string folder_;
    // The animation manager is given pointers to the other two, so it is declared last and
    // destroyed first.
    IND_ImageManager images_;
    IND_SurfaceManager surfaces_;
    IND_AnimationManager manager_;
};

TEST_F(AnimationTest, FramesFollowTheirDurationsAndCountedSequencesEnd)
{
    IND_Animation animation;
    // The file was written as "walk.xml"; the loader has to find it whatever the case of the
    // letters.
    ASSERT_TRUE(manager_.AddToSurface(&animation, folder_ + "WALK.xml", IND_ALPHA, IND_32));
    EXPECT_EQ(animation.GetNumSequences(), 2);
    EXPECT_EQ(animation.GetSequenceLength(0), 300u);

    // A step's end belongs to the next step: 99 ms is still 'a', 100 ms is 'b'. With 0 or -1
    // replays the walk repeats without end, so 1000 ms is 100 ms into the fourth pass, 'b'. With a
    // count it ends at count * 300 ms and holds its last frame: 2 replays show 'a' again at 300 ms
    // and end on 'c' at 600 ms.
    const struct {
        int replays;
        uint64_t elapsed;
        char frame;
        bool ended;
    } cases[] = {
        {0, 0, 'a', false},   {0, 99, 'a', false},   {0, 100, 'b', false}, {0, 149, 'b', false},
        {0, 150, 'c', false}, {0, 299, 'c', false},  {0, 300, 'a', false}, {0, 1000, 'b', false},
        {1, 299, 'c', false}, {1, 300, 'c', true},   {1, 5000, 'c', true}, {2, 300, 'a', false},
        {2, 599, 'c', false}, {2, 600, 'c', true},   {-1, 900, 'a', false},
    };
    for (const auto& c : cases) {
        // A new sprite for each case, because the clock is never set back: time counts from this
        // sprite's start, not from 1000.
        IND_Entity2d sprite;
        sprite.SetAnimation(&animation);
        sprite.SetNumReplays(c.replays);
        EngineClock::Advance(c.elapsed);
        EXPECT_EQ(Shown(sprite), c.frame) << c.replays << " replays after " << c.elapsed << " ms";
        EXPECT_EQ(sprite.IsAnimationEnded(), c.ended) << c.replays << " replays after " << c.elapsed << " ms";
    }
}

TEST_F(AnimationTest, SequencesSwitchOnTheRunningClockAndStopRewinds)
{
    IND_Animation animation;
    ASSERT_TRUE(manager_.AddToSurface(&animation, folder_ + "walk.xml", IND_ALPHA, IND_32));
    IND_Entity2d sprite;
    sprite.SetAnimation(&animation);
    // 130 ms falls into the second step, which covers 100 to 149 ms.
    EngineClock::Advance(130);
    EXPECT_EQ(Shown(sprite), 'b');
    // Choosing sequences every frame must not hold the first frame.
    EXPECT_TRUE(sprite.SetSequence(1));
    EXPECT_EQ(Shown(sprite), 'a');  // 130 ms into the 80 ms blink: 50 ms, its second step
    EngineClock::Advance(40);
    EXPECT_EQ(Shown(sprite), 'c');  // 170 ms: the blink's next pass
    EXPECT_TRUE(sprite.SetSequence(0));
    EXPECT_EQ(Shown(sprite), 'c');  // 170 ms into the walk

    // A sequence number equal to the count, or below 0, is no sequence.
    EXPECT_FALSE(sprite.SetSequence(2));
    EXPECT_FALSE(sprite.SetSequence(-1));
    // A refused number leaves the running sequence as it was.
    EXPECT_EQ(sprite.GetSequence(), 0);

    sprite.StopAnimation();
    EXPECT_EQ(Shown(sprite), 'a');
    // Stopping rewinds and also holds: a walk still running from its start would show 'c' after
    // 500 ms, 200 ms into its second pass.
    EngineClock::Advance(500);
    EXPECT_EQ(Shown(sprite), 'a');
    sprite.SetNumReplays(1);
    EXPECT_FALSE(sprite.IsAnimationEnded());
    // Time counts from here, not from the stop: 120 ms gives 'b', and 320 ms in all is past the
    // one pass of 300 ms.
    sprite.StartAnimation();
    EngineClock::Advance(120);
    EXPECT_EQ(Shown(sprite), 'b');
    EngineClock::Advance(200);
    EXPECT_TRUE(sprite.IsAnimationEnded());
    // An ended animation still has a size, that of the one-pixel frame it holds.
    EXPECT_EQ(sprite.GetDrawnWidth(), 1);

    EXPECT_TRUE(manager_.Delete(&animation));
    // The first call took the animation out of the manager, so a second one finds nothing and
    // reports it.
    EXPECT_FALSE(manager_.Delete(&animation));
}

TEST_F(AnimationTest, DamagedFilesFailAndLeaveTheAnimationEmpty)
{
    const std::string frames = R"(<frame name="a" file="a.png"/>)";
    // Thousands of unclosed elements inside one another: loading must return false instead of
    // using up the stack of a recursive parser.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<animation>";
    // Each text breaks one rule. A step of 0 ms, for one, would leave a sequence of length 0, into
    // which no elapsed time can be folded.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not_xml.xml", "<animation><frame name="},
        {"no_root.xml", "<anim/>"},
        {"no_sequence.xml", "<animation>" + frames + "</animation>"},
        {"empty_sequence.xml", "<animation>" + frames + "<sequence/></animation>"},
        {"unknown_frame.xml", "<animation>" + frames + R"(<sequence><step frame="z" time="5"/></sequence></animation>)"},
        {"no_time.xml", "<animation>" + frames + R"(<sequence><step frame="a" time="0"/></sequence></animation>)"},
        {"missing_picture.xml",
         R"(<animation><frame name="a" file="gone.png"/><sequence><step frame="a" time="5"/></sequence></animation>)"},
        {"deep.xml", deep},
    };
    for (const auto& c : cases) {
        Write(c.name, c.text);
        IND_Animation animation;
        EXPECT_FALSE(manager_.AddToSurface(&animation, folder_ + c.name, IND_ALPHA, IND_32)) << c.name;
        EXPECT_EQ(animation.GetNumSequences(), 0) << c.name;
        IND_Entity2d sprite;
        // An empty animation may still be given to a sprite, which then shows nothing and refuses
        // even sequence 0.
        sprite.SetAnimation(&animation);
        EXPECT_EQ(sprite.GetShownSurface(), nullptr) << c.name;
        EXPECT_FALSE(sprite.SetSequence(0));
    }
    IND_Animation animation;
    EXPECT_FALSE(manager_.AddToSurface(&animation, folder_ + "absent.xml", IND_ALPHA, IND_32));
}

TEST(AnimationSampleTest, TheCursorAnimationLoads)
{
    IND_ImageManager images;
    IND_SurfaceManager surfaces;
    IND_AnimationManager manager;
    ASSERT_TRUE(manager.Init(&images, &surfaces));
    IND_Animation cursor;
    // The path mixes both kinds of slashes on purpose of the check: the loader must accept either.
    const std::string path = std::string(OSTREL_SOURCE_DIR) + "/resources/images\\gui\\cursor\\cursors.xml";
    ASSERT_TRUE(manager.AddToSurface(&cursor, path, IND_ALPHA, IND_32));
    EXPECT_EQ(cursor.GetNumSequences(), 5);
}

}  // namespace
