#pragma once
#include "engine/IND_Entity2d.h"
#include "toolkit/SlotsSetBase.h"
#include "ui/InterfaceServices.h"
#include "ui/SceneEffect.h"

#include <memory>
#include <string>

class GUIButtonEx;
class GUIElement;
class IND_Animation;
class IND_Surface;
class WidgetBase;

// The notepad button of the search bar and of the mini-game frame: opens the
// notepad window and, whenever the story adds a diary page, plays the pen
// animation with its particle effect and sound. Its owner shows, fades and
// draws the pen picture. Main thread only.
class DiaryButton : public SlotsSetBase {
public:
    // Layer and name prefix come from the owner (layer 1, no prefix without).
    DiaryButton(const InterfaceServices& services, WidgetBase* owner);
    ~DiaryButton() override;
    DiaryButton(const DiaryButton&) = delete;
    DiaryButton& operator=(const DiaryButton&) = delete;

    // A page was added: the next update of any diary button plays the effect.
    static void RaisePageAdded() { pageAdded_ = true; }
    static bool IsPageAddedPending() { return pageAdded_; }

    // Copies the room's "DiaryPageAdd" particle for the pen effect.
    void AttachEffects();
    bool HasEffect() const { return effect_.IsAttached(services_.scene); }
    // Stops the pen effect's emitter, when there is one.
    void StopEffect();
    void Update();
    void SetPosition(float x, float y);

    void OnClick(GUIElement* element, int x, int y, int flag);
    void OnMouseMove(GUIElement* element, int x, int y, int flag);

    void SetTooltipId(const std::string& id) { tooltipId_ = id; }
    // Shows or hides the button and the pen picture together.
    void SetVisible(bool visible);
    void SetTransparency(int transparency);
    void RenderPen();
    const IND_Entity2d& GetPen() const { return pen_; }

private:
    float OwnerX() const;
    float OwnerY() const;

    static bool pageAdded_;

    InterfaceServices services_;
    GUIButtonEx* button_ = nullptr;
    std::string buttonName_;
    int layer_ = 1;
    GUIElement* hovered_ = nullptr;
    SceneEffect effect_;
    WidgetBase* owner_;
    std::shared_ptr<IND_Surface> note_;
    std::shared_ptr<IND_Surface> noteHover_;
    std::shared_ptr<IND_Animation> penAnimation_;
    IND_Entity2d pen_;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    std::string tooltipId_;
};
