// The drawing game's stroke over a symbol of four checkpoints, frame by
// frame, written as what lies under the mouse: "P" the left button goes
// down, "R" it goes up, digits the checkpoints (1 is the first) opaque under
// the mouse, "M" the forbidden area.
#include "minigames/DrawingStroke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ostrel::DrawingStroke;
using ostrel::StrokeEnd;
using ostrel::StrokeFrame;
using ostrel::StrokeInput;

constexpr int kCheckpoints = 4;

// Turns one frame's letters into input. Their order does not matter and several may stand
// together: "4R" is a release on the last checkpoint, and an empty string is a frame with nothing
// under the mouse and no change of the button.
StrokeInput Frame(const std::string& code)
{
    StrokeInput input;
    // Has to come before the loop, which writes into the list by index and needs its four places
    // to exist.
    input.onCheckpoint.assign(kCheckpoints, false);
    for (char c : code) {
        if (c == 'P')
            input.pressed = true;
        else if (c == 'R')
            input.released = true;
        else if (c == 'M')
            input.onMask = true;
        else if (c >= '1' && c <= '0' + kCheckpoints)
            input.onCheckpoint[size_t(c - '1')] = true;
    }
    return input;
}

struct Case {
    const char* what;
    std::vector<std::string> frames;
    StrokeEnd end;  // how the last frame ends the stroke
    bool started;   // a stroke began at some frame
};

TEST(DrawingStrokeTest, StrokesThroughTheCheckpoints)
{
    // Going back from 2 to 1 does no harm, but going back from 3 to 2 spoils the stroke. Once 4 is
    // reached, touching 3 again no longer counts. The mask ends a stroke at once, without a
    // release, even on the last checkpoint.
    const Case cases[] = {
        {"in order, let go on the last", {"P1", "", "2", "", "3", "4", "4R"}, StrokeEnd::Good, true},
        {"let go after leaving the last", {"P1", "2", "3", "4", "", "R"}, StrokeEnd::Good, true},
        {"started off the first checkpoint", {"P", "2", "3", "4", "R"}, StrokeEnd::None, false},
        {"started on the second", {"P2", "3", "4", "R"}, StrokeEnd::None, false},
        {"the third before the second", {"P1", "3", "2", "3", "4", "R"}, StrokeEnd::Bad, true},
        {"let go before the last", {"P1", "2", "3", "R"}, StrokeEnd::Bad, true},
        {"back and forth over the first two", {"P1", "2", "1", "2", "1", "2", "3", "4", "R"}, StrokeEnd::Good, true},
        {"lingering on a checkpoint", {"P1", "2", "2", "3", "3", "4", "R"}, StrokeEnd::Good, true},
        {"back over the second after the third", {"P1", "2", "3", "2", "3", "4", "R"}, StrokeEnd::Bad, true},
        {"back over the third once the last is reached", {"P1", "2", "3", "4", "3", "R"}, StrokeEnd::Good, true},
        {"the mask touched on the way", {"P1", "2", "M"}, StrokeEnd::TouchedMask, true},
        {"the mask on the last checkpoint", {"P1", "2", "3", "4M"}, StrokeEnd::TouchedMask, true},
        {"pressed and let go at once", {"P1R"}, StrokeEnd::Bad, true},
    };
    for (const Case& c : cases) {
        DrawingStroke stroke;
        StrokeFrame frame;
        bool started = false;
        for (const std::string& code : c.frames) {
            // Overwritten at each step, so after the loop it holds the last frame's result, while
            // the start is gathered over the whole case.
            frame = stroke.Step(Frame(code), false);
            started = started || frame.started;
        }
        EXPECT_EQ(frame.end, c.end) << c.what;
        EXPECT_EQ(started, c.started) << c.what;
        // A stroke that has ended, well or badly, must no longer be drawing.
        EXPECT_FALSE(stroke.Drawing() && c.end != StrokeEnd::None) << c.what;
    }
}

TEST(DrawingStrokeTest, ASpoiledStrokeStaysSpoiledAndTheNextStartsClean)
{
    DrawingStroke stroke;
    // Reaching 3 before 2 spoils the stroke, and passing 2 and 3 in the right order afterwards
    // does not mend it.
    for (const char* code : {"P1", "3", "2", "3"})
        stroke.Step(Frame(code), false);
    EXPECT_FALSE(stroke.Done());
    EXPECT_EQ(stroke.Step(Frame("R"), false).end, StrokeEnd::Bad);
    for (const char* code : {"P1", "2", "3", "4"})
        stroke.Step(Frame(code), false);
    // The same object is used for both tries, so a good end here shows that nothing of the spoiled
    // stroke was carried over.
    EXPECT_EQ(stroke.Step(Frame("R"), false).end, StrokeEnd::Good);
}

TEST(DrawingStrokeTest, NoStrokeWhileTheExamplePlaysOrWithoutCheckpoints)
{
    DrawingStroke stroke;
    // The second argument tells the stroke that the example is playing; the same press with false
    // starts one in the other tests.
    EXPECT_FALSE(stroke.Step(Frame("P1"), true).started);
    EXPECT_FALSE(stroke.Drawing());

    // Built by hand because Frame fills in four checkpoints, while here the list must stay empty.
    StrokeInput none;
    none.pressed = true;
    EXPECT_FALSE(stroke.Step(none, false).started);
}

TEST(DrawingStrokeTest, EveryFrameOfAStrokeIsDrawnUntilItEnds)
{
    DrawingStroke stroke;
    EXPECT_FALSE(stroke.Step(Frame("2"), false).drawn);
    EXPECT_TRUE(stroke.Step(Frame("P1"), false).drawn);
    EXPECT_TRUE(stroke.Step(Frame(""), false).drawn);
    // The frame that touches the mask is still drawn although it ends the stroke. From the next
    // one on nothing is drawn, even over a checkpoint or at the release.
    EXPECT_TRUE(stroke.Step(Frame("M"), false).drawn);
    EXPECT_FALSE(stroke.Step(Frame("2"), false).drawn);
    EXPECT_FALSE(stroke.Step(Frame("R"), false).drawn);
}

}  // namespace
