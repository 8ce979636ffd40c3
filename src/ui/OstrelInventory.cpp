/*
 * Runs the bar along the bottom or top edge of the play field, which shows carried items, a list
 * of names to find, or pictures of things to find. On each Update the quest's GUI mode decides
 * where the bar stands and its HO mode decides what fills it; the parts are rebuilt when the HO
 * mode changes and refreshed from the quest on the other frames. Render carries the fade that Show
 * and Close start, then draws the parts. Clicks on names and slots go back to the quest, and a
 * hint they use up starts the hint button's recharge. Init has to run before the bar can show
 * anything, and ApplySettings makes the next Update build the contents again.
 */
#include "ui/OstrelInventory.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/TextMap.h"
#include "core/VarDatabase.h"
#include "core/WidgetManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Surface.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "ui/DiaryButton.h"
#include "ui/HintButton.h"
#include "ui/InventorySlot.h"
#include "ui/OstrelGUI.h"
#include "ui/SceneEffect.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kBarDepth = 19;
// The slots stand 127 pixels apart.
constexpr int kSlotSpacing = 127;
constexpr int kMenuX = 514;
// Bottom bar: the menu button's centre below the bar's top; top bar: above its bottom.
constexpr int kMenuYBottom = 16;
constexpr int kMenuYTopFromEdge = 15;
// The first row's offset when the bar is at the top; at the bottom the SearchBarButtonPosY setting
// is used instead.
constexpr int kTopListRowStart = 2;
constexpr float kDiaryX = 43.0f;
constexpr float kDiaryY = 54.0f;
constexpr float kHintX = 975.0f;
constexpr float kHintY = 57.0f;
constexpr int kHintDepth = 20;
constexpr int kTooltipGap = 15;
// A found entry stays in the list at half its transparency.
constexpr int kFoundTransparency = 128;
// Image-button label and list entry text formats of the toolkit.
constexpr int kButtonFormat = 10;
constexpr int kListFormat = 529;

// The format must hold exactly one integer conversion, so "HOItemButton%i" with 7 gives
// "HOItemButton7". Names longer than 63 characters are cut.
std::string Numbered(const char* format, int index)
{
    char name[64];
    std::snprintf(name, sizeof name, format, index);
    return name;
}

// Reads a colour written as hex digits. The mask keeps the low 24 bits, so "FF53A9D7" gives
// 0x53A9D7; a missing setting, or text that doesn't start with a hex number, gives 0, which is
// black.
uint32_t HexSetting(const InterfaceServices& ui, const char* name)
{
    const std::string text = ui.settings ? ui.settings->GetText(name, "0") : std::string("0");
    return uint32_t(std::strtoul(text.c_str(), nullptr, 16)) & 0xFFFFFF;
}

}  // namespace

OstrelInventory::OstrelInventory(OstrelGUI* gui) : OstrelInventory(InterfaceServices::Process(), gui) {}

OstrelInventory::OstrelInventory(const InterfaceServices& services, BaseGUI* gui)
    : BaseInventory(services.engine, gui), ui_(services)
{
    // The interface given here replaces the one in the copied services, so the parts built from
    // ui_ share it.
    ui_.gui = gui;
    rows_ = ui_.Setting("SearchBarRowCount", 4);
    columns_ = ui_.Setting("SearchBarColCount", 5);
    // The list's size is fixed here, 4 * 5 = 20 entries by default. Init fills the entries in
    // place and Release empties them without shrinking the vector.
    listButtons_.resize(std::size_t(std::max(0, rows_ * columns_)));
}

// Release may already have run; it clears what it frees, so a second run finds nothing left to
// free.
OstrelInventory::~OstrelInventory()
{
    Release();
}

float OstrelInventory::LogicalX() const
{
    return float(GetBaseRect().x);
}

float OstrelInventory::LogicalY() const
{
    return float(GetBaseRect().y);
}

