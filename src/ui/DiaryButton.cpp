/*
 * Puts a note button on its owner's toolkit layer and keeps a pen animation and a scene effect at
 * the same place. The button and pen are placed in the owner's coordinates, while the effect and
 * tooltip add the owner's position. The static pageAdded_ is a request shared by all diary
 * buttons: the first Update that finds its effect in the scene plays effect, sound and pen and
 * clears it. AttachEffects therefore has to succeed before an added page shows.
 */
#include "ui/DiaryButton.h"

#include "core/BaseGUI.h"
#include "core/BaseResources.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/WidgetBase.h"
#include "core/WidgetManager.h"
#include "engine/IND_Animation.h"
#include "engine/IND_AnimationManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "engine/IND_SurfaceManager.h"
#include "scene/QUItemManager.h"
#include "scene/QuestSceneMap.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"

// Stays set while no button has its effect, so a page added in the meantime is still shown later.
bool DiaryButton::pageAdded_ = false;

namespace {

constexpr const char* kPenAnimation = "images\\gui\\search-bar\\Pen\\Pen.xml";
// The pen sits a little left of and above the note picture.
constexpr int kPenOffsetX = -2;
constexpr int kPenOffsetY = -15;
constexpr int kPenDepth = 20;
// Tooltips keep this far from the button's edge.
constexpr int kTooltipGap = 15;

// Every diary button shows the one pen animation; it is freed with the last.
std::shared_ptr<IND_Animation> SharedPenAnimation(const InterfaceServices& services)
{
    // A weak pointer does not keep the animation alive; once the last button is gone, lock() fails
    // and the next button loads it afresh.
    static std::weak_ptr<IND_Animation> shared;
    if (std::shared_ptr<IND_Animation> animation = shared.lock())
        return animation;
    IND_AnimationManager* animations = services.engine ? services.engine->AnimationManager : nullptr;
    if (!animations || !services.resources)
        return nullptr;
    auto animation = std::make_shared<IND_Animation>();
    // A failure is not remembered, so the next button tries again.
    if (!animations->AddToSurface(animation.get(), services.resources->GetResourcesFolder() + kPenAnimation, IND_ALPHA,
                                  IND_32)) {
        DebugLog::Instance()->Warning(std::string("DiaryButton: ") + kPenAnimation);
        return nullptr;
    }
    shared = animation;
    return animation;
}

}  // namespace

DiaryButton::DiaryButton(const InterfaceServices& services, WidgetBase* owner) : services_(services), owner_(owner)
{
    std::string prefix;
    if (owner_) {
        layer_ = owner_->GetLayer();
        prefix = owner_->GetName();
    }
    // The manager refuses a name twice on one layer, so the owner's name keeps the buttons of
    // different widgets apart.
    buttonName_ = prefix + "NotepadButton";
    note_ = services_.LoadPicture("images\\gui\\search-bar\\search-bar_0002_Note.png");
    noteHover_ = services_.LoadPicture("images\\gui\\search-bar\\search-bar_0002_Note-hover.png");

    // Without a picture the rectangle is empty and contains no point.
    const GUIRect rect{0, 0, note_ ? note_->GetWidth() : 0, note_ ? note_->GetHeight() : 0};
    GUIButtonEx* button = GUIButtonEx::Create(true, true, "WindowHeaderFont", L" ", rect, 10, false, 0);
    // button_ is set only once the manager has taken ownership. A refused button still belongs to
    // this constructor, which deletes it; the other methods then work without one.
    if (services_.toolkit && services_.toolkit->AddElement(button, buttonName_, layer_)) {
        button_ = button;
        button_->SetFontColor(0xFFFFFF);
        button_->SetHoverColor(0xFFFFFF);
        button_->SetHoverUnderline(false);
        button_->SetVisible(false);
        // The button gets plain pointers; the pictures stay owned by this object.
        button_->SetNormalTexture(note_.get());
        button_->SetHoverTexture(noteHover_.get());
        button_->Connect("Event_Element_LButtonDown", this, &DiaryButton::OnClick);
        button_->Connect("Event_Element_MouseMove", this, &DiaryButton::OnMouseMove);
    } else {
        delete button;
    }

    penAnimation_ = SharedPenAnimation(services_);
    if (penAnimation_) {
        pen_.SetAnimation(penAnimation_.get());
        pen_.SetSequence(0);
        // One stroke per page added; an endless one would scribble on for
        // the rest of the game after the first page.
        pen_.SetNumReplays(1);
    }
    pen_.SetHotSpot(0.0f, 0.0f);
    pen_.StopAnimation();
}

