#pragma once
#include "core/CIndieLib.h"
#include "engine/EngineClock.h"
#include "os/WallClock.h"

// What a child process that runs the whole game for a test or a benchmark
// sets first: a 1920 x 1080 desktop, larger than the window as players have
// it (the game's windowed choice is then applied without a forced switch),
// and the manual clock from 0, which the run moves on frame by frame.
inline void UseWideDesktopAndManualClock()
{
    CIndieLib::SetDesktopQuery([](int& width, int& height) {
        width = 1920;
        height = 1080;
        return true;
    });
    EngineClock::UseManual(0);
    // The mini-games seed their random start with the wall clock's seconds:
    // a clock that stands still gives every run the same boards.
    os::SetWallClock([] { return os::FileTimeFromUtc(2026, 12, 17, 12, 0, 0, 0); });
}
