#pragma once
#include <functional>

// One draw of the 0..32767 generator (os::Rand in the games, a script in
// tests), so the rules that shuffle or scatter need no engine.
using RandomDraw = std::function<int()>;

// Seeds the generator with the wall clock's seconds, as a game does when it
// opens, so its random start differs from one opening to the next; a test
// that sets the wall clock gets the same start every run.
void SeedRandomStart();
