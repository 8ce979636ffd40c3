#pragma once

namespace os {

constexpr int kRandMax = 32767;

// The process-wide generator the game's formulas assume: values 0..32767,
// used as Rand() % n. Safe to call from several threads.
int Rand();
void SeedRandom(unsigned seed);

}  // namespace os
