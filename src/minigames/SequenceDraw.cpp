#include "minigames/SequenceDraw.h"

#include "os/Random.h"

std::vector<int> DrawSequence(const SequenceDraw& draw)
{
    std::vector<int> sequence;
    if (draw.span < 2)
        return sequence;
    int previous = 0;
    for (int i = 0; i < draw.length; ++i) {
        int index;
        do
            index = draw.first + os::Rand() % draw.span;
        while (index == previous);
        previous = index;
        sequence.push_back(index);
    }
    return sequence;
}