void OstrelInventory::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetBase::Init(x, y, width, height, layer, name);
    // -1 is none of the handled content modes, so the first Update with a visible bar builds the
    // contents.
    builtContentMode_ = -1;
    hoveredSlot_ = -1;
    offset_ = -1.0f;
    alpha_ = 0.0;
    appliedDisplayMode_ = 0;
    showing_ = false;
    listColour_ = currentColour_ = hoverColour_ = 0xFFFFFF;
    hintColour_ = 0x53A9D7;

    bottomImage_ = ui_.LoadPicture("images\\gui\\search-bar\\search-bar_0006_Search bar bot.png");
    topImage_ = ui_.LoadPicture("images\\gui\\search-bar\\search-bar_0007_Search bar top.png");
    bar_.SetSurface(bottomImage_.get());
    bar_.SetPosition(0.0f, 0.0f, kBarDepth);
    if (ui_.engine && ui_.engine->Entity2dManager)
        barAdded_ = ui_.engine->Entity2dManager->Add(layer, &bar_);

    menuImage_ = ui_.LoadPicture("images\\gui\\search-bar\\search-bar_0000_Menu.png");
    menuHoverImage_ = ui_.LoadPicture("images\\gui\\search-bar\\search-bar_0000_Menu-hover.png");
    std::wstring menuText = ui_.texts ? ui_.texts->GetText("ButtonMenu", 0).text : std::wstring();
    if (menuText.empty())
        menuText = L"Menu";
    // Only the size matters here: ApplyPlacement centres the button once the display mode is
    // known.
    const GUIRect menuRect{0, 0, menuImage_ ? menuImage_->GetWidth() : 0, menuImage_ ? menuImage_->GetHeight() : 0};
    GUIButtonEx* menu = GUIButtonEx::Create(true, true, "WindowHeaderFont", menuText, menuRect, kButtonFormat, false, 0);
    // The toolkit owns the button once AddElement succeeds. When it refuses, or there is no
    // toolkit, the button is deleted below and menuButton_ stays unset, which the other methods
    // check for.
    if (ui_.toolkit && ui_.toolkit->AddElement(menu, "MenuButton", layer)) {
        menuButton_ = menu;
        menuButton_->SetFontColor(0xDCDCDC);
        menuButton_->SetHoverColor(0xFFFFFF);
        menuButton_->SetHoverUnderline(false);
        menuButton_->SetVisible(false);
        menuButton_->SetNormalTexture(menuImage_.get());
        menuButton_->SetHoverTexture(menuHoverImage_.get());
        menuButton_->Connect("Event_Element_LButtonDown", this, &OstrelInventory::OnMenuClick);
        menuButton_->Connect("Event_Element_MouseMove", this, &OstrelInventory::OnMenuMouseMove);
    } else {
        delete menu;
    }

    diaryButton_ = std::make_shared<DiaryButton>(ui_, this);
    diaryButton_->SetTooltipId("ButtonNotepad");
    hintButton_ = std::make_shared<HintButton>(ui_, this);
    hintButton_->SetActivationCallback([this] { OnHintActivated(); });
    hintButton_->SetDeactivationCallback([this] { OnHintDeactivated(); });
    hintButton_->SetTooltipId("ButtonHint");

    lockImage_ = ui_.LoadPicture("images\\gui\\search-bar\\search-bar_0003_Lock.png");

    const int listLeft = ui_.Setting("SearchBarButtonPosX", 132);
    listTop_ = ui_.Setting("SearchBarButtonPosY", 33);
    const int buttonWidth = ui_.Setting("SearchBarButtonWidth", 155);
    const int buttonHeight = ui_.Setting("SearchBarButtonHeight", 16);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            // Entries run row by row. With the default settings row 1, column 2 is entry 7, its
            // left edge at 132 + 2 * 155 = 442 and its top at 33 + 16 = 49.
            const int i = r * columns_ + c;
            const int left = listLeft + c * buttonWidth;
            const int top = listTop_ + r * buttonHeight;
            ListButton& entry = listButtons_[std::size_t(i)];
            // The entry owns its button through `detached` until AttachListButton hands it to the
            // toolkit. `button` points to it in both states, so an empty `detached` beside a set
            // `button` means that the toolkit is the owner.
            entry.detached.reset(GUIButtonEx::Create(true, true, "SearchBarHOButtonFont", L"item",
                                                     GUIRect{left, top, left + buttonWidth, top + buttonHeight},
                                                     kListFormat, false, 0));
            entry.button = entry.detached.get();
            entry.name = Numbered("HOItemButton%i", i);
            // Kept because ApplyPlacement works out the top of the entry again from its row.
            entry.row = r;
            entry.mark.clear();
            entry.button->Connect("Event_Element_LButtonUp", this, &OstrelInventory::OnHOItemClick);
            entry.button->SetHoverColor(listColour_);
            entry.button->SetFontColor(listColour_);
            entry.button->SetHoverUnderline(false);
            entry.button->SetVisible(false);
            entry.button->SetBorderColor(0x6464FF);
            // OnHOItemClick reads this number back to find the list entry that belongs to the
            // button.
            entry.button->SetUserData(std::to_string(i));
        }
    }

    slotRowLeft_ = ui_.Setting("SearchBarPlatePosX", 132);
    slotRowTop_ = ui_.Setting("SearchBarPlatePosY", 30);
    slots_.clear();
    for (int k = 0; k < kSlotCount; ++k) {
        InventorySlot::Placement placement;
        placement.name = Numbered("InventoryButton%i", k);
        placement.layer = layer;
        // With the default left edge of 132, slot 2 stands at 132 + 2 * 127 = 386.
        placement.x = uint32_t(slotRowLeft_ + kSlotSpacing * k);
        placement.y = uint32_t(slotRowTop_);
        auto slot = std::make_unique<InventorySlot>(ui_, "images\\gui\\search-bar\\search-bar-inv-1.png", placement,
                                                    "images\\gui\\search-bar\\search-bar-inv-1-hover.png");
        // Slots stay hidden until ApplyContentMode finds a mode that uses them.
        slot->SetShown(false);
        if (GUIButtonEx* button = slot->GetButton()) {
            button->Connect("Event_Element_LButtonDown", this, &OstrelInventory::OnSlotClick);
            button->Connect("Event_Element_MouseMove", this, &OstrelInventory::OnSlotMouseMove);
        }
        slots_.push_back(std::move(slot));
    }

    // The caller's size gives way to that of the bottom picture, if it loaded. The position is 0,
    // 0 until ApplyPlacement sets the real one.
    WidgetBase::Init(0, 0, bottomImage_ ? bottomImage_->GetWidth() : width,
                     bottomImage_ ? bottomImage_->GetHeight() : height, layer, name);
}

