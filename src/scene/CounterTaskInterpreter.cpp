/*
 * Runs one task record against the counter it names. Run finds the counter, turns the task name
 * into a Command and splits the work: RunUntimed edits values and flags directly, while RunTimed
 * recomputes values from the timer's elapsed ticks, so the result does not build up from call to
 * call. Ticks starts the timer on first use and the coefficients turn its ticks into time units.
 * Sweep then interpolates between the counter's bounds, and FollowSpline picks a point on its
 * curve.
 */
#include "scene/CounterTaskInterpreter.h"

#include "core/DebugLog.h"
#include "core/TimerManager.h"
#include "os/Random.h"
#include "scene/CounterTable.h"
#include "scene/IntConversion.h"

#include <string_view>


namespace {

// Counter arithmetic wraps around as 32-bit two's complement.
int32_t Wrap(int64_t value)
{
    // Keeps the low 32 bits, so 2147483647 + 1 becomes -2147483648. Callers widen to 64 bits
    // first, because signed overflow in 32 bits is undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// One end of a sweep: rising from min + 1 at T = 0 to max + 1 at T = duration,
// falling from max - 1 to min - 1. The quotient first, then the product,
// then the sum, rounded to single precision, as the data's timings assume.
int32_t SweepValue(int32_t minValue, int32_t maxValue, float t, int32_t duration, bool rising)
{
    // With min 0, max 100 and duration 50 the step is 2, so t = 25 gives 51 rising and 49 falling.
    // Nothing clamps t: at t = 60 the rising value is already 121.
    const double step = (static_cast<double>(maxValue) - minValue) / duration;
    const double value = rising ? minValue + t * step + 1.0 : maxValue - 1.0 - t * step;
    return TruncateToInt32(static_cast<float>(value));
}

void Refuse(const std::string& what, const std::string& counter)
{
    DebugLog::Instance()->Warning("cTask " + what + " on counter " + counter + " ignored");
}

}  // namespace

CounterTaskInterpreter::Command CounterTaskInterpreter::Find(const std::string& taskID)
{
    static_assert(kCommandCount == static_cast<std::size_t>(Command::kUpdateTimeSpline), "one name per command");
    // Sixteen names: a scan that first compares lengths beats hashing the
    // name, and a counter step runs one of them on every frame.
    const std::string_view wanted = taskID;
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        // Both lists must keep the same order: "dec" at index 0 gives 1, which is kDec. The assert
        // compares only the counts, so it would not notice two swapped names.
        if (kCommandNames[i] == wanted)
            return static_cast<Command>(i + 1);
    }
    return Command::kUnknown;
}

bool CounterTaskInterpreter::Run(const TaskRecord& record)
{
    Counter* counter = counters_.Find(record.counterID);
    if (!counter) {
        DebugLog::Instance()->Warning("bad CountersID     :" + record.counterID);
        return false;
    }
    // Counted before the command is checked, so unknown and refused commands are included, but
    // tasks for a missing counter are not.
    ++processed_;
    const Command command = Find(record.taskID);
    // Relies on kUpdateTime being the first timed enumerator. Untimed commands pass for an
    // inactive counter too, as startCounter and setActive must be able to switch it on.
    if (command == Command::kUnknown || (command >= Command::kUpdateTime && !counter->Active)) {
        DebugLog::Instance()->Warning("bad cTaskID         :" + record.taskID);
        return false;
    }
    if (command >= Command::kUpdateTime)
        return RunTimed(*counter, record, command);
    RunUntimed(*counter, record, command);
    return true;
}

