/*
 * Keeps timers by name and can pause and resume them together. A Handle caches a pointer to an
 * entry along with the registry's stamp_, and Find uses the pointer only while the two stamps
 * agree; RemoveTimer and Clear therefore renew stamp_, which sends older handles back to the
 * look-up by name. The variants without a handle pass a temporary one. While paused_ is set,
 * timers created or restarted are paused at once and marked, so that UnpauseAll resumes them too.
 */
#include "core/TimerManager.h"

#include <atomic>

TimerManager* TimerManager::Instance()
{
    static TimerManager* registry = new TimerManager;
    return registry;
}

TimerManager::TimerManager() : stamp_(NewStamp()) {}

uint64_t TimerManager::NewStamp()
{
    // Shared by every registry, so a handle cannot match a registry it was
    // not filled by; 0 stays free for empty handles.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

TimerManager::Entry* TimerManager::Find(const std::string& name, Handle& handle)
{
    // The name is not compared here, so a handle must be kept for one name only.
    if (handle.entry_ && handle.stamp_ == stamp_)
        return handle.entry_;
    auto found = timers_.find(name);
    if (found == timers_.end())
        return nullptr;
    handle.entry_ = &found->second;
    handle.stamp_ = stamp_;
    return handle.entry_;
}

TimerManager::Entry& TimerManager::Create(const std::string& name)
{
    Entry& entry = timers_[name];
    entry.timer.Stop();
    entry.timer.Start();
    if (paused_) {
        entry.timer.Pause();
        entry.pausedByRegistry = true;
    }
    return entry;
}

void TimerManager::Restart(Entry& entry)
{
    entry.timer.Start();
    if (paused_) {
        entry.timer.Pause();
        entry.pausedByRegistry = true;
    }
}

IND_Timer& TimerManager::GetTimer(const std::string& name)
{
    Handle handle;
    return GetTimer(name, handle);
}

bool TimerManager::StartTimer(const std::string& name)
{
    Handle handle;
    return StartTimer(name, handle);
}

bool TimerManager::StopTimer(const std::string& name)
{
    Handle handle;
    return StopTimer(name, handle);
}

IND_Timer& TimerManager::GetTimer(const std::string& name, Handle& handle)
{
    if (Entry* entry = Find(name, handle))
        return entry->timer;
    // Reached only when the name is unknown: asking for a timer creates and starts it, while
    // StartTimer and StopTimer return false.
    Entry& entry = Create(name);
    handle.entry_ = &entry;
    handle.stamp_ = stamp_;
    return entry.timer;
}

bool TimerManager::StartTimer(const std::string& name, Handle& handle)
{
    Entry* entry = Find(name, handle);
    if (!entry)
        return false;
    Restart(*entry);
    return true;
}

bool TimerManager::StopTimer(const std::string& name, Handle& handle)
{
    Entry* entry = Find(name, handle);
    if (!entry)
        return false;
    entry->timer.Stop();
    return true;
}

uint32_t TimerManager::GetTicks(const std::string& name) const
{
    auto found = timers_.find(name);
    return found == timers_.end() ? kUnknownTicks : found->second.timer.GetTicks();
}

void TimerManager::RemoveTimer(const std::string& name)
{
    // Removing an unknown name keeps the stamp, so existing handles stay valid.
    if (timers_.erase(name) != 0)
        stamp_ = NewStamp();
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
        // Only marked timers are resumed, and the mark is cleared so that a second call leaves
        // them alone.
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
    // The new stamp keeps handles from reaching the entries just destroyed.
    stamp_ = NewStamp();
}
