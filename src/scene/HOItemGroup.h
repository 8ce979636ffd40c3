#pragma once
#include <cstdint>
#include <map>
#include <string>

// One scene node the player searches for in a hidden-object scene.
struct HOItem {
    std::string itemID;
    bool inventory = false;  // the found item goes to the inventory
    bool found = false;
};

// A named list of things to find, shown under its text.
struct HOItemGroup {
    std::string name;  // also its text id
    std::wstring text;
    bool done = false;
    bool inventory = false;
    int32_t count = 0;  // items still to find
    std::map<std::string, HOItem> items;
};

// Group name to group: one set of a room; the player's profile picks the set.
using HOItemGroupSet = std::map<std::string, HOItemGroup>;

// Group-set id to set, for one room.
using HOItemGroupSets = std::map<std::string, HOItemGroupSet>;
