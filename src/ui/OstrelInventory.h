#pragma once
#include "engine/IND_Entity2d.h"
#include "scene/QUItem.h"
#include "ui/BaseInventory.h"
#include "ui/InterfaceServices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DiaryButton;
class GUIButtonEx;
class GUIElement;
class HintButton;
class IND_Surface;
class InventorySlot;
class OstrelGUI;
class QuestSceneMap;

// The search bar along the bottom (or top) edge of the game screen. By the
// quest's hidden-object mode it shows the inventory in six picture slots (0),
// the hidden objects to find as a grid of text entries (1), or the hidden
// objects as pictures in the slots (2); it always carries the menu, diary and
// hint buttons. Registered as "Inventory", drawn like a window but neither
// modal nor darkening. It reads the quest's state every frame and changes it
// only through the quest manager. Main thread only.
class OstrelInventory : public BaseInventory {
public:
    static constexpr int kSlotCount = 6;
    // Marks of the list entries: shown and not yet found, shown as found.
    static constexpr const char* kMarkShown = "n";
    static constexpr const char* kMarkFound = "!";

    // The process's services.
    explicit OstrelInventory(OstrelGUI* gui);
    OstrelInventory(const InterfaceServices& services, BaseGUI* gui);
    ~OstrelInventory() override;

    // What exists only once the game board is initialised: the current
    // room's scene map and the developer overlay flag. Set before Init, which
    // hands them to the slots and buttons.
    void SetSceneMap(QuestSceneMap* scene) { ui_.scene = scene; }
    void SetDeveloperOverlay(std::function<bool()> overlay) { ui_.developerOverlay = std::move(overlay); }

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    void Render() override;
    void Show() override;
    void Close() override;
    void OnVisibilityChanged(bool visible) override;

    void Release() override;
    void SetItemFont(const std::string&) override {}
    const OverState& GetHoveredItemState() override;
    void CancelHint() override;
    void ApplySettings() override;
    void OnDiaryPageAdded(const std::string& pageId) override;
    void StopDiaryEffect() override;
    void ActivateHint() override;

    void OnMenuClick(GUIElement* element, int x, int y, int flag);
    void OnMenuMouseMove(GUIElement* element, int x, int y, int flag);
    void OnHOItemClick(GUIElement* element, int x, int y, int flag);
    void OnSlotClick(GUIElement* element, int x, int y, int flag);
    void OnSlotMouseMove(GUIElement* element, int x, int y, int flag);
    void OnHintActivated();
    void OnHintDeactivated();

    // What tests and the mini-game frame read back.
    InventorySlot* GetSlot(int index) const;
    GUIButtonEx* GetListButton(int index) const;
    const std::string& GetListMark(int index) const;
    HintButton* GetHintButton() const { return hintButton_.get(); }
    DiaryButton* GetDiaryButton() const { return diaryButton_.get(); }
    GUIButtonEx* GetMenuButton() const { return menuButton_; }
    IND_Entity2d& GetBar() { return bar_; }
    bool IsShowing() const { return showing_; }
    double GetAlpha() const { return alpha_; }

private:
    // A hidden-object list entry's button. The bar owns it while the toolkit
    // does not hold it (before it is first shown, and while another mode
    // detaches it), so none is lost whichever state it ends in.
    struct ListButton {
        GUIButtonEx* button = nullptr;
        std::unique_ptr<GUIButtonEx> detached;
        std::string name;
        std::string mark;
        int row = 0;
    };

    void ApplyPlacement(int displayMode);
    void ApplyContentMode(int mode);
    void UpdateInventory();
    void UpdateList();
    void UpdatePictures();
    void CompleteGroup(InventorySlot& slot);
    void ShowLock(InventorySlot& slot);
    void AttachListButton(ListButton& entry);
    void DetachListButton(ListButton& entry);
    bool IsShownInSlot(const std::string& itemID) const;
    // What a hint on the group points at: its first item still to find, or
    // its own node when it has no items; empty when there is none.
    std::string HintTarget(const std::string& groupName) const;
    // The hint was given: the disc recharges and the quest's hint ends.
    void UseHint();
    // The slot whose button the element is; -1 for none.
    int SlotIndexOf(const GUIElement* element) const;
    // The item id of the hovered slot as it is now; empty when none is hovered.
    const std::string& HoveredSlotItem() const;
    void HideEverything();
    void SetListHoverColour(uint32_t colour);
    float LogicalX() const;
    float LogicalY() const;

    InterfaceServices ui_;
    std::shared_ptr<IND_Surface> bottomImage_;
    std::shared_ptr<IND_Surface> topImage_;
    IND_Entity2d bar_;
    bool barAdded_ = false;
    std::shared_ptr<IND_Surface> menuImage_;
    std::shared_ptr<IND_Surface> menuHoverImage_;
    GUIButtonEx* menuButton_ = nullptr;
    GUIElement* hoveredMenu_ = nullptr;
    std::shared_ptr<IND_Surface> lockImage_;
    std::vector<ListButton> listButtons_;
    int builtContentMode_ = -1;
    // The slot under the mouse (-1: none). Its item is read when needed: it
    // changes under a resting mouse when an item is used up or combined.
    int hoveredSlot_ = -1;
    int hoveredSlotCentreX_ = 0;
    // The slot whose tooltip stays hidden until the mouse leaves it (-1: none).
    int silencedSlot_ = -1;
    int appliedDisplayMode_ = 0;
    float offset_ = -1.0f;
    int listRowStart_ = 0;
    double fadeSpeed_ = 255.0;
    double alpha_ = 0.0;
    bool fadeFinished_ = false;
    bool showing_ = false;
    std::map<std::string, int> completedIds_;
    uint32_t currentColour_ = 0xFFFFFF;
    uint32_t listColour_ = 0xFFFFFF;
    uint32_t hintColour_ = 0x53A9D7;
    uint32_t hoverColour_ = 0xFFFFFF;
    std::vector<std::unique_ptr<InventorySlot>> slots_;
    std::shared_ptr<DiaryButton> diaryButton_;
    std::shared_ptr<HintButton> hintButton_;
    int rows_;
    int columns_;
    int listTop_ = 33;
    int slotRowLeft_ = 132;
    int slotRowTop_ = 30;
    const OverState emptyState_;
};