// Brings the bar back to a fresh state after the settings or the room's state were loaded: colours
// and fade speed are read again, and marks, slots and remembered ids are dropped so that the next
// Update fills them from the quest.
void OstrelInventory::ApplySettings()
{
    fadeSpeed_ = ui_.Setting("InventoryFadeSpeed", 255);
    listColour_ = HexSetting(ui_, "HOTextColor");
    hintColour_ = HexSetting(ui_, "HOTextColorHint");
    hoverColour_ = HexSetting(ui_, "HOTextColorHover");
    // Makes the next Update of a visible bar run ApplyContentMode even if the mode is the same as
    // before.
    builtContentMode_ = -1;
    if (contentMode_ == 1) {
        currentColour_ = listColour_;
        // Init makes the buttons together and Release clears them together, so the loop can stop
        // at the first missing one.
        for (ListButton& entry : listButtons_) {
            if (!entry.button)
                break;
            entry.button->SetFontColor(listColour_);
            entry.button->SetHoverColor(listColour_);
            entry.button->SetVisible(true);
            entry.button->SetTransparency(255);
            entry.mark.clear();
        }
    }
    if (diaryButton_)
        diaryButton_->AttachEffects();
    if (hintButton_) {
        hintButton_->AttachEffects();
        hintButton_->SetVisible(showing_);
        // A reloaded state (every room change) leaves the quest's hint unarmed.
        hintButton_->Unpress();
    }
    for (auto& slot : slots_) {
        slot->Clear();
        slot->ApplySettings();
    }
    // Must go together with clearing the slots: UpdatePictures adds no picture for an id
    // remembered here, so an id left behind would keep its picture out of the emptied slot.
    completedIds_.clear();
}

void OstrelInventory::HideEverything()
{
    for (ListButton& entry : listButtons_)
        if (entry.button)
            entry.button->SetVisible(false);
    for (auto& slot : slots_)
        slot->SetShown(false);
}

// Display mode 0 hides the bar, 2 puts it at the top, and 1 at the bottom. The work is done only
// when the mode changes, so Update can call this on every frame.
void OstrelInventory::ApplyPlacement(int displayMode)
{
    if (displayMode == appliedDisplayMode_)
        return;
    appliedDisplayMode_ = displayMode;
    const bool shown = displayMode != 0;
    bar_.SetShow(shown);
    if (menuButton_)
        menuButton_->SetVisible(shown);
    if (diaryButton_)
        diaryButton_->SetVisible(shown);
    if (hintButton_)
        hintButton_->SetVisible(shown);
    if (!shown) {
        HideEverything();
        showing_ = false;
        return;
    }
    showing_ = true;
    int menuY = kMenuYBottom;
    IND_Surface* image = bottomImage_.get();
    if (displayMode == 2) {
        image = topImage_.get();
        // Measured up from the lower edge of the top picture: a picture 100 pixels high puts the
        // menu button's centre at 85.
        menuY = (image ? image->GetHeight() : 0) - kMenuYTopFromEdge;
        listRowStart_ = kTopListRowStart;
    } else {
        listRowStart_ = listTop_;
    }
    bar_.SetSurface(image);
    offset_ = 0.0f;
    const int imageWidth = image ? image->GetWidth() : GetBaseRect().width;
    const int imageHeight = image ? image->GetHeight() : GetBaseRect().height;
    // The field is 768 pixels high, so a bottom picture 120 pixels high starts at y = 648.
    const int y = displayMode == 1 ? 768 - imageHeight : 0;
    WidgetBase::Init(0, y, imageWidth, imageHeight, GetLayer(), GetName());
    MoveTo(0, y, 0);

    if (menuButton_)
        menuButton_->SetCenter(kMenuX, menuY);
    if (diaryButton_)
        diaryButton_->SetPosition(kDiaryX, offset_ + kDiaryY);
    if (hintButton_)
        hintButton_->SetPosition(kHintX, offset_ + kHintY, kHintDepth);
    const int buttonHeight = ui_.Setting("SearchBarButtonHeight", 16);
    for (ListButton& entry : listButtons_) {
        if (!entry.button)
            continue;
        const GUIRect rect = entry.button->GetRect();
        // Only the vertical place changes; left, right and height are kept. At the bottom, with
        // the default settings, row 2 starts at 33 + 2 * 16 = 65.
        const int top = int(offset_) + listRowStart_ + entry.row * buttonHeight;
        entry.button->SetRect(GUIRect{rect.left, top, rect.right, top + rect.Height()});
    }
    // The slots take the same first row as the list, so the height Init gave them from
    // SearchBarPlatePosY holds only until the first placement.
    for (auto& slot : slots_)
        slot->SetPosition(slot->GetX(), uint32_t(listRowStart_ + int(offset_)));
}

