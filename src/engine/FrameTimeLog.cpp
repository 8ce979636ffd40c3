#include "engine/FrameTimeLog.h"

#include <cstdlib>
#include <ctime>

FrameTimeLog::FrameTimeLog()
{
    const char* path = std::getenv("OSTREL_FRAME_TIMES");
    if (path && *path)
        file_ = std::fopen(path, "w");
}

FrameTimeLog::~FrameTimeLog()
{
    if (file_)
        std::fclose(file_);
}

void FrameTimeLog::FramePresented()
{
    if (!file_)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Buffered: the reader takes the file once the game has ended.
    std::fprintf(file_, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
}
