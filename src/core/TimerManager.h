#pragma once
#include "engine/IND_Timer.h"

#include <cstdint>
#include <map>
#include <string>

// Millisecond stopwatches by name, created on first use, that can all be
// frozen and resumed together (focus loss, pause box).
class TimerManager {
public:
    static constexpr uint32_t kUnknownTicks = 0xFFFFFFFF;

    // Created on first use; never destroyed.
    static TimerManager* Instance();

    // The named timer, made and started on first use (paused at once while the
    // registry is paused). The reference stays valid until RemoveTimer.
    IND_Timer& GetTimer(const std::string& name);
    bool StartTimer(const std::string& name);
    bool StopTimer(const std::string& name);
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
    std::map<std::string, Entry> timers_;
    bool paused_ = false;
};
