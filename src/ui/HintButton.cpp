/*
 * Moves a hint disc between rest, pressed (active_) and recharging (recharging_). A click reaches
 * OnClick, which asks the quest for hint mode, or with instant_ set just arms the disc, and then
 * runs an owner's callback. StartRecharge starts the named timer; Update reads it each frame,
 * sizes the grey band and ends the recharge, and until then OnClick refuses presses. The disc
 * entity holds the position from which effects and tooltip are placed, with the owner's offset
 * added. AttachEffects must run before any particles can show.
 */
#include "ui/HintButton.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/TimerManager.h"
#include "core/WidgetBase.h"
#include "engine/IND_Input.h"
#include "engine/IND_Key.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "scene/QUItemManager.h"
#include "scene/QuestSceneMap.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"

namespace {

constexpr float kDiscX = 975.0f;
constexpr float kDiscY = 724.0f;
constexpr int kDiscDepth = 101;
constexpr int kChargingDepth = 20;
// The disc's picture leaves 37 pixels of rim that the grey band never covers
// in full; the band keeps 15 of them even when the charge is nearly full.
constexpr int kGreyRim = 37;
constexpr int kGreyMinimum = 15;
constexpr int kTooltipGap = 15;

}  // namespace

HintButton::HintButton(const InterfaceServices& services, WidgetBase* owner) : services_(services), owner_(owner)
{
    std::string prefix;
    if (owner_) {
        layer_ = owner_->GetLayer();
        prefix = owner_->GetName();
    }
    // The owner's name goes into both the element and the timer name, so discs of differently
    // named owners neither clash in the toolkit nor share a recharge.
    buttonName_ = prefix + "HintButton";
    timerName_ = prefix + "OstrelTimerHint";
    discImage_ = services_.LoadPicture("images\\gui\\search-bar\\search-bar_0005_Amberdisc.png");
    discHoverImage_ = services_.LoadPicture("images\\gui\\search-bar\\search-bar_0005_Amberdisc-hover.png");
    greyImage_ = services_.LoadPicture("images\\gui\\search-bar\\search-bar_0005_Amberdisc_gray.png");

    disc_.SetSurface(discImage_.get());
    disc_.SetHotSpot(0.5f, 0.5f);
    disc_.SetPosition(kDiscX, kDiscY, kDiscDepth);
    grey_.SetSurface(greyImage_.get());
    grey_.SetHotSpot(0.5f, 0.5f);
    grey_.SetPosition(kDiscX, kDiscY, kDiscDepth - 1);
    // A charged disc keeps just one pixel of the overlay; SetGreyBand enlarges the region during a
    // recharge.
    grey_.SetRegion(0, 0, 1, 1);

    const GUIRect rect{0, 0, discImage_ ? discImage_->GetWidth() : 0, discImage_ ? discImage_->GetHeight() : 0};
    GUIButtonEx* button = GUIButtonEx::Create(true, true, "WindowHeaderFont", L" ", rect, 18, false, 0);
    // When the element is not accepted, the button is deleted and button_ stays null, which is why
    // later uses test it. The element starts visible but visible_ is still false, so clicks and
    // mouse moves are ignored until SetVisible(true).
    if (services_.toolkit && services_.toolkit->AddElement(button, buttonName_, layer_)) {
        button_ = button;
        button_->SetHoverUnderline(false);
        button_->SetVisible(true);
        button_->Connect("Event_Element_LButtonDown", this, &HintButton::OnClick);
        button_->Connect("Event_Element_MouseMove", this, &HintButton::OnMouseMove);
    } else {
        delete button;
    }
}

HintButton::~HintButton()
{
    DisconnectAll();
    // The name must still lead to this very button; another element registered under it is left
    // alone.
    if (button_ && services_.toolkit && services_.toolkit->FindElement(buttonName_, layer_) == button_)
        services_.toolkit->DeleteElement(buttonName_, layer_);
}

float HintButton::OwnerX() const
{
    return owner_ ? float(owner_->GetBaseRect().x) : 0.0f;
}

float HintButton::OwnerY() const
{
    return owner_ ? float(owner_->GetBaseRect().y) : 0.0f;
}

IND_Timer* HintButton::Timer() const
{
    return services_.timers ? &services_.timers->GetTimer(timerName_) : nullptr;
}