// Hands the button to the toolkit, which updates and draws it from then on. An entry that is
// already attached has an empty `detached` and is left alone.
void OstrelInventory::AttachListButton(ListButton& entry)
{
    if (!entry.detached || !ui_.toolkit)
        return;
    // An element with this name is already on the layer; adding a second would make lookups by
    // name ambiguous.
    if (ui_.toolkit->FindElement(entry.name, GetLayer()))
        return;
    // Ownership is given up only after the toolkit accepted the button; on refusal the entry still
    // frees it.
    if (ui_.toolkit->AddElement(entry.detached.get(), entry.name, GetLayer()))
        entry.detached.release();
}

// Takes the button back from the toolkit without destroying it, so that it can be attached again
// later. The lookup has to find this very button, which also makes the cast below valid.
void OstrelInventory::DetachListButton(ListButton& entry)
{
    if (entry.detached || !ui_.toolkit || ui_.toolkit->FindElement(entry.name, GetLayer()) != entry.button)
        return;
    entry.detached.reset(static_cast<GUIButtonEx*>(ui_.toolkit->DetachElement(entry.name, GetLayer())));
}

// Prepares the parts for a new content mode: 1 uses the text list, 0 and 2 use the slots, and any
// other value leaves both out. Update calls it once per change, since it wipes marks and pictures
// that the per-frame methods build up.
void OstrelInventory::ApplyContentMode(int mode)
{
    for (ListButton& entry : listButtons_) {
        if (!entry.button)
            continue;
        if (mode == 1) {
            entry.button->SetFontColor(listColour_);
            entry.button->SetHoverUnderline(false);
            entry.button->SetVisible(true);
            entry.button->SetTransparency(255);
            // With no mark, a name that is already found is dimmed quietly by the next UpdateList
            // instead of playing the effect.
            entry.mark.clear();
            AttachListButton(entry);
        } else {
            DetachListButton(entry);
        }
    }
    for (auto& slot : slots_) {
        if (mode == 0 || mode == 2) {
            slot->Clear();
            slot->SetShown(true);
        } else {
            slot->SetShown(false);
        }
    }
}

// Used for a slot with nothing to offer. The slot and its button are both switched off, so the
// lock picture takes no clicks.
void OstrelInventory::ShowLock(InventorySlot& slot)
{
    slot.SetItem("Lock", lockImage_);
    slot.SetClickable(false);
    if (GUIButtonEx* button = slot.GetButton())
        button->SetEnabled(false);
}

// Shows item k of the inventory in slot k; items beyond the last slot are not shown. A slot
// without an item, or whose item has no picture, gets the lock. Update has already checked that
// there is a quest.
void OstrelInventory::UpdateInventory()
{
    const Inventory& inventory = ui_.quest->GetInventory();
    const auto& items = inventory.Items();
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        InventorySlot& slot = *slots_[k];
        if (k >= items.size() || !items[k].image) {
            ShowLock(slot);
            continue;
        }
        const InventoryItem& item = items[k];
        slot.SetItem(item.IItemID, item.image);
        // The item in use has its picture switched off in the slot; it comes back on the first
        // frame after another item, or none, is active.
        if (item.IItemID == inventory.GetActiveID()) {
            slot.SetPictureActive(item.IItemID, false);
        } else {
            slot.SetHighlight(ui_.quest->IsHintActive());
            slot.SetPictureActive(item.IItemID, true);
        }
    }
}

// Refreshes the names and follows each entry's mark from empty to shown to found. The mark lets
// the find effect play once, on the step from shown to found, although this runs on every frame.
void OstrelInventory::UpdateList()
{
    const std::vector<HOListEntry>& list = ui_.quest->GetHOList();
    for (std::size_t i = 0; i < list.size() && i < listButtons_.size(); ++i) {
        ListButton& entry = listButtons_[i];
        if (!entry.button)
            continue;
        entry.button->SetText(list[i].text);
        if (!list[i].done) {
            // currentColour_ is the hint colour while a hint is on, so a change made by the hint
            // callbacks reaches the names here.
            entry.button->SetFontColor(currentColour_);
            if (entry.mark.empty())
                entry.mark = kMarkShown;
            continue;
        }
        entry.button->SetFontColor(listColour_);
        if (entry.mark.empty()) {
            // Found before it was first shown: dimmed without the effect.
            entry.mark = kMarkFound;
            entry.button->SetTransparency(kFoundTransparency);
        } else if (entry.mark == kMarkShown) {
            entry.mark = kMarkFound;
            entry.button->SetTransparency(kFoundTransparency);
            const GUIRect rect = entry.button->GetRect();
            // The effect starts at the left edge of the name, halfway down its row: a row from 33
            // to 49 puts it 41 pixels below the bar's top.
            PlayEffectOnce(ui_.scene, "InventoryFire", Numbered("InventoryFire%i", int(i)), LogicalX() + rect.left,
                           LogicalY() + (rect.top + rect.bottom) / 2.0f);
        }
    }
}

// Looks at both the slot's item id and its pictures, since a slot can hold pictures under ids
// other than its own.
bool OstrelInventory::IsShownInSlot(const std::string& itemID) const
{
    for (const auto& slot : slots_)
        if (slot->GetItemId() == itemID || slot->HasPicture(itemID))
            return true;
    return false;
}

