/*
 * Draws a sequence by rejection, repeating a draw until it differs from the value before it.
 */
#include "minigames/SequenceDraw.h"

#include "os/Random.h"

#include <cstddef>

std::vector<int> DrawSequence(const SequenceDraw& draw)
{
    std::vector<int> sequence;
    const int count = int(draw.choices.size());
    if (count < 2)
        return sequence;
    int previous = 0;
    for (int i = 0; i < draw.length; ++i) {
        int value;
        // With choices 0 and 1 the first value must be 1, since previous starts at 0, and the
        // values then alternate.
        do
            value = draw.choices[std::size_t(os::Rand() % count)];
        while (value == previous);
        previous = value;
        sequence.push_back(value);
    }
    return sequence;
}
