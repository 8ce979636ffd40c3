#pragma once
#include "engine/IND_Entity2d.h"
#include "toolkit/SlotsSetBase.h"
#include "ui/InterfaceServices.h"
#include "ui/SceneEffect.h"

#include <functional>
#include <memory>
#include <string>

class GUIButtonEx;
class GUIElement;
class IND_Surface;
class IND_Timer;
class WidgetBase;

// The amber disc that asks the quest for a hint. After a hint was used it is
// greyed out and recharges over "HintReloadTime" seconds, the grey overlay
// shrinking from the top as the charge grows, with particle effects while it
// charges and when it is charged. Its owner draws the disc and the overlay.
// Main thread only.
class HintButton : public SlotsSetBase {
public:
    using Callback = std::function<void()>;

    HintButton(const InterfaceServices& services, WidgetBase* owner);
    ~HintButton() override;
    HintButton(const HintButton&) = delete;
    HintButton& operator=(const HintButton&) = delete;

    // Reads the reload time and copies the room's "HintCharge" and
    // "HintCharging" particles.
    void AttachEffects();
    bool HasEffects() const;
    void Update();
    void SetVisible(bool visible);
    // A depth of 0 or less keeps the disc's depth.
    void SetPosition(float x, float y, int depth);
    // The hint was used: the disc greys out and charges anew.
    void StartRecharge();
    // The quest dropped the armed hint on its own (a room change): the disc
    // is no longer pressed. Silent, for the player did not click.
    void Unpress();

    // Owners also press the button themselves (no element, flag 1).
    void OnClick(GUIElement* element, int x, int y, int flag);
    void OnMouseMove(GUIElement* element, int x, int y, int flag);

    bool IsActive() const { return active_; }
    bool IsRecharging() const { return recharging_; }
    bool IsVisible() const { return visible_; }
    float GetCharge() const { return charge_; }
    void SetActivationCallback(Callback callback) { onActivate_ = std::move(callback); }
    void SetDeactivationCallback(Callback callback) { onDeactivate_ = std::move(callback); }
    void SetTooltipId(const std::string& id) { tooltipId_ = id; }
    // A click activates the hint without asking the quest (the mini-game frame).
    void SetInstantActivation(bool instant) { instant_ = instant; }
    void SetTransparency(int transparency);

    IND_Entity2d& GetDisc() { return disc_; }
    IND_Entity2d& GetGreyOverlay() { return grey_; }
    // The disc and the overlay, each while shown.
    void RenderPictures();

private:
    float OwnerX() const;
    float OwnerY() const;
    IND_Timer* Timer() const;
    // The grey band, from the top of the disc, for the missing charge.
    void SetGreyBand();
    void PlaceEffects();
    void ShowChargingEffect(bool show);
    bool DeveloperShortcut() const;
    void Run(const Callback& callback) const;

    InterfaceServices services_;
    GUIButtonEx* button_ = nullptr;
    std::string buttonName_;
    int layer_ = 1;
    SceneEffect chargingEffect_;
    SceneEffect chargeEffect_;
    WidgetBase* owner_;
    int hovered_ = 0;
    bool visible_ = false;
    std::shared_ptr<IND_Surface> discImage_;
    std::shared_ptr<IND_Surface> discHoverImage_;
    std::shared_ptr<IND_Surface> greyImage_;
    IND_Entity2d disc_;
    IND_Entity2d grey_;
    bool recharging_ = false;
    std::string timerName_;
    float charge_ = 100.0f;
    bool active_ = false;
    float reloadTime_ = 10.0f;
    Callback onActivate_;
    Callback onDeactivate_;
    std::string tooltipId_;
    bool instant_ = false;
};
