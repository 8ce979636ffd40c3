#pragma once
#include "scene/TaskRecord.h"

class TiXmlElement;

// The given record element and every element after it at the same level, in
// document order. None gives an empty list.
TaskList ReadTaskRecords(const TiXmlElement* first);

// The run of `Tasks` elements starting at `first`: one list per name; a name
// seen twice keeps its first list and logs the later one as a duplicate.
TaskListTable ReadTaskLists(const TiXmlElement* first);

// The same run read as a counter's groups, with their value windows.
CounterTaskGroups ReadCounterTaskGroups(const TiXmlElement* first);
