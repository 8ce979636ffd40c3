#pragma once
#include "scene/HOItemGroup.h"

#include <string>
#include <vector>

// One line of the hidden-object list the search bar shows.
struct HOListEntry {
    std::string name;  // the group's name
    std::wstring text;
    bool inventory = false;
    bool done = false;
};

// What a found item means for its group set.
enum class HOFindResult {
    kNotWanted = 0,    // not wanted, or found before
    kFound = 1,
    kToInventory = 2,  // found, and it goes to the inventory
};

// Marks an item (or a single-node group of that name) found in the set.
HOFindResult MarkHOItemFound(HOItemGroupSet& set, const std::string& itemID);
// The found items of groups with items (in id order), the names of done
// single-node groups, group by group in name order.
std::vector<std::string> GetFoundHOItems(const HOItemGroupSet& set);
// Every group open again, every item unfound.
void ResetHOGroups(HOItemGroupSet& set);
int CountOpenHOGroups(const HOItemGroupSet& set);
// A group with items still to find shows their number: "text (2)".
std::vector<HOListEntry> BuildHOList(const HOItemGroupSet& set);
// A group that lists items names nodes by its items, else by its own name.
std::vector<std::string> HOGroupNodeNames(const HOItemGroup& group);
