#pragma once
#include "core/TimerManager.h"
#include "scene/NaturalCubicSpline.h"
#include "scene/TaskRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A named pair of integers that time drives across a range, with task lists
// run on every step, at either end of the range and inside value windows.
class Counter {
public:
    static constexpr const char* kStepGroup = "task";
    static constexpr const char* kDoneMaxGroup = "taskDoneMax";
    static constexpr const char* kDoneMinGroup = "taskDoneMin";
    // Selects the window groups that hold the current value.
    static constexpr const char* kCurrentGroups = "current";

    explicit Counter(const std::string& roomID) : roomID(roomID) {}

    // The tasks of the named group, or of the open windows holding `Val` for
    // "current" (each of those loses one run), as written: their value
    // placeholders are filled as each record runs (FillPlaceholders), so the
    // records after a step's timed task apply the value it has just computed.
    // The reference stays valid until the next call or until the group
    // changes.
    const TaskList& CollectTasks(const std::string& selector);

    // The texts that name a value, in the order of Placeholder (after kNone).
    static constexpr std::string_view kPlaceholderNames[] = {
        "counterVal",          "counterMinVal",         "counterMaxVal",         "counterValVal1_xy",
        "counterValVal1_yx",   "counterValVal1_d10_xy", "counterValVal1_d10_yx", "counterMin1Max1_xy",
    };
    static constexpr std::size_t kPlaceholderCount = sizeof(kPlaceholderNames) / sizeof(kPlaceholderNames[0]);

    // Whether the record's text names one of the counter's values.
    static bool HasPlaceholder(const TaskRecord& record) { return Classify(record.text) != Placeholder::kNone; }
    // Sets the record's numbers (and, for a pair, its text) from the
    // counter's values of now; a record without a placeholder is left alone.
    void FillPlaceholders(TaskRecord& record) const { Fill(record, Classify(record.text)); }

    // A window group runs only while the value lies strictly inside it.
    static bool IsWindow(const CounterTaskGroup& group) { return group.min != 0 || group.max != 0; }

    std::string CounterID;
    int32_t Val = 0;
    int32_t Val1 = 0;
    int32_t maxVal = 0;
    int32_t minVal = 0;
    int32_t maxVal1 = 0;
    int32_t minVal1 = 0;
    bool Active = false;
    std::string roomID;
    bool IsSave = false;
    CounterTaskGroups groups;
    std::unique_ptr<NaturalCubicSpline> NCSpline;
    // The registry's lookup of the counter's named timer, kept because the
    // timed commands reach that timer on every step.
    TimerManager::Handle timer;

private:
    // Where a record's numbers come from; kNone leaves the record as written.
    enum class Placeholder : uint8_t {
        kNone,
        kVal,
        kMinVal,
        kMaxVal,
        kValVal1,
        kVal1Val,
        kValVal1D10,
        kVal1ValD10,
        kMin1Max1,
    };
    static Placeholder Classify(const std::string& text);
    void Fill(TaskRecord& record, Placeholder placeholder) const;

    TaskList scratch_;
};
