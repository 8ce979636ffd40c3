#pragma once
#include <cstdint>

// The engine's millisecond clock: monotonic real time, or a manual clock that
// only moves when a test advances it. Frame times and every IND_Timer read it.
class EngineClock {
public:
    static uint64_t Milliseconds();

    // Switches to the manual clock, starting at `startMs`.
    static void UseManual(uint64_t startMs = 0);
    static void UseReal();
    static void Advance(uint64_t ms);
};
