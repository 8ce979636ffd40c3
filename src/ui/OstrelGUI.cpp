/*
 * Runs the in-game overlay: the tooltip, the speech bubble with its portrait, the wobble of the
 * play cursor after a penalty, and the pause, exit and save-error boxes. Init loads the pictures
 * and registers sprites and toolkit elements, and Release takes them out again. Say stores a text
 * and starts a named timer; UpdateSay then reads both to place, fade and end the bubble.
 * ShowTooltip sets the tooltip's text and place, while Update moves its fade and the penalty
 * swing. Services and pictures may be absent, so most steps test for null first.
 */
#include "ui/OstrelGUI.h"

#include "core/CIndieLib.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "core/VarDatabase.h"
#include "core/WindowHookBoard.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Surface.h"
#include "engine/IND_TTF_FontManager.h"
#include "engine/IND_Timer.h"
#include "engine/TextFormat.h"
#include "scene/QUItemManager.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"
#include "ui/InterfaceSound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSayTimer = "TimerSayClick";
constexpr const char* kPenaltyTimer = "DelayPenaltyTimer";
constexpr const char* kSayFont = "ShowSayFont";
constexpr int kTooltipLayer = BaseGUI::kCursorLayer;
// Single-line centred labels, and wrapped text centred in its box.
constexpr int kLabelFormat = 18;
constexpr int kBubbleTextFormat = 276;
// The tooltip's frame reaches this far past the text on each side, and keeps
// this far inside the bounds.
constexpr int kTooltipPadding = 20;
constexpr int kTooltipMargin = 5;

}  // namespace

OstrelGUI::OstrelGUI() : OstrelGUI(BaseGUI::Services::Process(), InterfaceServices::Process()) {}

OstrelGUI::OstrelGUI(const BaseGUI::Services& base, const InterfaceServices& services)
    : BaseGUI(base), ui_(services)
{
    // Changes only this object's copy of the services, so whatever uses ui_ finds this interface
    // in it; the caller's own set is untouched.
    ui_.gui = this;
}

OstrelGUI::~OstrelGUI()
{
    pauseBox_.reset();
    exitBox_.reset();
    saveErrorBox_.reset();
}

IND_Timer* OstrelGUI::NamedTimer(const char* name) const
{
    // Null only when there is no timer manager. Without one the bubble does not appear and a
    // penalty ends on the next Update.
    return ui_.timers ? &ui_.timers->GetTimer(name) : nullptr;
}

void OstrelGUI::LoadPicture(std::shared_ptr<IND_Surface>& surface, IND_Entity2d& entity, const std::string& path,
                            int layer)
{
    surface = ui_.LoadPicture(path);
    // The entity gets a bare pointer, so the shared pointer must hold the picture for as long as
    // the entity shows it. Release therefore clears the entity's surface before it resets the
    // pointer.
    entity.SetSurface(surface.get());
    entity.SetShow(false);
    if (ui_.engine && ui_.engine->Entity2dManager)
        ui_.engine->Entity2dManager->Add(layer, &entity);
}

GUIText* OstrelGUI::AddText(const std::string& name, const GUIRect& rect, int format, int layer, uint32_t colour)
{
    GUIText* text = GUIText::Create(true, true, kSayFont, L"", rect, format);
    // A text that was not added still belongs to this method and is deleted here. The caller then
    // stores null, which is why each later use of the text members is tested.
    if (!ui_.toolkit || !ui_.toolkit->AddElement(text, name, layer)) {
        delete text;
        return nullptr;
    }
    text->SetFontColor(colour);
    text->SetVisible(false);
    return text;
}

int OstrelGUI::BubbleHeight() const
{
    return bubbleImage_ ? bubbleImage_->GetHeight() : 0;
}

int OstrelGUI::DisplayMode() const
{
    // Without a quest the mode is 0, which UpdateSay treats like every mode but 2: bubble at the
    // top.
    return ui_.quest ? ui_.quest->GetGUIMode() : 0;
}

