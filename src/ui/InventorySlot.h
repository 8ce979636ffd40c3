#pragma once
#include "engine/IND_Entity2d.h"
#include "toolkit/SlotsSetBase.h"
#include "ui/InterfaceServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GUIButtonEx;
class GUIElement;
class IND_Surface;

// One picture cell of the search bar: a clickable frame with a hover picture
// and the pictures drawn over it (an inventory item, the lock picture of an
// empty cell, or in picture mode one picture per item of a hidden-object
// group). A picture is active (full colour and opacity) or inactive (a dark
// shadow) and fades between the two. The bar decides what the slot shows and
// handles its clicks. Main thread only.
class InventorySlot : public SlotsSetBase {
public:
    struct Placement {
        std::string name;  // the button's name and the initial item id
        int layer = 0;
        uint32_t x = 0;
        uint32_t y = 0;
    };

    // No frame picture: no button.
    InventorySlot(const InterfaceServices& services, const std::string& framePath, const Placement& placement,
                  const std::string& hoverPath);
    ~InventorySlot() override;
    InventorySlot(const InventorySlot&) = delete;
    InventorySlot& operator=(const InventorySlot&) = delete;

    // Drops the pictures and the hint's frame; the slot is unclickable.
    void Clear();
    void SetPosition(uint32_t x, uint32_t y);
    // Shows the item unless it is shown already (then nothing changes).
    void SetItem(const std::string& itemID, std::shared_ptr<IND_Surface> image);
    // No image: the inventory picture of the scene node of that id, if any. A
    // picture of an id the slot has already starts anew on the same sprite.
    void AddPicture(const std::string& itemID, std::shared_ptr<IND_Surface> image);
    void SetShown(bool shown);
    void SetItemId(const std::string& itemID);
    void SetTransparency(int transparency);
    void UpdateFade(double seconds);
    void Render();
    void ApplySettings();

    void OnMouseMove(GUIElement* element, int x, int y, int flag);

    bool HasPicture(const std::string& itemID) const { return pictures_.count(itemID) != 0; }
    // False for an id the slot has no picture of.
    bool SetPictureActive(const std::string& itemID, bool active);
    bool IsPictureActive(const std::string& itemID) const;
    // None for an id the slot has no picture of.
    const IND_Entity2d* GetPicture(const std::string& itemID) const;
    // The image of the first picture in id order, or none.
    std::shared_ptr<IND_Surface> GetFirstImage() const;
    std::size_t GetPictureCount() const { return pictures_.size(); }

    bool IsClickable() const { return clickable_; }
    void SetClickable(bool clickable) { clickable_ = clickable; }
    bool IsShown() const { return shown_; }
    // The hint frame drawn behind the pictures.
    void SetHighlight(bool highlight) { highlight_ = highlight; }
    bool IsHighlighted() const { return highlight_; }
    const std::string& GetItemId() const { return itemID_; }
    // None when the toolkit refused it or there is no frame picture.
    GUIButtonEx* GetButton() const { return button_; }
    uint32_t GetX() const { return x_; }
    uint32_t GetY() const { return y_; }
    int GetFrameWidth() const;
    int GetFrameHeight() const;

private:
    struct Picture {
        IND_Entity2d entity;
        std::shared_ptr<IND_Surface> image;  // kept alive while shown
        bool active = true;
        double alpha = 0.0;
        double tint = 255.0;
    };

    InterfaceServices services_;
    uint32_t x_;
    uint32_t y_;
    int layer_;
    bool clickable_ = true;
    bool shown_ = true;
    GUIButtonEx* button_ = nullptr;
    std::shared_ptr<IND_Surface> frame_;
    std::shared_ptr<IND_Surface> hover_;
    bool highlight_ = false;
    GUIElement* hovered_ = nullptr;
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::string itemID_;
    std::string elementName_;
    uint8_t shadowTransparency_ = 128;
    uint32_t fadeSpeed_ = 255;
};
