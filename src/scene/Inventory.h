#pragma once
#include <memory>
#include <string>
#include <vector>

class IND_Surface;

struct InventoryItem {
    std::string IItemID;
    std::shared_ptr<IND_Surface> image;  // shared with the scene node that showed it
    std::string IItemFileSurface;
};

// The items the player carries, in the order they were taken (ids unique),
// and the one in hand, whose id gates quest tasks by their source.
class Inventory {
public:
    const InventoryItem* Find(const std::string& id) const;
    bool Contains(const std::string& id) const { return Find(id) != nullptr; }
    // False when the id is held already.
    bool Add(InventoryItem item);
    // Removing the item in hand empties the hand. False when not held.
    bool Remove(const std::string& id);
    void Clear();

    const std::vector<InventoryItem>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

    const std::string& GetActiveID() const { return activeID_; }
    const std::shared_ptr<IND_Surface>& GetActiveImage() const { return activeImage_; }
    bool HasActive() const { return !activeID_.empty(); }
    void SetActive(const std::string& id, std::shared_ptr<IND_Surface> image);
    void ClearActive();

private:
    std::vector<InventoryItem> items_;
    std::string activeID_;
    std::shared_ptr<IND_Surface> activeImage_;
};
