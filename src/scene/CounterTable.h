#pragma once
#include "scene/Counter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TimerManager;

// The quest's counters by name, in byte-wise name order. A counter's named
// timer is stopped whenever the counter leaves the table, so a later counter
// of the same name starts from zero. A counter replaced or cleared away stays
// alive until ReleaseRetired (the end of the frame's update), so a step that
// is running it never touches a destroyed object.
class CounterTable {
public:
    using Map = std::map<std::string, std::unique_ptr<Counter>>;

    explicit CounterTable(TimerManager& timers) : timers_(timers) {}
    ~CounterTable();
    CounterTable(const CounterTable&) = delete;
    CounterTable& operator=(const CounterTable&) = delete;

    Counter* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return index_.count(name) != 0; }
    // Stores the counter under `name`, replacing one of that name (the old
    // one is retired, not destroyed).
    Counter& Insert(const std::string& name, std::unique_ptr<Counter> counter);
    // False when there was no such counter.
    bool Erase(const std::string& name);
    // Retires every counter.
    void Clear();
    // Frees the counters that Insert and Clear retired.
    void ReleaseRetired() { retired_.clear(); }

    std::size_t Size() const { return counters_.size(); }
    // Grows whenever counters leave the table; a walk that saw it change
    // must not step its iterator on.
    uint64_t GetRemovals() const { return removals_; }
    // Iterators stay valid while counters are inserted.
    Map::iterator begin() { return counters_.begin(); }
    Map::iterator end() { return counters_.end(); }
    Map::const_iterator begin() const { return counters_.begin(); }
    Map::const_iterator end() const { return counters_.end(); }

private:
    TimerManager& timers_;
    Map counters_;
    // Counter tasks look their counter up by name every frame.
    std::unordered_map<std::string, Counter*> index_;
    std::vector<std::unique_ptr<Counter>> retired_;
    uint64_t removals_ = 0;
};