int OstrelGUI::Init()
{
    SetCursorImage("images\\gui\\cursor\\cursor_main.png");
    SetPlayCursorImage("images\\gui\\cursor\\cursor_main.png");
    SetCursorAnimation("images\\gui\\cursor\\cursors.xml");
    SetInfoFont("fonts\\font_small.png", "fonts\\font_small.xml");
    IND_Entity2d& info = GetInfoText();
    info.SetLineSpacing(18);
    info.SetCharSpacing(-8);
    info.SetPosition(0.0f, 0.0f, 100);
    info.SetAlign(IND_LEFT);

    LoadPicture(bubbleImage_, bubble_, "images\\gui\\texts\\In-game-comments_0003_Comments_back.png", kBubbleLayer);
    bubble_.SetHotSpot(0.5f, 0.5f);
    // The hot spot is the picture's centre, so half its height as y puts the top edge at 0: a
    // picture 100 high sits at y 50 and covers 0 to 100.
    bubble_.SetPosition(512.0f, float(BubbleHeight() / 2), 0);
    bubble_.SetTransparency(255);
    LoadPicture(heroImage_, hero_, "images\\gui\\texts\\In-game-comments_0002_Orvik.png", kBubbleLayer);
    hero_.SetHotSpot(0.5f, 0.5f);
    hero_.SetPosition(964.0f, bubble_.GetPosY(), 0);
    hero_.SetTransparency(255);

    LoadPicture(tooltipLeftImage_, tooltipLeft_, "images\\gui\\texts\\tooltip_left.png", kTooltipLayer);
    LoadPicture(tooltipRightImage_, tooltipRight_, "images\\gui\\texts\\tooltip_right.png", kTooltipLayer);
    LoadPicture(tooltipCentreImage_, tooltipCentre_, "images\\gui\\texts\\tooltip_center.png", kTooltipLayer);
    tooltipLeft_.SetHotSpot(0.0f, 0.5f);
    tooltipLeft_.SetPosition(0.0f, 0.0f, 50);
    tooltipRight_.SetHotSpot(1.0f, 0.5f);
    // The right end and the centre mark take z 51, above the left strip's 50, so they are drawn
    // over it where they meet.
    tooltipRight_.SetPosition(0.0f, 0.0f, 51);
    tooltipCentre_.SetHotSpot(0.5f, 0.5f);
    tooltipCentre_.SetPosition(0.0f, 0.0f, 51);

    tooltipText_ = AddText("textSay1", GUIRect{0, 0, 0, 0}, kLabelFormat, kTooltipLayer, 0xFFFFFF);
    const GUIRect bubbleRect{100, 5, 924, 100};
    bubbleShadowText_ = AddText("textClickSay0", bubbleRect, kBubbleTextFormat, kBubbleLayer, 0);
    bubbleText_ = AddText("textClickSay1", bubbleRect, kBubbleTextFormat, kBubbleLayer, 0xFFFFFF);

    const int halfWidth = bubbleImage_ ? bubbleImage_->GetWidth() / 2 : 0;
    const int halfHeight = BubbleHeight() / 2;
    const int centreY = int(bubble_.GetPosY());
    // The button covers the bubble picture: 800 by 100 gives 112, 0, 912, 100. With no picture the
    // rectangle is empty.
    const GUIRect buttonRect{512 - halfWidth, centreY - halfHeight, 512 + halfWidth, centreY + halfHeight};
    GUIButtonEx* button = GUIButtonEx::Create(true, true, kSayFont, L" ", buttonRect, kLabelFormat, false, 0);
    if (ui_.toolkit && ui_.toolkit->AddElement(button, "SayButton", kBubbleLayer)) {
        bubbleButton_ = button;
        bubbleButton_->SetFontColor(0);
        bubbleButton_->SetHoverUnderline(false);
        bubbleButton_->SetVisible(true);
        bubbleButton_->Connect("Event_Element_LButtonDown", this, &OstrelGUI::OnSayButtonClick);
    } else {
        delete button;
    }
    // Set even when a picture or an element failed, so that Release still cleans up whatever was
    // added.
    initialised_ = true;
    return 0;
}

void OstrelGUI::Release()
{
    // The flag makes a second Release, or one without Init, skip the sprites and elements; the
    // boxes are dropped either way.
    if (initialised_) {
        IND_Entity2dManager* entities = ui_.engine ? ui_.engine->Entity2dManager : nullptr;
        for (IND_Entity2d* entity : {&bubble_, &hero_, &tooltipLeft_, &tooltipRight_, &tooltipCentre_}) {
            if (entities)
                entities->Delete(entity);
            entity->SetSurface(nullptr);
        }
        for (std::shared_ptr<IND_Surface>* surface :
             {&bubbleImage_, &heroImage_, &tooltipLeftImage_, &tooltipRightImage_, &tooltipCentreImage_})
            surface->reset();
        if (ui_.toolkit) {
            ui_.toolkit->DeleteElement("SayButton", kBubbleLayer);
            ui_.toolkit->DeleteElement("textSay1", kTooltipLayer);
            ui_.toolkit->DeleteElement("textClickSay1", kBubbleLayer);
            ui_.toolkit->DeleteElement("textClickSay0", kBubbleLayer);
        }
        // The elements were just deleted from the toolkit, so the pointers to them must not
        // survive; Update and ShowTooltip then pass over them.
        bubbleButton_ = nullptr;
        tooltipText_ = bubbleText_ = bubbleShadowText_ = nullptr;
        initialised_ = false;
    }
    pauseBox_.reset();
    exitBox_.reset();
    saveErrorBox_.reset();
}

