#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One command of the quest language. Records built by hand start from the
// default values; the readers give `sourceID` and `destID` "any" instead.
struct TaskRecord {
    static constexpr int32_t kCounterTask = 0;  // a `cTask` element
    static constexpr int32_t kQuestTask = 1;    // any other element

    int32_t type = kCounterTask;
    std::string counterID;
    std::string taskID;
    int32_t val = 0;
    int32_t val1 = 0;
    std::string sourceID;
    std::string destID;
    std::string text;
};

// Records in document order; counter and quest tasks may be mixed.
using TaskList = std::vector<TaskRecord>;

// Named lists of a room or of an item's click states.
using TaskListTable = std::map<std::string, TaskList>;

// A counter's named list with the window of counter values it runs in.
struct CounterTaskGroup {
    std::string name;
    int32_t min = 0;
    int32_t max = 0;
    TaskList tasks;
    int32_t remaining = 1;  // runs left as a window; reset to `count` on start
    int32_t count = 1;
    bool on = true;
};

using CounterTaskGroups = std::map<std::string, CounterTaskGroup>;
