/*
 * Holds a frame loop to a fixed period by sleeping until a stored due time.
 */
#include "engine/FramePacer.h"

#include <thread>

void FramePacer::Wait()
{
    const Clock::time_point now = Clock::now();
    if (!started_ || now >= due_) {
        started_ = true;
        due_ = now + period_;
        return;
    }
    std::this_thread::sleep_until(due_);
    // Counting from the due time, not from waking, keeps oversleeping from adding up.
    due_ += period_;
}