// Gives entry i of the list slot i. A slot shows the group's parts until all are found, then turns
// into an inventory slot: it holds the finished item, another carried item that no slot shows yet,
// or the lock. Entries without a group are skipped.
void OstrelInventory::UpdatePictures()
{
    const std::vector<HOListEntry>& list = ui_.quest->GetHOList();
    const bool hint = ui_.quest->IsHintActive();
    for (std::size_t i = 0; i < list.size() && i < slots_.size(); ++i) {
        const HOListEntry& entry = list[i];
        InventorySlot& slot = *slots_[i];
        const HOItemGroup* group = ui_.quest->GetHOItemGroup(entry.name);
        if (!group)
            continue;
        // An entry that stands for an inventory item can be clicked only while a hint is on.
        if (entry.inventory) {
            slot.SetClickable(hint);
            if (GUIButtonEx* button = slot.GetButton())
                button->SetEnabled(hint);
            slot.SetHighlight(hint);
        } else if (GUIButtonEx* button = slot.GetButton()) {
            // A thing to find takes the hint's click and looks alike in every
            // slot, whatever the slot showed in the room before.
            button->SetEnabled(true);
        }
        if (group->items.empty()) {
            // A group of one node shows that node; the quest itself handles
            // its find, so it has no completion of its own here.
            if (!slot.HasPicture(entry.name))
                slot.AddPicture(entry.name, nullptr);
            slot.SetPictureActive(entry.name, !group->done);
            slot.SetItemId(entry.name);
            continue;
        }
        bool allFound = true;
        bool firstSight = false;
        for (const auto& [id, item] : group->items) {
            // completedIds_ holds the ids of parts whose pictures were added as well as the names
            // of finished groups. An id not in it is new since the last ApplySettings, and its
            // picture is added just this once.
            if (!completedIds_.count(id)) {
                slot.AddPicture(id, nullptr);
                completedIds_[id] = 1;
                if (item.found) {
                    slot.SetPictureActive(id, false);
                    // A part that was already found when its picture was added was found earlier,
                    // not in front of the player just now.
                    firstSight = true;
                }
            } else if (item.found) {
                slot.SetPictureActive(id, false);
            }
            if (!item.found)
                allFound = false;
        }
        if (!allFound) {
            slot.SetItemId(entry.name);
            continue;
        }
        // Runs once per finished group. If firstSight is set, the group is only remembered as
        // finished, and the item, sound and effect are not given out a second time.
        if (!completedIds_.count(entry.name)) {
            completedIds_[entry.name] = 1;
            if (!firstSight) {
                // SetItem has to come first: the inventory is given the picture that the slot now
                // holds, and CompleteGroup takes the item's name from the slot.
                slot.SetItem(entry.name, ui_.NodeInventoryImage(entry.name));
                ui_.quest->AddInventoryItem(entry.name, slot.GetFirstImage());
                CompleteGroup(slot);
            }
        }
        const Inventory& inventory = ui_.quest->GetInventory();
        const std::string itemID = slot.GetItemId();
        // The slot's own item is still carried, so the slot works like one of the inventory:
        // clickable, lit by a hint, and with its picture off while the item is in use.
        if (inventory.Contains(itemID)) {
            slot.SetClickable(true);
            if (GUIButtonEx* button = slot.GetButton())
                button->SetEnabled(true);
            slot.SetHighlight(hint);
            slot.SetPictureActive(itemID, itemID != inventory.GetActiveID());
            continue;
        }
        const InventoryItem* unshown = nullptr;
        // Takes the first carried item that no slot shows. With A and B carried and A in a slot,
        // this slot gets B; the next finished slot then sees B as shown, so no item appears twice.
        for (const InventoryItem& item : inventory.Items()) {
            if (!IsShownInSlot(item.IItemID)) {
                unshown = &item;
                break;
            }
        }
        if (unshown) {
            slot.SetItem(unshown->IItemID, unshown->image);
            completedIds_[unshown->IItemID] = 1;
        } else {
            ShowLock(slot);
        }
    }
    // The slots past the list stay empty frames, unlit as the inventory's
    // empty slots are.
    for (std::size_t i = list.size(); i < slots_.size(); ++i)
        if (GUIButtonEx* button = slots_[i]->GetButton())
            button->SetEnabled(false);
}

// Plays the sound and effect for a finished group over the middle of its slot and runs the room's
// tasks for it. The slot must already hold the finished item: for an item "Lamp" the task name is
// "LampComplete".
void OstrelInventory::CompleteGroup(InventorySlot& slot)
{
    ui_.PlaySound("encitem_complete", true);
    const float x = LogicalX() + float(slot.GetX()) + slot.GetFrameWidth() / 2.0f;
    const float y = LogicalY() + float(slot.GetY()) + slot.GetFrameHeight() / 2.0f;
    PlayEffectOnce(ui_.scene, "EncItemComplete", "EncItemComplete" + slot.GetItemId(), x, y);
    if (ui_.rooms)
        ui_.quest->RunRoomTasks(slot.GetItemId() + "Complete", false);
}

