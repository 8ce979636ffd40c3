#include "scene/CounterTaskInterpreter.h"

#include "core/DebugLog.h"
#include "core/TimerManager.h"
#include "os/Random.h"
#include "scene/CounterTable.h"
#include "scene/IntConversion.h"


namespace {

// Counter arithmetic wraps around as 32-bit two's complement.
int32_t Wrap(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// One end of a sweep: rising from min + 1 at T = 0 to max + 1 at T = duration,
// falling from max - 1 to min - 1. The quotient first, then the product,
// then the sum, rounded to single precision, as the data's timings assume.
int32_t SweepValue(int32_t minValue, int32_t maxValue, float t, int32_t duration, bool rising)
{
    const double step = (static_cast<double>(maxValue) - minValue) / duration;
    const double value = rising ? minValue + t * step + 1.0 : maxValue - 1.0 - t * step;
    return TruncateToInt32(static_cast<float>(value));
}

void Refuse(const std::string& what, const std::string& counter)
{
    DebugLog::Instance()->Warning("cTask " + what + " on counter " + counter + " ignored");
}

}  // namespace

bool CounterTaskInterpreter::Run(const TaskRecord& record)
{
    Counter* counter = counters_.Find(record.counterID);
    if (!counter) {
        DebugLog::Instance()->Warning("bad CountersID     :" + record.counterID);
        return false;
    }
    ++processed_;
    if (RunUntimed(*counter, record))
        return true;
    const std::string& id = record.taskID;
    const bool timed = id == "updateTime" || id == "addTimeVal" || id == "decTimeVal" || id == "updateTimeSpline";
    if (timed && counter->Active)
        return RunTimed(*counter, record);
    DebugLog::Instance()->Warning("bad cTaskID         :" + id);
    return false;
}

bool CounterTaskInterpreter::RunUntimed(Counter& counter, const TaskRecord& record)
{
    const std::string& id = record.taskID;
    if (id == "dec") {
        counter.Val = Wrap(int64_t(counter.Val) - record.val);
    } else if (id == "decValVal1") {
        counter.Val = Wrap(int64_t(counter.Val) - record.val);
        counter.Val1 = Wrap(int64_t(counter.Val1) - record.val1);
    } else if (id == "add") {
        counter.Val = Wrap(int64_t(counter.Val) + record.val);
    } else if (id == "addValVal1") {
        counter.Val = Wrap(int64_t(counter.Val) + record.val);
        counter.Val1 = Wrap(int64_t(counter.Val1) + record.val1);
    } else if (id == "set") {
        counter.Val = record.val;
    } else if (id == "setValVal1") {
        counter.Val = record.val;
        counter.Val1 = record.val1;
    } else if (id == "setActive") {
        counter.Active = record.val != 0;
    } else if (id == "stopCounter") {
        counter.Active = false;
        timers_.StopTimer(record.counterID);
    } else if (id == "startCounter") {
        counter.Active = true;
        timers_.GetTimer(record.counterID);
        timers_.StartTimer(record.counterID);
        for (auto& [name, group] : counter.groups) {
            if (Counter::IsWindow(group))
                group.remaining = group.count;
        }
    } else if (id == "setRandomMaxVal" || id == "setRandomMinVal") {
        // The range is taken in 64 bits: val1 - val may not fit in 32.
        const int64_t range = int64_t(record.val1) - record.val;
        if (range == 0) {
            Refuse(id + " with an empty range", record.counterID);
            return true;
        }
        const int32_t value = Wrap(record.val + os::Rand() % range);
        (id == "setRandomMaxVal" ? counter.maxVal : counter.minVal) = value;
    } else if (id == "setMinMaxVal") {
        counter.minVal = record.val;
        counter.maxVal = record.val1;
    } else {
        return false;
    }
    return true;
}

int32_t CounterTaskInterpreter::Ticks(const std::string& name)
{
    const IND_Timer& timer = timers_.GetTimer(name);
    if (!timer.IsStarted() && !timer.IsPaused())
        timers_.StartTimer(name);
    return static_cast<int32_t>(timers_.GetTicks(name));
}

bool CounterTaskInterpreter::RunTimed(Counter& counter, const TaskRecord& record)
{
    const std::string& id = record.taskID;
    if (id == "updateTime") {
        if (coefficients_.updateTime <= 0) {
            Refuse(id + " with a time coefficient below 1", record.counterID);
            return false;
        }
        counter.Val = Ticks(record.counterID) / coefficients_.updateTime;
        return true;
    }
    if (id == "addTimeVal" || id == "decTimeVal")
        return Sweep(counter, record, id == "addTimeVal");
    return FollowSpline(counter, record);
}

bool CounterTaskInterpreter::Sweep(Counter& counter, const TaskRecord& record, bool rising)
{
    if (record.val == 0 || coefficients_.decAddTime <= 0) {
        Refuse(record.taskID + " with a zero duration or time coefficient", record.counterID);
        return false;
    }
    const float t = static_cast<float>(Ticks(record.counterID)) / coefficients_.decAddTime;
    counter.Val = SweepValue(counter.minVal, counter.maxVal, t, record.val, rising);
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
    const float x = static_cast<float>(Ticks(record.counterID)) / coefficients_.updateTimeSpline;
    counter.Val = TruncateToInt32(x);
    const float length = counter.NCSpline->GetLength();
    float distance = static_cast<float>(length * (x / counter.maxVal));
    if (distance > length)
        distance = length;
    const NaturalCubicSpline::Point point = counter.NCSpline->GetPointAt(distance);
    counter.minVal1 = point.first;
    counter.maxVal1 = point.second;
    return true;
}
