#pragma once
#include "core/TimerManager.h"
#include "scene/NaturalCubicSpline.h"
#include "scene/TaskRecord.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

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
    // "current" (each of those loses one run), with the value placeholders
    // filled in. The reference stays valid until the next call. A named
    // group's tasks are taken to stay as they are once collected (readers and
    // builders make groups whole); a list of another length or in other
    // storage is copied anew.
    const TaskList& CollectTasks(const std::string& selector);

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
    // A named group's tasks with the placeholder texts already replaced, so a
    // step renews only the numbers instead of copying every record.
    struct FilledRecord {
        std::size_t index;
        Placeholder placeholder;
    };
    struct FilledGroup {
        const CounterTaskGroup* group = nullptr;
        const TaskRecord* source = nullptr;  // the list it copies, to notice a replaced one
        std::size_t size = 0;
        TaskList tasks;
        std::vector<FilledRecord> filled;  // the records whose numbers each collection renews
    };

    static Placeholder Classify(const std::string& text);
    // Sets the record's numbers (and, for a pair, its text) from the counter.
    void Fill(TaskRecord& record, Placeholder placeholder) const;
    const TaskList& FillGroup(const CounterTaskGroup& group);

    // A deque: adding a group's copy leaves the lists already handed out in place.
    std::deque<FilledGroup> filled_;
    TaskList scratch_;
};
