#pragma once
#include "engine/IND_Timer.h"

#include <cstdint>
#include <map>
#include <string>

// Millisecond stopwatches by name, created on first use, that can all be
// frozen and resumed together (focus loss, pause box).
class TimerManager {
    struct Entry;

public:
    static constexpr uint32_t kUnknownTicks = 0xFFFFFFFF;

    // A remembered lookup of one name, for callers that reach the same timer
    // every frame. It is good until any timer is removed (or the registry
    // cleared); the name is then looked up again. A handle filled by one
    // registry is never taken for good by another.
    class Handle {
        friend class TimerManager;
        Entry* entry_ = nullptr;
        uint64_t stamp_ = 0;
    };

    TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Created on first use; never destroyed.
    static TimerManager* Instance();

    // The named timer, made and started on first use (paused at once while the
    // registry is paused). The reference stays valid until RemoveTimer.
    IND_Timer& GetTimer(const std::string& name);
    bool StartTimer(const std::string& name);
    bool StopTimer(const std::string& name);
    // The same through a handle that `name` last filled (or an empty one).
    IND_Timer& GetTimer(const std::string& name, Handle& handle);
    bool StartTimer(const std::string& name, Handle& handle);
    bool StopTimer(const std::string& name, Handle& handle);
    uint32_t GetTicks(const std::string& name) const;
    void RemoveTimer(const std::string& name);

    // Pauses every running timer and marks it; UnpauseAll resumes exactly the
    // marked ones.
    void PauseAll();
    void UnpauseAll();

    // Forgets every timer (a test starts from a clean registry).
    void Clear();

private:
    struct Entry {
        IND_Timer timer;
        bool pausedByRegistry = false;
    };
    // The entry of a known name, through the handle when it is still good.
    Entry* Find(const std::string& name, Handle& handle);
    Entry& Create(const std::string& name);
    void Restart(Entry& entry);
    // A value no registry has used, taken whenever entries may have gone.
    static uint64_t NewStamp();

    // Entries stay in place while others are added (handles rely on it).
    std::map<std::string, Entry> timers_;
    bool paused_ = false;
    uint64_t stamp_;
};
