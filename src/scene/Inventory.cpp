/*
 * Keeps the carried items in one list searched from the front, and records the item in hand
 * separately, as an id and an image, so changes to the list cannot leave a dangling pointer to it.
 */
#include "scene/Inventory.h"

#include <algorithm>

const InventoryItem* Inventory::Find(const std::string& id) const
{
    for (const InventoryItem& item : items_) {
        if (item.IItemID == id)
            return &item;
    }
    return nullptr;
}

bool Inventory::Add(InventoryItem item)
{
    if (Contains(item.IItemID))
        return false;
    items_.push_back(std::move(item));
    return true;
}

bool Inventory::Remove(const std::string& id)
{
    auto found = std::find_if(items_.begin(), items_.end(), [&](const InventoryItem& item) { return item.IItemID == id; });
    if (found == items_.end())
        return false;
    // The record is already located, so the erase below still works when the caller passes the
    // result of GetActiveID(), which ClearActive empties.
    if (id == activeID_)
        ClearActive();
    items_.erase(found);
    return true;
}

void Inventory::Clear()
{
    // As a removal does: no record is left to hold in hand.
    items_.clear();
    ClearActive();
}

void Inventory::SetActive(const std::string& id, std::shared_ptr<IND_Surface> image)
{
    activeID_ = id;
    activeImage_ = std::move(image);
}

void Inventory::ClearActive()
{
    activeID_.clear();
    activeImage_.reset();
}