void OstrelGUI::Update()
{
    if (penaltyOn_) {
        IND_Timer* timer = NamedTimer(kPenaltyTimer);
        // With no timer the elapsed time counts as the full duration, so the penalty ends in this
        // same frame instead of lasting for ever.
        const double elapsed = timer ? double(timer->GetTicks()) : penaltyDuration_;
        // A damped swing about a 30-degree tilt: each swing smaller than the one before.
        const double t = elapsed / 100.0;
        GetPlayCursor().SetTransparency(penaltyTransparency_);
        // At 157 ms t is 1.57 and the angle about 156 degrees; at 471 ms it has swung back to
        // about -49.
        GetPlayCursor().SetAngleXYZ(0.0f, 0.0f, float(30.0 + 160.0 * std::exp(-0.15 * t) * std::sin(t)));
        // Comes after the swing is applied, so the last frame leaves the cursor upright and
        // opaque.
        if (elapsed >= penaltyDuration_) {
            penaltyOn_ = false;
            GetPlayCursor().SetAngleXYZ(0.0f, 0.0f, 0.0f);
            GetPlayCursor().SetTransparency(255);
            if (timer)
                timer->Stop();
        }
    }
    // The step scales with the frame time, so the fade takes equally long at any frame rate. Alpha
    // stays within 0 to 255, and the images are hidden by reaching 0, not by SetShow.
    const double step = kTooltipFadeSpeed * ui_.FrameSeconds();
    tooltipAlpha_ = tooltipWanted_ ? std::min(255.0, tooltipAlpha_ + step) : std::max(0.0, tooltipAlpha_ - step);
    const int alpha = int(tooltipAlpha_);
    for (IND_Entity2d* image : {&tooltipLeft_, &tooltipRight_, &tooltipCentre_})
        image->SetTransparency(alpha);
    if (tooltipText_)
        tooltipText_->SetTransparency(alpha);
}

// Only the left and right bounds are used; the two unnamed parameters are ignored, so y is taken
// as given.
void OstrelGUI::ShowTooltip(const std::string& textId, int x, int y, int left, int, int right, int)
{
    const std::wstring text = ui_.texts ? ui_.texts->GetText(textId, 1).text : std::wstring();
    if (text.empty()) {
        // Only the wish is dropped: the old text and frame stay in place while Update fades them
        // out.
        tooltipWanted_ = false;
        return;
    }
    tooltipWanted_ = true;
    if (tooltipText_)
        tooltipText_->SetText(text);
    const int textWidth = ui_.fonts ? ui_.fonts->GetTextWidth(kSayFont, text) : 0;
    // Half the frame's width: a text 200 wide gives 120, so the frame spans 240 around x.
    const int w = textWidth / 2 + kTooltipPadding;
    x = ClampTooltipCentre(x, w, left, right);
    // A tooltip that moved fades in anew; one that stays keeps its fade.
    if (x != int(tooltipCentre_.GetPosX()))
        tooltipAlpha_ = 0.0;

    const int h = ui_.fonts ? ui_.fonts->GetFontSize(kSayFont) / 2 : 0;
    if (tooltipText_) {
        tooltipText_->SetRect(GUIRect{x - w, y - h, x + w, y + h + 1});
        tooltipText_->SetVisible(true);
    }
    const int rightWidth = tooltipRightImage_ ? tooltipRightImage_->GetWidth() : 0;
    const int leftHeight = tooltipLeftImage_ ? tooltipLeftImage_->GetHeight() : 0;
    tooltipLeft_.SetPosition(float(x - w), float(y), 50);
    // The left picture is cropped to end where the right one begins: with w 120 and a right end 30
    // wide it covers the first 210 of 240.
    tooltipLeft_.SetRegion(0, 0, 2 * w - rightWidth, leftHeight);
    tooltipRight_.SetPosition(float(x + w), float(y), 51);
    tooltipCentre_.SetPosition(float(x), float(y), 51);
    for (IND_Entity2d* image : {&tooltipLeft_, &tooltipRight_, &tooltipCentre_})
        image->SetShow(true);
}

