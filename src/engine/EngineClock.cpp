/*
 * Answers the time from the steady clock or, while a flag is set, from a stored counter that moves
 * only by explicit calls.
 */
#include "engine/EngineClock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> manual{false};
std::atomic<uint64_t> manualNow{0};

}  // namespace

uint64_t EngineClock::Milliseconds()
{
    if (manual.load())
        return manualNow.load();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void EngineClock::UseManual(uint64_t startMs)
{
    // The start value goes in before the flag, so a reader that sees the switch also sees the new
    // start.
    manualNow.store(startMs);
    manual.store(true);
}

void EngineClock::UseReal()
{
    manual.store(false);
}

void EngineClock::Advance(uint64_t ms)
{
    manualNow.fetch_add(ms);
}