// The order matters: the toolkit handles the mouse first, then the quest's modes are read, the bar
// is placed, the parts are rebuilt if needed, and only then filled. Without a quest only the base
// and the toolkit's elements are updated.
void OstrelInventory::Update(int mouseX, int mouseY, int flag)
{
    WidgetBase::Update(mouseX, mouseY, flag);
    if (ui_.toolkit) {
        // Turns screen coordinates into the bar's own. At scale 0.5 with the bar's left edge at
        // 100, a mouse at 300 becomes 400. A scale that isn't positive counts as 1, which avoids a
        // division by zero.
        const float zoom = GetScale() > 0.0f ? GetScale() : 1.0f;
        ui_.toolkit->UpdateAll(GetLayer(), ui_.engine ? ui_.engine->Input : nullptr,
                               int((mouseX - GetRect().x) / zoom), int((mouseY - GetRect().y) / zoom));
    }
    if (!ui_.quest)
        return;
    const double dt = ui_.FrameSeconds();
    contentMode_ = ui_.quest->GetHOMode();
    ApplyPlacement(ui_.quest->GetGUIMode());
    if (appliedDisplayMode_ == 0)
        return;
    // Comes after the placement because a hidden bar returns above; a mode change made meanwhile
    // is picked up when the bar shows again.
    if (contentMode_ != builtContentMode_) {
        ApplyContentMode(contentMode_);
        builtContentMode_ = contentMode_;
    }
    if (contentMode_ == 0)
        UpdateInventory();
    else if (contentMode_ == 1)
        UpdateList();
    else if (contentMode_ == 2)
        UpdatePictures();
    if (contentMode_ != 1)
        for (auto& slot : slots_)
            slot->UpdateFade(dt);
    if (hintButton_)
        hintButton_->Update();
    if (diaryButton_)
        diaryButton_->Update();

    // Asked for again on each frame while the mouse rests on a filled slot, except on the slot
    // silenced by a hint click.
    if (!HoveredSlotItem().empty() && hoveredSlot_ != silencedSlot_ && gui_) {
        const float zoom = GetScale() > 0.0f ? GetScale() : 1.0f;
        // The name stands 15 pixels clear of the bar: at scale 1, a bottom bar starting at 648
        // puts it at 633, and a top bar 120 pixels high puts it at 135.
        int y = 0;
        if (appliedDisplayMode_ == 1)
            y = int(GetRect().y / zoom - kTooltipGap);
        else if (appliedDisplayMode_ == 2)
            y = int(GetRect().height / zoom + kTooltipGap);
        gui_->ShowTooltip(HoveredSlotItem(), hoveredSlotCentreX_, y, 0, 0, 1024, 768);
    }
}

// Starts the fade-in, or hides the widget at once when the quest wants no bar. The fade goes on
// from the current alpha, so calling this during a fade-out doesn't make the bar jump.
void OstrelInventory::Show()
{
    if (!ui_.quest || ui_.quest->GetGUIMode() == 0) {
        SetVisible(false);
        return;
    }
    // A room load, a new game or a restart replaced the room's nodes; the
    // effects are copied again into the new room.
    if (diaryButton_ && !diaryButton_->HasEffect())
        diaryButton_->AttachEffects();
    if (hintButton_ && !hintButton_->HasEffects())
        hintButton_->AttachEffects();
    if (hintButton_)
        hintButton_->SetVisible(true);
    if (diaryButton_)
        diaryButton_->SetVisible(true);
    ApplyPlacement(ui_.quest->GetGUIMode());
    showing_ = true;
    fadeFinished_ = false;
}

// Only turns the fade around; Render hides the widget when the alpha reaches 0. Clicks on names
// and slots are refused from this moment, because their handlers check showing_.
void OstrelInventory::Close()
{
    fadeFinished_ = false;
    showing_ = false;
}

// Moves the fade on by the frame's time and then draws, so it should run once per frame. At the
// default speed of 255 per second a full fade takes one second, and a frame of 0.02 seconds
// changes the alpha by 5.1.
void OstrelInventory::Render()
{
    if (appliedDisplayMode_ != 0) {
        const double dt = ui_.FrameSeconds();
        if (!fadeFinished_) {
            if (showing_) {
                alpha_ += fadeSpeed_ * dt;
                if (alpha_ >= 255.0) {
                    alpha_ = 255.0;
                    fadeFinished_ = true;
                }
            } else {
                alpha_ -= fadeSpeed_ * dt;
                if (alpha_ <= 0.0) {
                    alpha_ = 0.0;
                    fadeFinished_ = true;
                    if (hintButton_)
                        hintButton_->SetVisible(false);
                    if (diaryButton_)
                        diaryButton_->SetVisible(false);
                    SetVisible(false);
                }
            }
        }
        const int t = int(alpha_);
        bar_.SetTransparency(t);
        if (hintButton_)
            hintButton_->SetTransparency(t);
        if (diaryButton_)
            diaryButton_->SetTransparency(t);
        if (menuButton_)
            menuButton_->SetTransparency(t);
        // Found names keep their share of the fade: at t = 200 they get int(200 / 255 * 128) =
        // 100. Without this the fade would brighten them to full again on each frame.
        if (contentMode_ == 1)
            for (ListButton& entry : listButtons_)
                if (entry.button)
                    entry.button->SetTransparency(entry.mark == kMarkFound ? int(t / 255.0 * kFoundTransparency) : t);
        for (auto& slot : slots_)
            slot->SetTransparency(t);
    }
    WidgetBase::Render();
    if (ui_.toolkit)
        ui_.toolkit->RenderAll(GetLayer());
    for (auto& slot : slots_)
        slot->Render();
    if (diaryButton_)
        diaryButton_->RenderPen();
    if (hintButton_)
        hintButton_->RenderPictures();
}