void HintButton::AttachEffects()
{
    reloadTime_ = float(services_.Setting("HintReloadTime", 10));
    if (chargeEffect_.Attach(services_.scene, "HintCharge", "HintCharge_hint")) {
        QuestNode* effect = chargeEffect_.Get(services_.scene);
        effect->SetEmitterLoop(0, 0);
        effect->StopEmitter(0);
    }
    if (chargingEffect_.Attach(services_.scene, "HintCharging", "HintCharging_hint")) {
        QuestNode* effect = chargingEffect_.Get(services_.scene);
        effect->SetEmitterLoop(0, 1);
        // The copy may be made in the middle of a recharge, so its state is taken from the flags
        // instead of starting out hidden.
        ShowChargingEffect(visible_ && recharging_);
    }
    PlaceEffects();
}

bool HintButton::HasEffects() const
{
    return chargeEffect_.IsAttached(services_.scene) && chargingEffect_.IsAttached(services_.scene);
}

void HintButton::PlaceEffects()
{
    // Disc coordinates leave out the owner's offset: with the owner at x 100 and the disc at 975,
    // the effects go to 1075. Each node keeps its own depth.
    const float x = OwnerX() + disc_.GetPosX();
    const float y = OwnerY() + disc_.GetPosY();
    for (const SceneEffect* effect : {&chargeEffect_, &chargingEffect_})
        if (QuestNode* node = effect->Get(services_.scene))
            node->SetPosition(x, y, node->GetZ());
}

void HintButton::ShowChargingEffect(bool show)
{
    QuestNode* effect = chargingEffect_.Get(services_.scene);
    if (!effect)
        return;
    effect->SetShow(show);
    if (show)
        effect->StartEmitter(0);
    else
        effect->StopEmitter(0);
}

void HintButton::SetVisible(bool visible)
{
    visible_ = visible;
    if (button_)
        button_->SetVisible(visible);
    ShowChargingEffect(visible && recharging_);
    disc_.SetShow(visible);
    grey_.SetShow(visible);
}

void HintButton::SetPosition(float x, float y, int depth)
{
    if (button_)
        button_->SetCenter(int(x), int(y));
    if (depth <= 0)
        depth = disc_.GetPosZ();
    disc_.SetPosition(x, y, depth);
    // The overlay goes one depth below the disc here, but during a recharge Update sets both to
    // its own charging depths again.
    grey_.SetPosition(x, y, depth - 1);
    PlaceEffects();
}

void HintButton::StartRecharge()
{
    if (IND_Timer* timer = Timer())
        timer->Start();
    charge_ = 0.0f;
    recharging_ = true;
    // The press ends without onDeactivate_; that callback is left to Unpress and OnClick.
    active_ = false;
    // The pale face of the pressed disc goes; it comes back only for a
    // mouse over the charged disc.
    disc_.SetSurface(discImage_.get());
    ShowChargingEffect(true);
    services_.PlaySound("hint_done", false);
}

void HintButton::Unpress()
{
    // Without this test the deactivation callback would also run for a disc that was not pressed.
    if (!active_)
        return;
    active_ = false;
    if (!hovered_)
        disc_.SetSurface(discImage_.get());
    Run(onDeactivate_);
}

bool HintButton::DeveloperShortcut() const
{
    // The function object is tested before it is called, since calling an empty std::function
    // throws.
    if (!services_.developerOverlay || !services_.developerOverlay())
        return false;
    const IND_Input* input = services_.engine ? services_.engine->Input : nullptr;
    return input && input->OnKeyPressWith(IND_H, {IND_LCTRL, IND_RCTRL});
}

void HintButton::SetGreyBand()
{
    const int greyHeight = greyImage_ ? greyImage_->GetHeight() : 0;
    const int discWidth = discImage_ ? discImage_->GetWidth() : 0;
    // The band shrinks in step with the charge. For a grey picture 137 pixels high it is 115 at
    // charge 0, 65 at 50 and close to 15 just before the end.
    const int band = int((100.0f - charge_) * (greyHeight - kGreyRim) / 100.0f + kGreyMinimum);
    grey_.SetRegion(0, 0, discWidth, band);
}

