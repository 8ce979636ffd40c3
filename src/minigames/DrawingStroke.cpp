/*
 * Judges one stroke from per-frame input. Step handles the press first, then the release, then
 * tracking, so a stroke can start and meet checkpoints in one frame. Its flags last from frame to
 * frame until a new press or Cancel resets them.
 */
#include "minigames/DrawingStroke.h"

#include <cstddef>

namespace ostrel {

StrokeFrame DrawingStroke::Step(const StrokeInput& input, bool exampleRunning)
{
    StrokeFrame frame;
    const bool onFirst = !input.onCheckpoint.empty() && input.onCheckpoint.front();
    if (input.pressed && onFirst && !exampleRunning) {
        lastReached_ = 0;
        wrongOrder_ = false;
        done_ = false;
        drawing_ = true;
        frame.started = true;
    }
    // Release is judged before tracking, so the last checkpoint must have been met in an earlier
    // frame.
    if (input.released && drawing_) {
        frame.end = done_ ? StrokeEnd::Good : StrokeEnd::Bad;
        drawing_ = false;
        done_ = false;
    }
    if (drawing_) {
        Track(input.onCheckpoint);
        if (input.onMask) {
            frame.end = StrokeEnd::TouchedMask;
            drawing_ = false;
            done_ = false;
        }
        frame.drawn = true;
    }
    return frame;
}

void DrawingStroke::Cancel()
{
    drawing_ = false;
    wrongOrder_ = false;
    done_ = false;
    lastReached_ = -1;
}

void DrawingStroke::Track(const std::vector<bool>& onCheckpoint)
{
    // One checkpoint alone has nothing to pass through: such a stroke is
    // never done, as the game has always had it.
    const int count = int(onCheckpoint.size());
    if (count < 2)
        return;
    for (int k = 1; k < count; ++k) {
        if (!onCheckpoint[std::size_t(k)])
            continue;
        // Resting on a checkpoint is allowed, as is the next one: after 1, both 1 and 2 pass, but
        // 3 spoils the order.
        if (lastReached_ == k || lastReached_ == k - 1) {
            lastReached_ = k;
            if (k == count - 1 && !wrongOrder_)
                done_ = true;
        } else {
            wrongOrder_ = true;
            return;
        }
    }
}

}  // namespace ostrel
