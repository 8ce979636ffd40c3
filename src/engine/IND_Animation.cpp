/*
 * Picks the frame a sequence shows at a given elapsed time by walking its step durations, and
 * hands out pointers to surfaces the animation itself owns.
 */
#include "engine/IND_Animation.h"

#include "engine/IND_Surface.h"

IND_Animation::IND_Animation() = default;
IND_Animation::~IND_Animation() = default;

uint64_t IND_Animation::GetSequenceLength(int sequence) const
{
    return sequence >= 0 && sequence < GetNumSequences() ? sequences_[sequence].length : 0;
}

const IND_Surface* IND_Animation::FrameAt(int sequence, uint64_t elapsed) const
{
    if (sequence < 0 || sequence >= GetNumSequences())
        return nullptr;
    const Sequence& shown = sequences_[sequence];
    // The loader admits only sequences with a step and times above 0, so the length is never 0
    // here. With steps of 120 and 80 ms, 350 ms elapsed leaves 150, then 30 past the first step,
    // which shows the second.
    uint64_t into = elapsed % shown.length;
    for (const Step& step : shown.steps) {
        if (into < step.milliseconds)
            return frames_[step.frame].get();
        into -= step.milliseconds;
    }
    return frames_[shown.steps.back().frame].get();
}

const IND_Surface* IND_Animation::LastFrame(int sequence) const
{
    if (sequence < 0 || sequence >= GetNumSequences())
        return nullptr;
    return frames_[sequences_[sequence].steps.back().frame].get();
}

void IND_Animation::Clear()
{
    // Destroys the surfaces, so frame pointers handed out earlier become invalid.
    frames_.clear();
    sequences_.clear();
}
