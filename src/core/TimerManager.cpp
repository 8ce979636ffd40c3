#include "core/TimerManager.h"

TimerManager* TimerManager::Instance()
{
    static TimerManager* registry = new TimerManager;
    return registry;
}

IND_Timer& TimerManager::GetTimer(const std::string& name)
{
    auto found = timers_.find(name);
    if (found != timers_.end())
        return found->second.timer;
    Entry& entry = timers_[name];
    entry.timer.Stop();
    entry.timer.Start();
    if (paused_) {
        entry.timer.Pause();
        entry.pausedByRegistry = true;
    }
    return entry.timer;
}

bool TimerManager::StartTimer(const std::string& name)
{
    auto found = timers_.find(name);
    if (found == timers_.end())
        return false;
    found->second.timer.Start();
    if (paused_) {
        found->second.timer.Pause();
        found->second.pausedByRegistry = true;
    }
    return true;
}

bool TimerManager::StopTimer(const std::string& name)
{
    auto found = timers_.find(name);
    if (found == timers_.end())
        return false;
    found->second.timer.Stop();
    return true;
}

uint32_t TimerManager::GetTicks(const std::string& name) const
{
    auto found = timers_.find(name);
    return found == timers_.end() ? kUnknownTicks : found->second.timer.GetTicks();
}

void TimerManager::RemoveTimer(const std::string& name)
{
    timers_.erase(name);
}

void TimerManager::PauseAll()
{
    paused_ = true;
    for (auto& [name, entry] : timers_) {
        if (entry.timer.IsStarted() || !entry.timer.IsPaused()) {
            entry.pausedByRegistry = true;
            entry.timer.Pause();
        }
    }
}

void TimerManager::UnpauseAll()
{
    paused_ = false;
    for (auto& [name, entry] : timers_) {
        if (entry.pausedByRegistry) {
            entry.pausedByRegistry = false;
            entry.timer.Unpause();
        }
    }
}

void TimerManager::Clear()
{
    timers_.clear();
    paused_ = false;
}
