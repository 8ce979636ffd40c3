/*
 * Measures time as the distance from a start mark on the engine clock; a pause stores that
 * distance and resuming rebuilds the mark from it.
 */
#include "engine/IND_Timer.h"

#include "engine/EngineClock.h"

void IND_Timer::Start()
{
    started_ = true;
    paused_ = false;
    startMs_ = EngineClock::Milliseconds();
    pausedTicks_ = 0;
}

void IND_Timer::Stop()
{
    started_ = false;
    paused_ = false;
    startMs_ = 0;
    pausedTicks_ = 0;
}

void IND_Timer::Pause()
{
    if (!started_ || paused_)
        return;
    paused_ = true;
    pausedTicks_ = EngineClock::Milliseconds() - startMs_;
}

void IND_Timer::Unpause()
{
    if (!paused_)
        return;
    paused_ = false;
    // Started at 1000 and paused at 1500, it holds 500; resumed at 9000, the mark becomes 8500, so
    // 9100 reads 600.
    startMs_ = EngineClock::Milliseconds() - pausedTicks_;
    pausedTicks_ = 0;
}

uint32_t IND_Timer::GetTicks() const
{
    if (!started_)
        return 0;
    if (paused_)
        return static_cast<uint32_t>(pausedTicks_);
    return static_cast<uint32_t>(EngineClock::Milliseconds() - startMs_);
}
