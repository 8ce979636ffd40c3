#pragma once
#include <cstdint>

// A millisecond stopwatch on the engine clock. Start restarts from 0; Stop
// leaves it not started, not paused, at 0; Pause works only while running
// and Unpause only while paused.
class IND_Timer {
public:
    void Start();
    void Stop();
    void Pause();
    void Unpause();

    // Elapsed running time; wraps as an unsigned 32-bit count.
    uint32_t GetTicks() const;

    bool IsStarted() const { return started_; }
    bool IsPaused() const { return paused_; }

private:
    uint64_t startMs_ = 0;
    uint64_t pausedTicks_ = 0;
    bool started_ = false;
    bool paused_ = false;
};
