#pragma once
#include <functional>

// One draw of the 0..32767 generator (os::Rand in the games, a script in
// tests), so the rules that shuffle or scatter need no engine.
using RandomDraw = std::function<int()>;
