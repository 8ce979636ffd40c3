/*
 * Shows one or more item pictures at a slot's place, over an optional frame that is also a toolkit
 * button. SetItem replaces the whole content, while AddPicture puts a further picture beside those
 * already there. SetPictureActive just flips a flag; UpdateFade, called with the time passed, then
 * moves the picture's transparency and tint towards the full or the shadow look. Render draws the
 * result.
 */
#include "ui/InventorySlot.h"

#include "core/CIndieLib.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"

#include <algorithm>

namespace {

// Depth of the pictures over the frame.
constexpr int kPictureDepth = 22;

}  // namespace

InventorySlot::InventorySlot(const InterfaceServices& services, const std::string& framePath,
                             const Placement& placement, const std::string& hoverPath)
    : services_(services), x_(placement.x), y_(placement.y), layer_(placement.layer), itemID_(placement.name),
      elementName_(placement.name)
{
    // Without a frame path the slot has no button and no mouse handling, but pictures still work;
    // hence the tests of button_ elsewhere.
    if (framePath.empty())
        return;
    frame_ = services_.LoadPicture(framePath);
    if (!hoverPath.empty())
        hover_ = services_.LoadPicture(hoverPath);
    const GUIRect rect{int(x_), int(y_), int(x_) + GetFrameWidth(), int(y_) + GetFrameHeight()};
    GUIButtonEx* button = GUIButtonEx::Create(true, true, "Arial", L" ", rect, 18, false, 0);
    button->SetHoverUnderline(false);
    button->SetNormalTexture(frame_.get());
    button->SetHoverTexture(hover_.get());
    button->SetVisible(true);
    button->SetUserData(elementName_);
    // A button that was not added is still owned here and must be deleted; button_ then stays
    // null.
    if (!services_.toolkit || !services_.toolkit->AddElement(button, elementName_, layer_)) {
        delete button;
        return;
    }
    button_ = button;
    button_->Connect("Event_Element_MouseMove", this, &InventorySlot::OnMouseMove);
}

InventorySlot::~InventorySlot()
{
    DisconnectAll();
    // Deletes the element only if the name still belongs to this slot's button.
    if (button_ && services_.toolkit && services_.toolkit->FindElement(elementName_, layer_) == button_)
        services_.toolkit->DeleteElement(elementName_, layer_);
    pictures_.clear();
}

int InventorySlot::GetFrameWidth() const
{
    return frame_ ? frame_->GetWidth() : 0;
}

int InventorySlot::GetFrameHeight() const
{
    return frame_ ? frame_->GetHeight() : 0;
}

void InventorySlot::Clear()
{
    pictures_.clear();
    clickable_ = false;
    itemID_.clear();
    // The hint's frame belonged to what the slot showed: a slot emptied (or
    // given the lock picture) while a hint was on must look like one that
    // never held anything.
    highlight_ = false;
}

void InventorySlot::SetPosition(uint32_t x, uint32_t y)
{
    x_ = x;
    y_ = y;
    for (auto& [id, picture] : pictures_)
        picture->entity.SetPosition(float(x_), float(y_), kPictureDepth);
    if (button_)
        button_->MoveTo(int(x_), int(y_));
}

void InventorySlot::SetItem(const std::string& itemID, std::shared_ptr<IND_Surface> image)
{
    // Setting an item that is already shown changes nothing, so its fade does not start over.
    if (HasPicture(itemID))
        return;
    Clear();
    clickable_ = true;
    if (button_)
        button_->SetEnabled(true);
    // Must come before AddPicture, which copies shown_ into the new picture.
    SetShown(true);
    SetItemId(itemID);
    AddPicture(itemID, std::move(image));
}

void InventorySlot::AddPicture(const std::string& itemID, std::shared_ptr<IND_Surface> image)
{
    // A null image means the inventory picture of the scene node with the item's name, which may
    // be null as well.
    if (!image)
        image = services_.NodeInventoryImage(itemID);
    std::unique_ptr<Picture>& picture = pictures_[itemID];
    // An id that is already present reuses its entry, with the new image and a restarted fade.
    if (!picture)
        picture = std::make_unique<Picture>();
    picture->image = std::move(image);
    // The entity gets a raw pointer, so the entry holds the shared image for as long as the entity
    // may draw it.
    picture->entity.SetSurface(picture->image.get());
    picture->entity.SetPosition(float(x_), float(y_), kPictureDepth);
    picture->entity.SetShow(shown_);
    picture->active = true;
    picture->alpha = 0.0;
    picture->tint = 255.0;
}

