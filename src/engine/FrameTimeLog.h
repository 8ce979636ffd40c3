#pragma once
#include <cstdio>

// When the environment names a file in "OSTREL_FRAME_TIMES", the moment of
// every presented frame is appended to it, one line each: microseconds of the
// system's monotonic clock, which another process reads alike. A benchmark
// that runs the game as a separate program measures its frames from it.
class FrameTimeLog {
public:
    FrameTimeLog();
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    void FramePresented();

private:
    std::FILE* file_ = nullptr;
};
