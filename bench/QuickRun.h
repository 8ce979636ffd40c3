#pragma once
// A benchmark run only to show that it still runs: with OSTREL_BENCH_QUICK
// set (as when each benchmark runs once as a test), fixed counts of
// iterations, frames and rounds shrink to a few, since the figures are not
// read.
#include <cstdlib>

namespace bench {

inline bool QuickRun()
{
    return std::getenv("OSTREL_BENCH_QUICK") != nullptr;
}

// `full`, or `quick` in a quick run.
inline int RunCount(int full, int quick = 1)
{
    return QuickRun() ? quick : full;
}

}  // namespace bench
