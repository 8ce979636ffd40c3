/*
 * Keeps the state of a hidden-object search in a group set that the caller owns: marks finds,
 * lists them, resets them, and builds the lines and node names to show. A group without items
 * stands for a single node of its own name and carries its state in `done` alone. A group with
 * items counts `count` down as they are found and is done when it drops below 1. The functions
 * keep nothing between calls.
 */
#include "scene/HiddenObjectSearch.h"

namespace {

bool ListsItems(const HOItemGroup& group)
{
    return !group.items.empty() && group.count > 0;
}

}  // namespace

HOFindResult MarkHOItemFound(HOItemGroupSet& set, const std::string& itemID)
{
    auto named = set.find(itemID);
    if (named != set.end()) {
        HOItemGroup& group = named->second;
        if (group.done)
            return HOFindResult::kNotWanted;
        group.done = true;
        return group.inventory ? HOFindResult::kToInventory : HOFindResult::kFound;
    }
    // An item listed in several groups is credited to one of them per call, the first in name
    // order where it is still unfound. With `count` at 2, one find leaves 1 and the next leaves 0,
    // which closes the group.
    for (auto& [name, group] : set) {
        if (group.items.empty())
            continue;
        auto item = group.items.find(itemID);
        if (item == group.items.end() || item->second.found)
            continue;
        item->second.found = true;
        --group.count;
        if (group.count < 1)
            group.done = true;
        return item->second.inventory ? HOFindResult::kToInventory : HOFindResult::kFound;
    }
    return HOFindResult::kNotWanted;
}

std::vector<std::string> GetFoundHOItems(const HOItemGroupSet& set)
{
    std::vector<std::string> found;
    for (const auto& [name, group] : set) {
        if (!group.items.empty()) {
            for (const auto& [id, item] : group.items) {
                if (item.found)
                    found.push_back(id);
            }
        } else if (group.done) {
            found.push_back(name);
        }
    }
    return found;
}

void ResetHOGroups(HOItemGroupSet& set)
{
    for (auto& [name, group] : set) {
        group.done = false;
        if (group.items.empty())
            continue;
        // Rebuilt from the map's size, since every item is unfound again; single-node groups skip
        // this.
        group.count = static_cast<int32_t>(group.items.size());
        for (auto& [id, item] : group.items)
            item.found = false;
    }
}

int CountOpenHOGroups(const HOItemGroupSet& set)
{
    int open = 0;
    for (const auto& [name, group] : set) {
        if (!group.done)
            ++open;
    }
    return open;
}

std::vector<HOListEntry> BuildHOList(const HOItemGroupSet& set)
{
    std::vector<HOListEntry> list;
    for (const auto& [name, group] : set) {
        HOListEntry entry{name, group.text, group.inventory, group.done};
        if (ListsItems(group))
            entry.text += L" (" + std::to_wstring(group.count) + L")";
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<std::string> HOGroupNodeNames(const HOItemGroup& group)
{
    if (!ListsItems(group))
        return {group.name};
    std::vector<std::string> names;
    for (const auto& [id, item] : group.items)
        names.push_back(id);
    return names;
}
