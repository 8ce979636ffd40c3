#pragma once
#include <vector>

// How the two sequence games draw what the player must repeat: `length`
// piece indices `first + Rand() % span` from the process-wide generator, each
// drawn again while it equals the one before it. The one before the first
// counts as 0, so with `first` 0 piece 0 never opens the sequence; since
// the sequence is shown from its end, it is never the last one shown.
struct SequenceDraw {
    int length = 0;
    int first = 0;
    int span = 0;
};

// Empty when `span` is below 2: no draw could avoid repeating then.
std::vector<int> DrawSequence(const SequenceDraw& draw);
