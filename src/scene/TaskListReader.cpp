/*
 * Turns runs of XML elements into the task lists that rooms, items and counters hold.
 * ReadTaskRecords reads single records; the two other readers walk `Tasks` elements and call it
 * for the children of each. Both carry values from one element to the next, so the order of
 * elements in the file matters.
 */
#include "scene/TaskListReader.h"

#include "core/DebugLog.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"

#include <cstring>
#include <tinyxml.h>

namespace {

// Groups with these names have no computed window: they take `min` and `max` only as written and
// do not move the start or duration used by the groups after them.
bool IsReservedGroup(const std::string& name)
{
    return name == "task" || name == "taskDoneMax" || name == "taskDoneMin";
}

// Window sums wrap around as 32-bit integers do, so huge values in a file
// cannot overflow.
int32_t WrappingAdd(int32_t a, int32_t b)
{
    // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

TaskList ReadTaskRecords(const TiXmlElement* first)
{
    TaskList list;
    ForEachElementFrom(first, nullptr, [&list](const TiXmlElement& element) {
        TaskRecord record;
        record.sourceID = "any";
        record.destID = "any";
        // Any element not named `cTask` is read as a quest task, whatever its name.
        if (std::strcmp(element.Value(), "cTask") == 0) {
            record.type = TaskRecord::kCounterTask;
            record.counterID = XmlTextAttribute(&element, "counterID");
        } else {
            record.type = TaskRecord::kQuestTask;
            record.sourceID = XmlTextAttribute(&element, "sourceID", record.sourceID);
            record.destID = XmlTextAttribute(&element, "destID", record.destID);
            record.text = XmlTextAttribute(&element, "text");
        }
        record.taskID = XmlTextAttribute(&element, "taskID");
        record.val = XmlIntAttribute(&element, "val");
        record.val1 = XmlIntAttribute(&element, "val1");
        list.push_back(std::move(record));
    });
    return list;
}

TaskListTable ReadTaskLists(const TiXmlElement* first)
{
    TaskListTable table;
    // A `Tasks` element without ID is filed under the name of the one before.
    std::string name;
    ForEachElementFrom(first, "Tasks", [&](const TiXmlElement& element) {
        // The previous name is the fallback, so a `Tasks` without ID after "open" collides with
        // "open" and is dropped with the warning below; as the first element it is filed under the
        // empty name.
        name = XmlTextAttribute(&element, "ID", name);
        TaskList list = ReadTaskRecords(element.FirstChildElement());
        if (!table.emplace(name, std::move(list)).second)
            DebugLog::Instance()->Warning("duplication QItem Task!!!            : " + name);
    });
    return table;
}

// Example: dt="5" t="10" gives the window 5 to 15; a following dt="20" without `t` starts at 5 +
// 20 = 25, reuses the 10 and ends at 35.
CounterTaskGroups ReadCounterTaskGroups(const TiXmlElement* first)
{
    CounterTaskGroups groups;
    // Each window starts `dt` after the start of the one before it and lasts
    // the last `t` given.
    int32_t previousStart = 0;
    int32_t duration = 0;
    ForEachElementFrom(first, "Tasks", [&](const TiXmlElement& element) {
        CounterTaskGroup group;
        group.name = XmlTextAttribute(&element, "ID");
        const bool reserved = IsReservedGroup(group.name);
        const bool hasDelta = element.Attribute("dt") != nullptr;
        const int32_t delta = XmlIntAttribute(&element, "dt");

        if (element.Attribute("min")) {
            group.min = XmlIntAttribute(&element, "min");
            if (!reserved) {
                // `dt` shifts an explicit `min` too: min="100" dt="5" starts at 105, and the next
                // window counts from there.
                if (hasDelta)
                    group.min = WrappingAdd(group.min, delta);
                previousStart = group.min;
            }
        } else if (!reserved) {
            // Without `min` and `dt` the window starts at 0, and so does the chain for the groups
            // after it.
            group.min = hasDelta ? WrappingAdd(previousStart, delta) : 0;
            previousStart = group.min;
        }

        // An explicit `max` is taken as it is; a `t` beside it is not read, so the duration for
        // later groups stays the same.
        if (element.Attribute("max")) {
            group.max = XmlIntAttribute(&element, "max");
        } else if (!reserved) {
            if (element.Attribute("t"))
                duration = XmlIntAttribute(&element, "t");
            group.max = WrappingAdd(group.min, duration);
        }

        if (element.Attribute("count")) {
            group.count = XmlIntAttribute(&element, "count");
            // A fresh group has its full count left; Save compares the two to see whether it has
            // run.
            group.remaining = group.count;
        }
        if (element.Attribute("on"))
            group.on = XmlIntAttribute(&element, "on") != 0;

        group.tasks = ReadTaskRecords(element.FirstChildElement());
        // Copied because `group` is moved from in the next statement, while the name is still
        // needed as key and in the warning.
        const std::string name = group.name;
        if (!groups.emplace(name, std::move(group)).second)
            DebugLog::Instance()->Warning("duplication Counter Task!!!            : " + name);
    });
    return groups;
}