int OstrelGUI::ClampTooltipCentre(int x, int halfWidth, int left, int right)
{
    // With bounds 0 to 1024 and half width 120, x 60 becomes 125 and x 1000 becomes 899. When both
    // edges overrun, this test comes first and the left side wins.
    if (x - halfWidth <= left + kTooltipMargin)
        return left + halfWidth + kTooltipMargin;
    if (x + halfWidth >= right - kTooltipMargin)
        return right - halfWidth - kTooltipMargin;
    return x;
}

void OstrelGUI::Say(const std::string& textId, const std::string& soundName, const std::string& voiceName,
                    int table)
{
    std::string id = textId;
    // The random pick is made before the comparison below, so drawing the text already being said
    // counts as a repeat.
    if (id == "Any" && ui_.texts)
        id = ui_.texts->GetRandomTextId(table);
    // A repeat restarts neither timer, fade nor sound. EndSay clears the id, after which the same
    // text can be said again.
    if (id == sayTextId_)
        return;
    sayTextId_ = id;
    sayText_ = ui_.texts ? ui_.texts->GetText(id, table).text : std::wstring();
    if (IND_Timer* timer = NamedTimer(kSayTimer))
        timer->Start();
    bubbleAlpha_ = 0.0f;
    // Read anew for each text, so a changed setting takes effect from the next Say.
    sayShowTime_ = ui_.Setting("SayClickShow", 8);
    sayFadeTime_ = ui_.Setting("SayClickShowFade", 8);
    sayFadeSpeed_ = ui_.Setting("SayClickShowFadeSpeed", 8);

    saySound_ = soundName;
    if (ui_.sound) {
        // A sound still playing from an earlier call is started over from its beginning.
        if (ui_.sound->IsPlaying(saySound_, "Sound"))
            ui_.sound->PlayFromStart(saySound_, "Sound");
        else
            ui_.sound->Play(saySound_, "Sound");
    }
    // The same voice goes on uninterrupted under the new text; a different one first stops the
    // old, so two voices don't overlap.
    if (voiceName == sayVoice_)
        return;
    if (ui_.sound)
        ui_.sound->Stop(sayVoice_, "Voice");
    sayVoice_ = voiceName;
    if (ui_.sound)
        ui_.sound->Play(sayVoice_, "Voice");
}

void OstrelGUI::HideHighlights()
{
    GetAdditive().SetShow(false);
}

void OstrelGUI::EndSay()
{
    // Forgets the names without stopping any sound; clearing the id lets Say accept the same text
    // again.
    sayTextId_.clear();
    sayText_.clear();
    saySound_.clear();
    sayVoice_.clear();
    if (IND_Timer* timer = NamedTimer(kSayTimer))
        timer->Stop();
    bubble_.SetShow(false);
    hero_.SetShow(false);
    for (GUIText* text : {bubbleShadowText_, bubbleText_}) {
        if (text) {
            text->SetVisible(false);
            text->SetText(L"");
        }
    }
}

