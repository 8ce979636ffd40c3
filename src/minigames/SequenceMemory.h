#pragma once
#include "core/TimerManager.h"

#include <string>
#include <vector>

// The shared core of the two "repeat the sequence" games: after a start
// delay it shows the round's pieces one per sound time, from the last
// element of the sequence to the first (the last one shown stays lit one
// more sound time), then checks the player's presses in that same order. A
// wrong press starts the delay again, so the same sequence is shown again.
// Pieces are the game's indices; the game lights them and plays their sounds.
class SequenceMemory {
public:
    struct TimerNames {
        std::string sound;
        std::string delay;
    };
    struct Timing {
        int startDelay = 2000;  // ms from a sequence (or a wrong press) to its playback
        int soundTime = 1000;   // ms each piece is shown
    };
    // What the playback does to the game's pieces.
    class Stage {
    public:
        virtual ~Stage() = default;
        // Before a playback: no piece glows.
        virtual void QuietAll() = 0;
        // The playback reaches a piece: it turns to its back (its sound) and glows.
        virtual void ShowPiece(int piece) = 0;
        // Its sound time is over: it turns to its front and stops glowing.
        virtual void HidePiece(int piece) = 0;
    };
    enum class Entry {
        Ignored,   // during a playback, or with nothing to enter
        Wrong,     // not the expected piece: the sequence is shown again
        Right,     // the expected piece, more to come
        Finished,  // the expected piece, and the last one
    };

    // Takes both named timers (made on first use) and stops them.
    SequenceMemory(TimerManager& timers, TimerNames names);
    // Removes both named timers from the registry.
    ~SequenceMemory();
    SequenceMemory(const SequenceMemory&) = delete;
    SequenceMemory& operator=(const SequenceMemory&) = delete;

    // A new round: the delay before its playback starts now.
    void Begin(std::vector<int> sequence, Timing timing);
    // The delay and the playback; a completed game shows nothing more.
    void Update(Stage& stage, bool completed);
    // The player pressed a piece (never during a playback).
    Entry Enter(int piece);
    // Nothing shown, nothing expected, both timers stopped.
    void Reset();

    bool IsPlaying() const { return playing_; }
    const std::vector<int>& Sequence() const { return sequence_; }

private:
    void Restart(const std::string& name, TimerManager::Handle& handle);

    TimerManager& timers_;
    TimerNames names_;
    TimerManager::Handle soundHandle_;
    TimerManager::Handle delayHandle_;
    Timing timing_;
    std::vector<int> sequence_;
    // Counts from the end toward the start: the next piece to show or to
    // expect is the one before it.
    size_t position_ = 0;
    bool playing_ = false;
    int current_ = -1;  // the piece the playback shows, -1 for none
};