void HintButton::Update()
{
    const bool shortcut = DeveloperShortcut();
    if (recharging_) {
        const IND_Timer* timer = Timer();
        // Ticks are milliseconds. Without a timer the elapsed time counts as the full reload time,
        // so the recharge ends at once instead of hanging.
        float elapsed = timer ? float(timer->GetTicks()) / 1000.0f : reloadTime_;
        if (shortcut)
            elapsed = reloadTime_;
        disc_.SetPosition(disc_.GetPosX(), disc_.GetPosY(), kChargingDepth);
        grey_.SetPosition(disc_.GetPosX(), disc_.GetPosY(), kChargingDepth + 1);
        // With a reload time of 10, 2500 ticks give 2.5 seconds and a charge of 25. A reload time
        // of 0 goes straight to the other branch, so the division is not reached.
        if (elapsed < reloadTime_) {
            charge_ = elapsed / reloadTime_ * 100.0f;
            SetGreyBand();
        } else {
            services_.PlaySound("hint_charge", false);
            charge_ = 100.0f;
            if (IND_Timer* running = Timer())
                running->Stop();
            // Cleared before the shortcut is handled below: OnClick refuses a recharging disc, and
            // this order lets one key press both finish the charge and press the disc.
            recharging_ = false;
            if (services_.quest)
                services_.quest->SetHintMode(false);
            grey_.SetRegion(0, 0, 1, 1);
            if (QuestNode* effect = chargeEffect_.Get(services_.scene))
                effect->StartEmitter(0);
            if (QuestNode* effect = chargingEffect_.Get(services_.scene))
                effect->StopEmitterSmoothly(0);
        }
    }
    if (shortcut)
        OnClick(nullptr, 0, 0, 1);

    BaseGUI* gui = services_.gui;
    if (!hovered_ || !gui || !services_.quest)
        return;
    const int displayMode = services_.quest->GetGUIMode();
    const int height = discImage_ ? discImage_->GetHeight() : 0;
    const float x = OwnerX() + disc_.GetPosX();
    const float y = OwnerY() + disc_.GetPosY();
    // The tooltip clears the disc by half its height plus the gap: for a disc 80 high at y 724 it
    // goes to 669 above or 779 below. HO mode 4 is tested first and so wins over GUI mode 2; other
    // combinations show nothing.
    if (displayMode == 1 || services_.quest->GetHOMode() == 4)
        gui->ShowTooltip(tooltipId_, int(x), int(y - height / 2 - kTooltipGap), 0, 0, 1024, 768);
    else if (displayMode == 2)
        gui->ShowTooltip(tooltipId_, int(x), int(y + height / 2 + kTooltipGap), 0, 0, 1024, 768);
}

void HintButton::Run(const Callback& callback) const
{
    if (callback)
        callback();
}

void HintButton::OnClick(GUIElement*, int, int, int)
{
    if (!visible_ || recharging_)
        return;
    // A second click cancels, and the quest is told even when the press was an instant one that it
    // never heard of.
    if (active_) {
        active_ = false;
        if (services_.quest)
            services_.quest->SetHintMode(false);
    } else if (instant_) {
        active_ = true;
    } else if (services_.quest) {
        // The quest's answer decides: on false the disc stays unpressed and the click ends in the
        // refusal branch below, as it also does without a quest.
        active_ = services_.quest->SetHintMode(true);
        // Every press is answered, a refused one too: the hero says what the
        // hint can do in this room.
        services_.quest->RequestHint();
    }
    // The new state is stored before a callback runs and nothing is written after it, so a
    // callback may read IsActive() or call StartRecharge().
    if (active_) {
        services_.PlaySound("hint_activate", false);
        Run(onActivate_);
    } else {
        // Cancelled or refused: the disc looks as it does at rest.
        if (!hovered_)
            disc_.SetSurface(discImage_.get());
        services_.PlaySound("hint_deactivate", false);
        Run(onDeactivate_);
    }
}

void HintButton::OnMouseMove(GUIElement*, int, int, int flag)
{
    if (!visible_)
        return;
    // During a recharge the mouse still counts as hovering, which keeps the tooltip, but the disc
    // does not get its pale face.
    if (flag == 1 && !recharging_) {
        disc_.SetSurface(discHoverImage_.get());
        hovered_ = 1;
        return;
    }
    // A pressed disc keeps the pale face after the mouse has left, as the sign that the hint is
    // armed.
    if (!active_)
        disc_.SetSurface(discImage_.get());
    hovered_ = flag != 0 ? 1 : 0;
}

void HintButton::SetTransparency(int transparency)
{
    if (button_)
        button_->SetTransparency(transparency);
    disc_.SetTransparency(transparency);
    grey_.SetTransparency(transparency);
}

void HintButton::RenderPictures()
{
    if (!services_.engine || !services_.engine->Render)
        return;
    // The disc is drawn first so that the grey band lies over it.
    if (disc_.IsShow())
        services_.engine->Render->DrawEntity(disc_);
    if (grey_.IsShow())
        services_.engine->Render->DrawEntity(grey_);
}