void OstrelGUI::UpdateSay()
{
    IND_Timer* timer = NamedTimer(kSayTimer);
    // The running timer is the sign that something is being said; Say starts it and EndSay stops
    // it.
    if (!timer || !timer->IsStarted())
        return;
    const int seconds = int(timer->GetTicks() / 1000);
    const float dt = float(ui_.FrameSeconds());
    // The text is empty when none was found for the id or when the player clicked the bubble, and
    // both end it at once.
    if (seconds >= sayShowTime_ || sayText_.empty()) {
        EndSay();
        return;
    }
    for (GUIText* text : {bubbleShadowText_, bubbleText_}) {
        if (text) {
            text->SetText(sayText_);
            text->SetVisible(true);
        }
    }
    const int mode = DisplayMode();
    // Things move only when the mode changes. Picture, portrait, texts and button must move
    // together, or clicks would miss the visible bubble.
    if (mode != appliedDisplayMode_) {
        appliedDisplayMode_ = mode;
        const int half = BubbleHeight() / 2;
        // With half 50 the centre is 718 in mode 2, at the bottom of the 768-high screen, and 50
        // otherwise.
        const int y = mode == 2 ? 768 - half : half;
        bubble_.SetPosition(bubble_.GetPosX(), float(y), bubble_.GetPosZ());
        hero_.SetPosition(hero_.GetPosX(), float(y), hero_.GetPosZ());
        for (GUIText* text : {bubbleShadowText_, bubbleText_}) {
            if (text) {
                const GUIRect rect = text->GetRect();
                // Top and bottom shift together, so the text keeps its height: 95 high with half
                // 50, it runs from 668 to 763 in mode 2.
                text->SetRect(GUIRect{rect.left, y - half, rect.right, y - half + rect.Height()});
            }
        }
        if (bubbleButton_)
            bubbleButton_->SetCenter(int(bubble_.GetPosX()), y);
    }
    bubble_.SetShow(true);
    hero_.SetShow(true);

    // Both rules may apply in one frame: the bubble then stays just below 255.
    if (seconds < sayShowTime_ - sayFadeTime_)
        bubbleAlpha_ = std::min(255.0f, bubbleAlpha_ + sayFadeSpeed_ * dt);
    // Seconds are whole numbers. With show time 8 and fade time 2, seconds 0 to 2 only raise
    // alpha, 3 to 5 do both and so hold it, and 6 and 7 only lower it.
    if (seconds > sayFadeTime_)
        bubbleAlpha_ = std::max(0.0f, bubbleAlpha_ - sayFadeSpeed_ * dt);
    const int alpha = int(bubbleAlpha_);
    bubble_.SetTransparency(alpha);
    hero_.SetTransparency(alpha);
    for (GUIText* text : {bubbleShadowText_, bubbleText_})
        if (text)
            text->SetTransparency(alpha);
}

void OstrelGUI::StartPenalty()
{
    // The wobble lasts its full time from when it turns on; a call while it
    // runs does not lengthen it.
    if (!penaltyOn_) {
        if (IND_Timer* timer = NamedTimer(kPenaltyTimer))
            timer->Start();
    }
    penaltyOn_ = true;
    // Read on every call, so a repeat during a wobble can still change its transparency and
    // duration, though not its start.
    penaltyTransparency_ = ui_.Setting("PenaltyMouseTransparency", 130);
    penaltyDuration_ = ui_.Setting("PenaltyTimeDelay", 3000);
}

void OstrelGUI::OnSayButtonClick(GUIElement*, int, int, int)
{
    // Emptying the text is enough: the next UpdateSay finds it empty and calls EndSay, which hides
    // the bubble and stops the timer.
    sayText_.clear();
}

void OstrelGUI::Pause()
{
    // The game is paused even when no box can be made; the notice's callback is what resumes it.
    BaseGUI::Pause();
    if (!links_.boxes)
        return;
    if (!pauseBox_)
        pauseBox_ = links_.boxes->MakeNotice("WindowPauseHeader");
    if (pauseBox_)
        pauseBox_->ShowMessage("WindowPauseMessage", [this] { ResumeAfterPause(); });
}

void OstrelGUI::ResumeAfterPause()
{
    BaseGUI::Resume();
}

void OstrelGUI::KeepOnTop(std::shared_ptr<InterfaceMessageBox>& box,
                          const std::function<std::shared_ptr<InterfaceMessageBox>()>& make)
{
    // A box already on top is kept. One that is covered is removed and made anew, so that it comes
    // up in front. Callers check links_.boxes beforehand, since it is used here untested.
    if (box && box->IsTopmost())
        return;
    if (box)
        links_.boxes->Remove(box);
    box = make();
}

void OstrelGUI::OnPlayerSaveFailed()
{
    if (!links_.boxes)
        return;
    KeepOnTop(saveErrorBox_, [this] { return links_.boxes->MakeNotice("WindowSaveErrorHeader"); });
    if (saveErrorBox_)
        saveErrorBox_->ShowMessage("WindowSaveErrorMessage", [] {});
}

void OstrelGUI::ShowExit()
{
    if (!links_.boxes)
        return;
    // Darker behind than the windows' 0.5: the whole game waits on the answer.
    KeepOnTop(exitBox_, [this] { return links_.boxes->MakeQuestion("WindowExitHeader", 0.75f, "WindowExit"); });
    // The maker may return none, and then the exit question is not asked.
    if (!exitBox_)
        return;
    WindowHookBoard* board = links_.board;
    // Captures the board pointer by value instead of this, so the answer needs nothing from this
    // object; the board must outlive the box.
    exitBox_->ShowMessage("WindowExitMessage", [board] {
        if (board)
            board->SetCloseRequest(true);
    });
}