void OstrelInventory::OnVisibilityChanged(bool visible)
{
    if (hintButton_)
        hintButton_->SetVisible(visible);
    if (diaryButton_)
        diaryButton_->SetVisible(visible);
}

// Changes only names still to be found. Buttons are matched to the list by index, so those past
// its end keep their colour, and without a quest nothing happens.
void OstrelInventory::SetListHoverColour(uint32_t colour)
{
    const std::vector<HOListEntry>* list = ui_.quest ? &ui_.quest->GetHOList() : nullptr;
    for (std::size_t i = 0; list && i < list->size() && i < listButtons_.size(); ++i)
        if (listButtons_[i].button && !(*list)[i].done)
            listButtons_[i].button->SetHoverColor(colour);
}

// The text colour takes effect at the next UpdateList, which reads currentColour_; the hover
// colour has to be set here because UpdateList doesn't touch it.
void OstrelInventory::OnHintActivated()
{
    if (contentMode_ != 1)
        return;
    currentColour_ = hintColour_;
    SetListHoverColour(hoverColour_);
}

void OstrelInventory::OnHintDeactivated()
{
    if (contentMode_ != 1)
        return;
    currentColour_ = listColour_;
    SetListHoverColour(listColour_);
}

void OstrelInventory::OnMenuClick(GUIElement*, int, int, int)
{
    ui_.PlaySound("button_click", true);
    if (ui_.widgets)
        ui_.widgets->ShowWidget("MainMenu");
}

// A flag of 0 means that the mouse has left the button. Remembering the element makes the sound
// play once on entering and not on each move over it.
void OstrelInventory::OnMenuMouseMove(GUIElement* element, int, int, int flag)
{
    if (flag == 0) {
        hoveredMenu_ = nullptr;
        return;
    }
    if (element != hoveredMenu_)
        ui_.PlaySound("button_target", true);
    hoveredMenu_ = element;
}

// A name takes clicks only while a hint is on. The hint then points at the entry itself, or for an
// inventory entry at the first unfound part of its group.
void OstrelInventory::OnHOItemClick(GUIElement* element, int, int, int)
{
    if (!showing_ || !element || !ui_.quest || !ui_.quest->IsHintActive())
        return;
    // There can be more buttons than names, so the index is checked against the list before use.
    const std::size_t index = std::strtoul(element->GetUserData().c_str(), nullptr, 10);
    const std::vector<HOListEntry>& list = ui_.quest->GetHOList();
    if (index >= list.size() || list[index].done)
        return;
    const HOListEntry& entry = list[index];
    const std::string target = entry.inventory ? HintTarget(entry.name) : entry.name;
    // The hint is used up even if no target was found, unlike in OnSlotClick, where an empty
    // target leaves it on at this step.
    UseHint();
    if (!target.empty())
        ui_.quest->SetHOHintItem(target);
    currentColour_ = listColour_;
    for (ListButton& button : listButtons_)
        if (button.button)
            button.button->SetHoverColor(listColour_);
}

void OstrelInventory::OnSlotMouseMove(GUIElement* element, int, int, int flag)
{
    if (!showing_ || !element)
        return;
    const int index = SlotIndexOf(element);
    if (flag != 0) {
        hoveredSlot_ = index;
        hoveredSlotCentreX_ = (element->GetRect().left + element->GetRect().right) / 2;
    } else {
        // Entering a new slot may be reported before leaving the old one, so a slot clears the
        // hover only if it is still the hovered one.
        if (hoveredSlot_ == index)
            hoveredSlot_ = -1;
        // Leaving the slot lifts the silence set by a hint click, so its name shows again at the
        // next visit.
        if (silencedSlot_ == index)
            silencedSlot_ = -1;
    }
}

// Gives -1 for an element that belongs to no slot. The element must not be null, since null would
// match a slot that has no button.
int OstrelInventory::SlotIndexOf(const GUIElement* element) const
{
    for (int k = 0; k < int(slots_.size()); ++k)
        if (slots_[std::size_t(k)]->GetButton() == element)
            return k;
    return -1;
}

// Reads the item id from the slot button's user data. With no slot hovered it returns a static
// empty string, so the reference stays valid after the call.
const std::string& OstrelInventory::HoveredSlotItem() const
{
    static const std::string none;
    const InventorySlot* slot = GetSlot(hoveredSlot_);
    return slot && slot->GetButton() ? slot->GetButton()->GetUserData() : none;
}