void CounterTaskInterpreter::RunUntimed(Counter& counter, const TaskRecord& record, Command command)
{
    switch (command) {
    case Command::kDec:
        counter.Val = Wrap(int64_t(counter.Val) - record.val);
        break;
    case Command::kDecValVal1:
        counter.Val = Wrap(int64_t(counter.Val) - record.val);
        counter.Val1 = Wrap(int64_t(counter.Val1) - record.val1);
        break;
    case Command::kAdd:
        counter.Val = Wrap(int64_t(counter.Val) + record.val);
        break;
    case Command::kAddValVal1:
        counter.Val = Wrap(int64_t(counter.Val) + record.val);
        counter.Val1 = Wrap(int64_t(counter.Val1) + record.val1);
        break;
    case Command::kSet:
        counter.Val = record.val;
        break;
    case Command::kSetValVal1:
        counter.Val = record.val;
        counter.Val1 = record.val1;
        break;
    case Command::kSetActive:
        counter.Active = record.val != 0;
        break;
    case Command::kStopCounter:
        counter.Active = false;
        timers_.StopTimer(record.counterID, counter.timer);
        break;
    case Command::kStartCounter:
        counter.Active = true;
        timers_.GetTimer(record.counterID, counter.timer);
        timers_.StartTimer(record.counterID, counter.timer);
        // Window groups get their full count back, so what an earlier run used up does not carry
        // over into this one.
        for (auto& [name, group] : counter.groups) {
            if (Counter::IsWindow(group))
                group.remaining = group.count;
        }
        break;
    case Command::kSetRandomMaxVal:
    case Command::kSetRandomMinVal: {
        // The range is taken in 64 bits: val1 - val may not fit in 32.
        const int64_t range = int64_t(record.val1) - record.val;
        // A zero range would make the modulo below divide by zero.
        if (range == 0) {
            Refuse(record.taskID + " with an empty range", record.counterID);
            break;
        }
        // For a non-negative random number, val 10 and val1 15 give a range of 5 and results from
        // 10 to 14; val1 itself is not drawn.
        const int32_t value = Wrap(record.val + os::Rand() % range);
        (command == Command::kSetRandomMaxVal ? counter.maxVal : counter.minVal) = value;
        break;
    }
    case Command::kSetMinMaxVal:
        counter.minVal = record.val;
        counter.maxVal = record.val1;
        break;
    default:
        break;
    }
}

int32_t CounterTaskInterpreter::Ticks(Counter& counter, const std::string& name)
{
    const IND_Timer& timer = timers_.GetTimer(name, counter.timer);
    // A paused timer is left out, so that reading the time does not itself end a pause.
    if (!timer.IsStarted() && !timer.IsPaused())
        timers_.StartTimer(name, counter.timer);
    return static_cast<int32_t>(timer.GetTicks());
}

bool CounterTaskInterpreter::RunTimed(Counter& counter, const TaskRecord& record, Command command)
{
    if (command == Command::kUpdateTime) {
        if (coefficients_.updateTime <= 0) {
            Refuse(record.taskID + " with a time coefficient below 1", record.counterID);
            return false;
        }
        // Integer division drops the started unit: 1999 ms at the default coefficient 100 gives
        // 19.
        counter.Val = Ticks(counter, record.counterID) / coefficients_.updateTime;
        return true;
    }
    if (command == Command::kAddTimeVal || command == Command::kDecTimeVal)
        return Sweep(counter, record, command == Command::kAddTimeVal);
    return FollowSpline(counter, record);
}

bool CounterTaskInterpreter::Sweep(Counter& counter, const TaskRecord& record, bool rising)
{
    // Both numbers are divisors further down, and the check comes before Ticks so that a refused
    // task does not start the timer.
    if (record.val == 0 || coefficients_.decAddTime <= 0) {
        Refuse(record.taskID + " with a zero duration or time coefficient", record.counterID);
        return false;
    }
    // Unlike updateTime, this keeps fractions of a unit: 25 ms at the default 10 is t = 2.5.
    const float t = static_cast<float>(Ticks(counter, record.counterID)) / coefficients_.decAddTime;
    counter.Val = SweepValue(counter.minVal, counter.maxVal, t, record.val, rising);
    // Val1 is swept only when it has a nonzero bound. Its direction comes from the task's val1,
    // where 0 means rising, so Val can rise while Val1 falls.
    if (counter.maxVal1 != 0 || counter.minVal1 != 0)
        counter.Val1 = SweepValue(counter.minVal1, counter.maxVal1, t, record.val, record.val1 == 0);
    return true;
}

bool CounterTaskInterpreter::FollowSpline(Counter& counter, const TaskRecord& record)
{
    if (!counter.NCSpline || counter.maxVal == 0 || coefficients_.updateTimeSpline <= 0) {
        Refuse(record.taskID + " without a spline, a maxVal or a time coefficient", record.counterID);
        return false;
    }
    const float x = static_cast<float>(Ticks(counter, record.counterID)) / coefficients_.updateTimeSpline;
    counter.Val = TruncateToInt32(x);
    const float length = counter.NCSpline->GetLength();
    // maxVal is the travel time in units, so x / maxVal is the share covered: 30 of 120 gives a
    // quarter of the length. Later than that the distance stays at the curve's end, though Val
    // keeps growing.
    float distance = static_cast<float>(length * (x / counter.maxVal));
    if (distance > length)
        distance = length;
    const NaturalCubicSpline::Point point = counter.NCSpline->GetPointAt(distance);
    // The point is returned through minVal1 and maxVal1, so the counter's former second bounds are
    // overwritten here.
    counter.minVal1 = point.first;
    counter.maxVal1 = point.second;
    return true;
}
