#pragma once
#include "scene/TaskRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Counter;
class CounterTable;
class TimerManager;

// How many milliseconds make one time unit of the timed counter commands.
struct CounterTimeCoefficients {
    int32_t updateTime = 100;      // "CUpdTimeCoef": "updateTime"
    int32_t decAddTime = 10;       // "CDecAddTimeCoef": "addTimeVal", "decTimeVal"
    int32_t updateTimeSpline = 10;  // "CUpdTimeSplineCoef": "updateTimeSpline"
};

// Carries out counter tasks (`cTask` records): value arithmetic, switching a
// counter on and off, and the timed commands that recompute a counter's
// values from the elapsed time of its named timer.
class CounterTaskInterpreter {
public:
    CounterTaskInterpreter(CounterTable& counters, TimerManager& timers) : counters_(counters), timers_(timers) {}

    void SetCoefficients(const CounterTimeCoefficients& coefficients) { coefficients_ = coefficients; }

    // False for an unknown counter, an unknown command, a timed command on an
    // inactive counter, or a command whose numbers cannot be used (logged).
    bool Run(const TaskRecord& record);

    uint32_t GetProcessedCount() const { return processed_; }

    // The command names, in the order of the commands below (after kUnknown).
    static constexpr std::string_view kCommandNames[] = {
        "dec", "decValVal1", "add", "addValVal1", "set", "setValVal1", "setActive", "stopCounter", "startCounter",
        "setRandomMaxVal", "setRandomMinVal", "setMinMaxVal", "updateTime", "addTimeVal", "decTimeVal",
        "updateTimeSpline",
    };
    static constexpr std::size_t kCommandCount = sizeof(kCommandNames) / sizeof(kCommandNames[0]);

private:
    // The timed commands come last: they need an active counter.
    enum class Command {
        kUnknown,
        kDec,
        kDecValVal1,
        kAdd,
        kAddValVal1,
        kSet,
        kSetValVal1,
        kSetActive,
        kStopCounter,
        kStartCounter,
        kSetRandomMaxVal,
        kSetRandomMinVal,
        kSetMinMaxVal,
        kUpdateTime,
        kAddTimeVal,
        kDecTimeVal,
        kUpdateTimeSpline,
    };
    static Command Find(const std::string& taskID);
    void RunUntimed(Counter& counter, const TaskRecord& record, Command command);
    bool RunTimed(Counter& counter, const TaskRecord& record, Command command);
    // The elapsed milliseconds of the counter's timer, started when it is not.
    int32_t Ticks(Counter& counter, const std::string& name);
    bool Sweep(Counter& counter, const TaskRecord& record, bool rising);
    bool FollowSpline(Counter& counter, const TaskRecord& record);

    CounterTable& counters_;
    TimerManager& timers_;
    CounterTimeCoefficients coefficients_;
    uint32_t processed_ = 0;
};