// An active hint is spent first if the group has something left to find. Then the quest may take
// the click itself; only if it doesn't is the hint cancelled and the item made the active one.
void OstrelInventory::OnSlotClick(GUIElement* element, int, int, int)
{
    if (!showing_ || !element || !ui_.quest)
        return;
    // A copy, so the id stays the clicked one even if the calls below change what the slot holds.
    const std::string itemID = element->GetUserData();
    if (ui_.quest->IsHintActive()) {
        const std::string target = HintTarget(itemID);
        if (!target.empty()) {
            ui_.quest->SetHOHintItem(target);
            UseHint();
            // The slot's name would hide the sparkle of a thing lying near
            // the bar; it comes back when the mouse comes back to the slot.
            silencedSlot_ = SlotIndexOf(element);
        }
    }
    if (ui_.quest->ClickInventoryItem(itemID)) {
        // A click that the quest takes costs the hint too, unless the disc is already recharging,
        // as it is when the hint was spent just above.
        if (hintButton_ && !hintButton_->IsRecharging())
            UseHint();
        return;
    }
    // A hint the slot has nothing for ends, as a click in the room ends it.
    CancelHint();
    ui_.quest->SetActiveInventoryItem(itemID);
}

// Gives the id of the first part not yet found, in the order the group stores them: with "a" found
// and "b" not, the answer is "b". Empty means there is nothing to point at, because the group is
// unknown or finished. Needs a quest.
std::string OstrelInventory::HintTarget(const std::string& groupName) const
{
    const HOItemGroup* group = ui_.quest->GetHOItemGroup(groupName);
    if (!group)
        return {};
    // A group of one node is found where that node lies.
    if (group->items.empty())
        return group->done ? std::string() : groupName;
    for (const auto& [id, item] : group->items)
        if (!item.found)
            return id;
    return {};
}

// Needs a quest, which the click handlers check before they call it.
void OstrelInventory::UseHint()
{
    if (hintButton_)
        hintButton_->StartRecharge();
    // Used up: the bar takes no more hint clicks and lights no frames while
    // the disc recharges.
    ui_.quest->SetHintMode(false);
}

// Returns a reference to a member when no filled slot is hovered, so the caller gets a valid state
// in both cases.
const OverState& OstrelInventory::GetHoveredItemState()
{
    if (HoveredSlotItem().empty() || !ui_.quest)
        return emptyState_;
    return ui_.quest->GetMouseOverState(HoveredSlotItem());
}

// Ends the hint by a click on its own button. The check matters: on an idle button the same click
// would start a hint instead of ending one.
void OstrelInventory::CancelHint()
{
    if (hintButton_ && hintButton_->IsActive())
        hintButton_->OnClick(nullptr, 0, 0, 1);
}

// Sends the click without looking at the button's state first, so it is meant for a hint that is
// not yet on.
void OstrelInventory::ActivateHint()
{
    if (hintButton_)
        hintButton_->OnClick(nullptr, 0, 0, 1);
}

// The page's name isn't needed, and the call is static, so it works even while the bar has no
// diary button.
void OstrelInventory::OnDiaryPageAdded(const std::string&)
{
    DiaryButton::RaisePageAdded();
}

void OstrelInventory::StopDiaryEffect()
{
    if (diaryButton_)
        diaryButton_->StopEffect();
}

// Out-of-range indexes give null, among them the -1 that stands for no hovered slot.
InventorySlot* OstrelInventory::GetSlot(int index) const
{
    return index >= 0 && index < int(slots_.size()) ? slots_[std::size_t(index)].get() : nullptr;
}

GUIButtonEx* OstrelInventory::GetListButton(int index) const
{
    return index >= 0 && index < int(listButtons_.size()) ? listButtons_[std::size_t(index)].button : nullptr;
}

const std::string& OstrelInventory::GetListMark(int index) const
{
    static const std::string none;
    return index >= 0 && index < int(listButtons_.size()) ? listButtons_[std::size_t(index)].mark : none;
}

// Users go before what they use: the bar's entity drops its surface and the menu button is deleted
// before the pictures they point to are freed.
void OstrelInventory::Release()
{
    if (barAdded_ && ui_.engine && ui_.engine->Entity2dManager)
        ui_.engine->Entity2dManager->Delete(&bar_);
    barAdded_ = false;
    bar_.SetSurface(nullptr);
    // The toolkit may have dropped the button by now, or hold another under this name, so it is
    // deleted only if the lookup returns the same pointer.
    if (menuButton_ && ui_.toolkit && ui_.toolkit->FindElement("MenuButton", GetLayer()) == menuButton_)
        ui_.toolkit->DeleteElement("MenuButton", GetLayer());
    menuButton_ = nullptr;
    for (ListButton& entry : listButtons_) {
        // Attached buttons belong to the toolkit and are deleted through it; detached ones are
        // freed by the reset below. Each button is in one state only, so none is freed twice.
        if (entry.button && !entry.detached && ui_.toolkit &&
            ui_.toolkit->FindElement(entry.name, GetLayer()) == entry.button)
            ui_.toolkit->DeleteElement(entry.name, GetLayer());
        entry.detached.reset();
        entry.button = nullptr;
    }
    slots_.clear();
    diaryButton_.reset();
    hintButton_.reset();
    bottomImage_.reset();
    topImage_.reset();
    menuImage_.reset();
    menuHoverImage_.reset();
    lockImage_.reset();
}
