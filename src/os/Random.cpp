#include "os/Random.h"

#include <atomic>
#include <cstdint>

namespace os {
namespace {

// A linear congruential generator with the classic 15-bit output; one state
// for the whole process, advanced atomically.
std::atomic<uint32_t> state{1};

uint32_t Next(uint32_t s)
{
    return s * 214013u + 2531011u;
}

}  // namespace

int Rand()
{
    uint32_t current = state.load(std::memory_order_relaxed);
    uint32_t next = Next(current);
    while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed))
        next = Next(current);
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void SeedRandom(unsigned seed)
{
    state.store(seed, std::memory_order_relaxed);
}

}  // namespace os
