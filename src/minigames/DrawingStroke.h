#pragma once
#include <vector>

namespace ostrel {

// What the drawing game sees of the mouse in one frame.
struct StrokeInput {
    bool pressed = false;   // the left button went down in this frame
    bool released = false;  // it went up in this frame
    // One entry per checkpoint of the current symbol, in their order: the
    // checkpoint's picture is opaque under the mouse.
    std::vector<bool> onCheckpoint;
    // The symbol's forbidden area is opaque under the mouse (a symbol
    // without a mask has none).
    bool onMask = false;
};

// How the frame ended a stroke, if it did.
enum class StrokeEnd {
    None,
    Good,       // released after passing every checkpoint in order
    Bad,        // released before the last checkpoint, or after a skipped one
    TouchedMask // the brush went over the forbidden area
};

struct StrokeFrame {
    bool started = false;  // the stroke began in this frame
    StrokeEnd end = StrokeEnd::None;
    bool drawn = false;    // the stroke went on through this frame (brush, sound)
};

// One stroke of the drawing game over one symbol's checkpoints: it must
// start on the first checkpoint, pass the others in order and end, let go,
// after the last; a checkpoint reached out of order spoils the stroke for
// good, and the forbidden area ends it at once.
class DrawingStroke {
public:
    // No stroke starts while the example plays.
    StrokeFrame Step(const StrokeInput& input, bool exampleRunning);
    // Forgets a stroke under way (a new symbol, the game reset).
    void Cancel();

    bool Drawing() const { return drawing_; }
    bool Done() const { return done_; }

private:
    void Track(const std::vector<bool>& onCheckpoint);

    bool drawing_ = false;
    bool wrongOrder_ = false;
    bool done_ = false;
    int lastReached_ = -1;
};

}  // namespace ostrel
