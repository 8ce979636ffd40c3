#pragma once
#include <vector>

// How the two sequence games draw what the player must repeat: `length`
// values `choices[Rand() % choices.size()]` from the process-wide generator,
// each drawn again while it equals the one before it. The one before the
// first counts as 0, so a choice 0 never opens the sequence; since the
// sequence is shown from its end, it is never the last one shown.
struct SequenceDraw {
    int length = 0;
    std::vector<int> choices;
};

// Empty with fewer than two choices: no draw could avoid repeating then.
std::vector<int> DrawSequence(const SequenceDraw& draw);
