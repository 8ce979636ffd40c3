#pragma once
#include "scene/HOItemGroup.h"
#include "scene/QUItem.h"

#include <map>
#include <string>

// The items and hidden-object groups of every room of the active room map,
// as the item files give them. Item ids are unique across those rooms.
struct QuestItemTables {
    std::map<std::string, QUItem> items;
    // Room id, then group-set id, then group name.
    std::map<std::string, HOItemGroupSets> hoGroups;
};
