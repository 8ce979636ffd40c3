/*
 * Shows a sequence and then checks it, using one countdown, position_, for both. The delay timer
 * opens the playback and the sound timer paces it. When the playback ends, position_ goes back to
 * the sequence's size, so the presses are checked in the order shown.
 */
#include "minigames/SequenceMemory.h"

SequenceMemory::SequenceMemory(TimerManager& timers, TimerNames names) : timers_(timers), names_(std::move(names))
{
    timers_.GetTimer(names_.sound, soundHandle_).Stop();
    timers_.GetTimer(names_.delay, delayHandle_).Stop();
}

SequenceMemory::~SequenceMemory()
{
    timers_.RemoveTimer(names_.sound);
    timers_.RemoveTimer(names_.delay);
}

void SequenceMemory::Restart(const std::string& name, TimerManager::Handle& handle)
{
    // Made again when something cleared the registry since.
    timers_.GetTimer(name, handle);
    timers_.StartTimer(name, handle);
}

void SequenceMemory::Begin(std::vector<int> sequence, Timing timing)
{
    sequence_ = std::move(sequence);
    timing_ = timing;
    position_ = sequence_.size();
    Restart(names_.delay, delayHandle_);
}

void SequenceMemory::Update(Stage& stage, bool completed)
{
    IND_Timer& delay = timers_.GetTimer(names_.delay, delayHandle_);
    IND_Timer& sound = timers_.GetTimer(names_.sound, soundHandle_);
    // A stopped timer reads 0, never more than a delay of 0 or more.
    if (delay.GetTicks() > static_cast<uint32_t>(timing_.startDelay)) {
        // A stopped timer reads 0, so the playback is opened once per delay.
        delay.Stop();
        playing_ = true;
        Restart(names_.sound, soundHandle_);
        stage.QuietAll();
        // Presses are accepted during the delay and may have moved position_, so the playback
        // starts from the end again.
        position_ = sequence_.size();
    }
    if (!playing_ || completed || sound.GetTicks() < static_cast<uint32_t>(timing_.soundTime))
        return;
    Restart(names_.sound, soundHandle_);
    if (current_ >= 0)
        stage.HidePiece(current_);
    // The sequence 4, 2, 5 is shown as 5, 2, 4. One sound time after the 4, position_ is 0 and the
    // playback closes below.
    if (position_ > 0) {
        current_ = sequence_[--position_];
        stage.ShowPiece(current_);
        return;
    }
    playing_ = false;
    current_ = -1;
    position_ = sequence_.size();
}

SequenceMemory::Entry SequenceMemory::Enter(int piece)
{
    // After a finished sequence position_ stays 0, so further presses are ignored until Begin sets
    // a new one.
    if (playing_ || sequence_.empty() || position_ == 0)
        return Entry::Ignored;
    if (sequence_[position_ - 1] != piece) {
        // A wrong press also forgets the right ones before it; the player starts over from the
        // first piece shown.
        position_ = sequence_.size();
        Restart(names_.delay, delayHandle_);
        return Entry::Wrong;
    }
    // For the sequence 4, 2 a press on 2 leaves position_ at 1 and is Right; a press on 4 then
    // leaves 0 and is Finished.
    return --position_ == 0 ? Entry::Finished : Entry::Right;
}

void SequenceMemory::Reset()
{
    sequence_.clear();
    position_ = 0;
    playing_ = false;
    current_ = -1;
    timers_.StopTimer(names_.sound, soundHandle_);
    timers_.StopTimer(names_.delay, delayHandle_);
}
