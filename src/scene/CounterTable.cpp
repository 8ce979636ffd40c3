/*
 * Owns the counters in counters_ and mirrors them as raw pointers in index_, so a change has to
 * update both. Insert and Clear park the old object in retired_, while Erase destroys it at once.
 */
#include "scene/CounterTable.h"

#include "core/TimerManager.h"

CounterTable::~CounterTable()
{
    // Clear still calls timers_, so the TimerManager must outlive this table.
    Clear();
    ReleaseRetired();
}

Counter* CounterTable::Find(const std::string& name) const
{
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

Counter& CounterTable::Insert(const std::string& name, std::unique_ptr<Counter> counter)
{
    std::unique_ptr<Counter>& slot = counters_[name];
    // A replacement reuses the map node, so iterators stay valid and removals_ is left alone.
    if (slot) {
        timers_.StopTimer(name);
        retired_.push_back(std::move(slot));
    }
    slot = std::move(counter);
    index_[name] = slot.get();
    return *slot;
}

bool CounterTable::Erase(const std::string& name)
{
    auto found = counters_.find(name);
    if (found == counters_.end())
        return false;
    timers_.StopTimer(name);
    index_.erase(name);
    counters_.erase(found);
    ++removals_;
    return true;
}

void CounterTable::Clear()
{
    for (auto& entry : counters_) {
        timers_.StopTimer(entry.first);
        retired_.push_back(std::move(entry.second));
    }
    counters_.clear();
    index_.clear();
    ++removals_;
}