void InventorySlot::SetShown(bool shown)
{
    for (auto& [id, picture] : pictures_)
        picture->entity.SetShow(shown);
    if (button_)
        button_->SetVisible(shown);
    shown_ = shown;
}

void InventorySlot::SetItemId(const std::string& itemID)
{
    if (itemID == itemID_)
        return;
    itemID_ = itemID;
    if (button_)
        button_->SetUserData(itemID);
}

void InventorySlot::SetTransparency(int transparency)
{
    // Shadows are scaled to stay fainter than active pictures: 128 at a transparency of 200 gives
    // 100. The stored alpha is untouched, so a fade still under way overwrites this at the next
    // UpdateFade.
    for (auto& [id, picture] : pictures_)
        picture->entity.SetTransparency(picture->active ? transparency : shadowTransparency_ * transparency / 255);
    if (button_)
        button_->SetTransparency(transparency);
}

void InventorySlot::UpdateFade(double seconds)
{
    // The speed is in levels per second: 255 over a frame of 0.02 seconds gives a step of 5.1, so
    // a full fade takes about one second.
    const double step = fadeSpeed_ * seconds;
    for (auto& [id, picture] : pictures_) {
        Picture& p = *picture;
        if (p.active) {
            if (p.alpha < 255.0) {
                p.alpha += step;
                // A picture that did not rise (no time passed) shows at once.
                if (p.alpha >= 255.0 || p.alpha <= 0.0)
                    p.alpha = 255.0;
                p.entity.SetTransparency(int(p.alpha));
            }
            // Only a picture that was a shadow has a tint below 255; it brightens back from black
            // at the same pace.
            if (p.tint < 255.0) {
                p.tint = std::min(255.0, p.tint + step);
                p.entity.SetTint(int(p.tint), int(p.tint), int(p.tint));
            }
        } else {
            if (p.tint != 0.0) {
                p.tint = std::max(0.0, p.tint - step);
                p.entity.SetTint(int(p.tint), int(p.tint), int(p.tint));
            }
            // The clamp lands exactly on the shadow value, so this comparison does end the fade. A
            // picture switched off early jumps up to it: at alpha 50 the result is 128, not 45.
            if (p.alpha != shadowTransparency_) {
                p.alpha = std::max<double>(shadowTransparency_, p.alpha - step);
                p.entity.SetTransparency(int(p.alpha));
            }
        }
    }
}

void InventorySlot::Render()
{
    if (!shown_ || !services_.engine || !services_.engine->Render)
        return;
    IND_Render* render = services_.engine->Render;
    // The frame is drawn again as the hint's highlight, before the pictures so that it stays
    // beneath them.
    if (highlight_ && frame_)
        render->BlitSurface(frame_.get(), float(x_), float(y_));
    for (auto& [id, picture] : pictures_)
        render->DrawEntity(picture->entity);
}

void InventorySlot::ApplySettings()
{
    // The cast keeps the low eight bits, so the setting has to lie between 0 and 255; 300 would
    // turn into 44.
    shadowTransparency_ = uint8_t(services_.Setting("HOSubItemShadowTransparency", 128));
    fadeSpeed_ = uint32_t(services_.Setting("HOSubItemFadeSpeed", 255));
}

void InventorySlot::OnMouseMove(GUIElement* element, int, int, int flag)
{
    if (flag != 0 && element && element->IsEnabled()) {
        // Moves within the same element are silent; the sound marks the entry. Leaving, or the
        // element being disabled, clears hovered_ so that the next entry sounds again.
        if (hovered_ != element)
            services_.PlaySound("button_target", true);
        hovered_ = element;
    } else if (hovered_ == element) {
        hovered_ = nullptr;
    }
}

bool InventorySlot::SetPictureActive(const std::string& itemID, bool active)
{
    auto found = pictures_.find(itemID);
    if (found == pictures_.end())
        return false;
    // The look does not change here; the following UpdateFade calls carry the picture over.
    found->second->active = active;
    return true;
}

bool InventorySlot::IsPictureActive(const std::string& itemID) const
{
    auto found = pictures_.find(itemID);
    return found != pictures_.end() && found->second->active;
}

const IND_Entity2d* InventorySlot::GetPicture(const std::string& itemID) const
{
    auto found = pictures_.find(itemID);
    // The pointer is good until Clear, SetItem with another item or the slot's destruction drops
    // the picture.
    return found == pictures_.end() ? nullptr : &found->second->entity;
}

std::shared_ptr<IND_Surface> InventorySlot::GetFirstImage() const
{
    // First means first in the map's own order, active or not.
    return pictures_.empty() ? nullptr : pictures_.begin()->second->image;
}