DiaryButton::~DiaryButton()
{
    // Done first, so no button event can reach this object while it is being taken apart.
    DisconnectAll();
    // The manager may already have destroyed the button or hold another one under this name, so
    // the pointer is only compared, and deletion goes by name after a match.
    if (button_ && services_.toolkit && services_.toolkit->FindElement(buttonName_, layer_) == button_)
        services_.toolkit->DeleteElement(buttonName_, layer_);
    // The pen lets go of the animation before the shared pointer to it is released.
    pen_.SetAnimation(nullptr);
}

float DiaryButton::OwnerX() const
{
    return owner_ ? float(owner_->GetBaseRect().x) : 0.0f;
}

float DiaryButton::OwnerY() const
{
    return owner_ ? float(owner_->GetBaseRect().y) : 0.0f;
}

void DiaryButton::AttachEffects()
{
    if (!effect_.Attach(services_.scene, "DiaryPageAdd", "DiaryPageAdd_notepad"))
        return;
    QuestNode* effect = effect_.Get(services_.scene);
    effect->SetPosition(OwnerX() + centreX_, OwnerY() + centreY_, effect->GetZ());
    effect->SetEmitterLoop(0, 0);
    // Attached but silent: the emitter waits for Update to start it.
    effect->StopEmitter(0);
}

void DiaryButton::StopEffect()
{
    QuestNode* effect = effect_.Get(services_.scene);
    if (effect && effect->HasEmitter())
        effect->StopEmitter(0);
}

void DiaryButton::SetPosition(float x, float y)
{
    // Kept so that AttachEffects and the tooltip can use the position later.
    centreX_ = x;
    centreY_ = y;
    int left = int(x);
    int top = int(y);
    if (button_) {
        button_->SetCenter(int(x), int(y));
        // Read back after centring, because the pen is placed from the corner: a button at 100, 50
        // puts it at 98, 35. Without a button the given point serves as the corner.
        left = button_->GetRect().left;
        top = button_->GetRect().top;
    }
    pen_.SetPosition(float(left + kPenOffsetX), float(top + kPenOffsetY), kPenDepth);
    if (QuestNode* effect = effect_.Get(services_.scene))
        effect->SetPosition(OwnerX() + x, OwnerY() + y, effect->GetZ());
}

void DiaryButton::Update()
{
    if (pageAdded_) {
        if (QuestNode* effect = effect_.Get(services_.scene)) {
            effect->StartEmitter(0);
            services_.PlaySound("diary_add_page", true);
            pen_.StartAnimation();
            // Cleared only when the effect was found; otherwise the request waits for a later
            // Update.
            pageAdded_ = false;
        }
    }
    if (!button_ || !button_->IsHovered() || !owner_)
        return;
    BaseGUI* gui = services_.gui;
    if (!gui || !services_.quest)
        return;
    const int displayMode = services_.quest->GetGUIMode();
    const int height = button_->GetRect().bottom - button_->GetRect().top;
    const float x = OwnerX() + centreX_;
    // The tooltip goes above the button here and below it in mode 2. With the centre at 730 and
    // height 40 that is 695 or 765. Hidden-object mode 4 wins over display mode 2.
    if (displayMode == 1 || services_.quest->GetHOMode() == 4)
        gui->ShowTooltip(tooltipId_, int(x), int(OwnerY() + centreY_ - height / 2 - kTooltipGap), 0, 0, 1024, 768);
    else if (displayMode == 2)
        gui->ShowTooltip(tooltipId_, int(x), int(OwnerY() + centreY_ + height / 2 + kTooltipGap), 0, 0, 1024, 768);
}

void DiaryButton::OnClick(GUIElement*, int, int, int)
{
    services_.PlaySound("button_click", true);
    if (services_.widgets)
        services_.widgets->ShowWidget("WindowNotepad");
}

void DiaryButton::OnMouseMove(GUIElement* element, int, int, int flag)
{
    if (flag == 0) {
        // Forgetting the element lets the sound play again when the mouse returns; further moves
        // over the same element stay silent.
        hovered_ = nullptr;
        return;
    }
    if (element != hovered_)
        services_.PlaySound("button_target", false);
    hovered_ = element;
}

void DiaryButton::SetVisible(bool visible)
{
    if (button_)
        button_->SetVisible(visible);
    pen_.SetShow(visible);
}

void DiaryButton::SetTransparency(int transparency)
{
    if (button_)
        button_->SetTransparency(transparency);
    pen_.SetTransparency(transparency);
}

void DiaryButton::RenderPen()
{
    // The pen is not a toolkit element, so GUIManager::RenderAll does not draw it and this must be
    // called separately.
    if (pen_.IsShow() && services_.engine && services_.engine->Render)
        services_.engine->Render->DrawEntity(pen_);
}
