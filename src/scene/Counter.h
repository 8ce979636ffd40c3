#pragma once
#include "scene/NaturalCubicSpline.h"
#include "scene/TaskRecord.h"

#include <cstdint>
#include <memory>
#include <string>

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
    // filled in. The reference stays valid until the next call.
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

private:
    void FillPlaceholders();

    TaskList scratch_;
};
