#pragma once
#include <chrono>

// Paces presented frames to the display's rate by sleeping, the way vertical
// sync would: the window layer under us presents at once, and a frame loop
// that presents as fast as it can burns a whole core on a still picture.
// Frames that come late are not made up for: the next one is due a period
// after the late one.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::duration period) : period_(period) {}

    // Sleeps until the next frame is due, then counts it as presented.
    void Wait();
    // The next frame is due at once (after a mode switch, a pause in drawing).
    void Restart() { started_ = false; }

private:
    Clock::duration period_;
    Clock::time_point due_;
    bool started_ = false;
};
