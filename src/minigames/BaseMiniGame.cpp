/*
 * Carries a mini-game window from opening to its report to the quest. Init turns the frame map's
 * nodes into buttons and note lists, and Show resets the notes and puts the search bar away.
 * Complete only starts a timer; a later Update sees it run out, runs the room's list and closes
 * the window. The two named timers are shared by all games, so completeTimerOwner_ decides who may
 * act on the complete timer. Error and Complete show their notes through the same fading display,
 * with infoNodes_ choosing the list.
 */
#include "minigames/BaseMiniGame.h"

#include "core/BaseGUI.h"
#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/TextMap.h"
#include "core/TimerManager.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "minigames/GameMapLayer.h"
#include "minigames/MiniGameSettings.h"
#include "os/Random.h"
#include "os/WallClock.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"
#include "scene/QUItemManager.h"
#include "scene/RoomMapList.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "ui/DiaryButton.h"
#include "ui/HintButton.h"
#include "ui/OstrelInventory.h"
#include "ui/PickNode.h"
#include "ui/WidgetDialogBox.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kMenuImage = "images\\gui\\search-bar\\search-bar_0000_Menu.png";
constexpr const char* kMenuHoverImage = "images\\gui\\search-bar\\search-bar_0000_Menu-hover.png";
constexpr int kMenuTextFormat = 10;
constexpr uint32_t kMenuTextColour = 0xDCDCDC;
constexpr uint32_t kMenuHoverColour = 0xFFFFFF;

bool NameHas(const std::string& name, const char* word)
{
    return name.find(word) != std::string::npos;
}

std::string& FrameMapPath()
{
    // One path for all games, constructed on first use, so it does not depend on the order in
    // which static objects are initialised.
    static std::string path;
    return path;
}

}  // namespace

const BaseMiniGame* BaseMiniGame::completeTimerOwner_ = nullptr;

void BaseMiniGame::SetFrameMapPath(const std::string& path)
{
    FrameMapPath() = path;
}

const std::string& BaseMiniGame::GetFrameMapPath()
{
    return FrameMapPath();
}

BaseMiniGame::BaseMiniGame(const MiniGameServices& services, std::string mapFile)
    : ostrel::WidgetBaseOstrel(services.windows), game_(services), mapFile_(std::move(mapFile))
{
    for (const char* name : {kCompleteTimer, kInfoTimer})
        if (IND_Timer* timer = NamedTimer(name))
            timer->Stop();
}

BaseMiniGame::~BaseMiniGame()
{
    // The static pointer must not outlive this object: a later game allocated at the same address
    // would pass for the owner.
    if (completeTimerOwner_ == this)
        completeTimerOwner_ = nullptr;
    // The box is shared and may live longer than the game, while its callback captures this.
    if (skipBox_)
        skipBox_->SetCallback(nullptr);
    GUIManager* toolkit = game_.ui.toolkit;
    // The toolkit is asked first, because the raw pointer alone does not tell whether the element
    // is still registered. Only an element that is still this game's own is deleted.
    if (menuButton_ && toolkit && toolkit->FindElement(menuButtonName_, GetLayer()) == menuButton_)
        toolkit->DeleteElement(menuButtonName_, GetLayer());
    diaryButton_.reset();
    hintButton_.reset();
    completeNodes_.clear();
    errorNodes_.clear();
}

// Does nothing unless this game is the owner, so Update, Close and OnVisibilityChanged can each
// call it in any order, and repeatedly.
void BaseMiniGame::StopOwnCompleteTimer()
{
    if (completeTimerOwner_ != this)
        return;
    completeTimerOwner_ = nullptr;
    if (IND_Timer* timer = NamedTimer(kCompleteTimer))
        timer->Stop();
}

// Null without a timer service; callers test for that and go on without the timer.
IND_Timer* BaseMiniGame::NamedTimer(const char* name) const
{
    return game_.ui.timers ? &game_.ui.timers->GetTimer(name) : nullptr;
}

void BaseMiniGame::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetBase::Init(x, y, width, height, layer, name);
    LoadMap(GetFrameMapPath());
    // A game never darkens the room behind it.
    SetDimFactor(0.0);
    LMap& frame = GetMap();

    // The nodes "Notepad", "Amberdisc" and "Menu_Button" only mark positions: each is hidden once
    // a real button takes its place. A map without one of them leaves that button null, which the
    // other methods check for.
    if (LMapNode* node = frame.FindNode("Notepad")) {
        diaryButton_ = std::make_shared<DiaryButton>(game_.ui, this);
        diaryButton_->SetPosition(node->Sprite().GetPosX(), node->Sprite().GetPosY());
        diaryButton_->SetTooltipId("ButtonInstructions");
        node->SetShow(false);
    }
    if (LMapNode* node = frame.FindNode("Amberdisc")) {
        hintButton_ = std::make_shared<HintButton>(game_.ui, this);
        hintButton_->SetPosition(node->Sprite().GetPosX(), node->Sprite().GetPosY(), 0);
        hintButton_->SetActivationCallback([this] { OnSkipClick(); });
        hintButton_->SetDeactivationCallback([] {});
        hintButton_->SetTooltipId("ButtonSkip");
        hintButton_->SetInstantActivation(true);
        hintButton_->SetVisible(false);
        node->SetShow(false);
    }
    if (LMapNode* node = frame.FindNode("Menu_Button")) {
        MakeMenuButton(node->Sprite().GetPosX(), node->Sprite().GetPosY());
        node->SetShow(false);
    }

    IND_Entity2dManager* sprites = engine_->Entity2dManager;
    for (const auto& node : frame.GetLayer(0)) {
        // The frame draws its nodes itself, over the game.
        if (sprites)
            sprites->Delete(&node->Sprite());
        const std::string& nodeName = node->GetName();
        // Matched as a substring, so several nodes can belong to one note. The lists hold plain
        // pointers into the frame map, which must therefore stay loaded while they are used.
        if (NameHas(nodeName, "Complete")) {
            node->SetShow(false);
            completeNodes_.push_back(node.get());
        }
        if (NameHas(nodeName, "Error")) {
            node->SetShow(false);
            errorNodes_.push_back(node.get());
        }
    }
    infoNodes_ = &errorNodes_;
    completeTime_ = float(FrameSetting("MGCompleteTime"));
}

int BaseMiniGame::FrameSetting(const char* key) const
{
    const VarDatabase* settings = game_.ui.settings;
    // Without a settings database the rule's fallback is used, so the frame still gets a value.
    if (!settings)
        return FrameSettings().Rule(key).fallback;
    // Named for the frame, not the game: every game reads it alike.
    const CheckedSetting checked = CheckSetting(*settings, FrameSettings().reader, FrameSettings(), key);
    if (checked.warning.empty())
        return checked.value;
    if (game_.frameWarnings)
        game_.frameWarnings->Warning(checked.warning);
    else
        DebugLog::Instance()->Warning(checked.warning);
    return checked.value;
}

void BaseMiniGame::MakeMenuButton(float centreX, float centreY)
{
    GUIManager* toolkit = game_.ui.toolkit;
    menuImage_ = game_.ui.LoadPicture(kMenuImage);
    menuHoverImage_ = game_.ui.LoadPicture(kMenuHoverImage);
    std::wstring label = game_.ui.texts ? game_.ui.texts->GetText("ButtonMenu", 0).text : std::wstring();
    if (label.empty())
        label = L"Menu";
    // The button is as large as its picture, or 0 by 0 when the picture could not be loaded.
    const GUIRect rect{0, 0, menuImage_ ? menuImage_->GetWidth() : 0, menuImage_ ? menuImage_->GetHeight() : 0};
    GUIButtonEx* menu = GUIButtonEx::Create(true, true, "WindowHeaderFont", label, rect, kMenuTextFormat, true, 0);
    // The game's name is part of the key, which keeps the menu buttons of differently named games
    // apart in the toolkit.
    menuButtonName_ = GetName() + "MenuButton";
    // A refused button is still ours to delete. menuButton_ then stays null and the frame works
    // without a menu button.
    if (!toolkit || !toolkit->AddElement(menu, menuButtonName_, GetLayer())) {
        delete menu;
        return;
    }
    menuButton_ = menu;
    menuButton_->SetFontColor(kMenuTextColour);
    menuButton_->SetHoverColor(kMenuHoverColour);
    // The button is handed plain pointers; the shared pointers in menuImage_ and menuHoverImage_
    // keep the pictures alive for it.
    menuButton_->SetNormalTexture(menuImage_.get());
    menuButton_->SetHoverTexture(menuHoverImage_.get());
    menuButton_->SetVisible(false);
    // The search bar's own handlers: the button opens the main menu as the
    // bar's does, with the same sounds.
    if (auto* bar = dynamic_cast<OstrelInventory*>(game_.searchBar)) {
        menuButton_->Connect("Event_Element_LButtonDown", bar, &OstrelInventory::OnMenuClick);
        menuButton_->Connect("Event_Element_MouseMove", bar, &OstrelInventory::OnMenuMouseMove);
    }
    menuButton_->SetCenter(int(centreX), int(centreY));
}

void BaseMiniGame::Show()
{
    ostrel::WidgetBaseOstrel::Show();
    if (menuButton_)
        menuButton_->SetVisible(true);
    if (diaryButton_) {
        diaryButton_->AttachEffects();
        diaryButton_->SetVisible(true);
    }
    if (hintButton_) {
        hintButton_->AttachEffects();
        hintButton_->SetVisible(true);
        // Skipping becomes possible once the disc has recharged.
        hintButton_->StartRecharge();
    }
    WidgetBase* bar = game_.searchBar;
    // Remembered so that Close brings the bar back only if this game put it away.
    searchBarWasShown_ = bar && bar->IsActive();
    if (searchBarWasShown_) {
        bar->SetActive(false);
        bar->Close();
    }
    ShowNodes(errorNodes_, false);
    ShowNodes(completeNodes_, false);
    // A previous completion left this pointing at the completion notes; Error needs the error
    // notes again.
    infoNodes_ = &errorNodes_;
    // The timer is shared, so one still running would make UpdateInfo show notes in the newly
    // opened game.
    if (IND_Timer* info = NamedTimer(kInfoTimer))
        info->Stop();
}

void BaseMiniGame::Close()
{
    ostrel::WidgetBaseOstrel::Close();
    if (diaryButton_)
        diaryButton_->SetVisible(false);
    if (hintButton_)
        hintButton_->SetVisible(false);
    if (menuButton_)
        menuButton_->SetVisible(false);
    // A solved game closed from outside before its complete time must not
    // leave the timer running for the next game opened.
    StopOwnCompleteTimer();
    if (searchBarWasShown_ && game_.searchBar) {
        // Cleared first, so a second Close does not show the bar again.
        searchBarWasShown_ = false;
        game_.searchBar->SetActive(true);
        game_.searchBar->SetVisible(true);
        game_.searchBar->Show();
    }
}

void BaseMiniGame::OnVisibilityChanged(bool visible)
{
    if (visible)
        return;
    StopOwnCompleteTimer();
    // The reset waits until the window is invisible, so the pieces stay in place while it fades
    // out.
    Reset();
}

void BaseMiniGame::Update(int mouseX, int mouseY, int flag)
{
    ostrel::WidgetBaseOstrel::Update(mouseX, mouseY, 1);
    // The toolkit is given window coordinates, converted here from the position passed in.
    if (GUIManager* toolkit = game_.ui.toolkit)
        toolkit->UpdateAll(GetLayer(), engine_->Input, ToWindowX(mouseX), ToWindowY(mouseY));
    // During a fade the buttons only follow its transparency. The completion check and the notes
    // wait until it has ended.
    if (!IsFadeFinished()) {
        const int transparency = AlphaByte();
        if (diaryButton_)
            diaryButton_->SetTransparency(transparency);
        if (hintButton_)
            hintButton_->SetTransparency(transparency);
        if (menuButton_)
            menuButton_->SetTransparency(transparency);
        return;
    }
    if (diaryButton_)
        diaryButton_->Update();
    if (hintButton_)
        hintButton_->Update();
    const IND_Timer* completeTimer = NamedTimer(kCompleteTimer);
    // Ticks are milliseconds: with a complete time of 3000 the game closes on the first frame
    // after three seconds.
    if (completeTimerOwner_ == this && completeTimer && float(completeTimer->GetTicks()) > completeTime_) {
        // Stopped first: the list may open a game that completes at once.
        StopOwnCompleteTimer();
        RunRoomList("Complete");
        SetActive(false);
        // Close finds this game no longer the owner, so it leaves alone a complete timer started
        // by a game the list has just opened.
        Close();
    }
    UpdateInfo();
}

void BaseMiniGame::Render()
{
    // Later draws cover earlier ones: the game's layer, then the frame's shown nodes, the toolkit
    // elements, the diary pen and the hint pictures.
    ostrel::WidgetBaseOstrel::Render();
    IND_Render* render = engine_->Render;
    if (render)
        for (const auto& node : GetMap().GetLayer(0))
            if (node->IsShown())
                render->DrawEntity(node->Sprite());
    if (GUIManager* toolkit = game_.ui.toolkit)
        toolkit->RenderAll(GetLayer());
    if (diaryButton_)
        diaryButton_->RenderPen();
    if (hintButton_)
        hintButton_->RenderPictures();
}

void BaseMiniGame::RunRoomList(const std::string& suffix)
{
    // A game named "Marsh" runs "MarshComplete" or "MarshError"; without a quest or rooms nothing
    // runs.
    if (game_.ui.quest && game_.ui.rooms)
        game_.ui.quest->RunRoomTasks(GetName() + suffix, false);
}

void BaseMiniGame::Complete()
{
    PlaySound("minigame_complete", true);
    if (IND_Timer* timer = NamedTimer(kCompleteTimer)) {
        timer->Start();
        completeTimerOwner_ = this;
    }
    // Hidden before the switch, because UpdateInfo only handles the list infoNodes_ points to and
    // would leave error notes on screen.
    ShowNodes(errorNodes_, false);
    infoNodes_ = &completeNodes_;
    StartInfo();
}

void BaseMiniGame::Error()
{
    RunRoomList("Error");
    StartInfo();
    OnError();
}

void BaseMiniGame::StartInfo()
{
    if (IND_Timer* info = NamedTimer(kInfoTimer))
        info->Start();
    // Each display starts fully transparent and reads its settings afresh, so changed values apply
    // from the next note on.
    infoAlpha_ = 0.0;
    infoShow_ = FrameSetting("MGInfoShow");
    infoFade_ = FrameSetting("MGInfoShowFade");
    infoFadeSpeed_ = FrameSetting("MGInfoShowFadeSpeed");
}

void BaseMiniGame::UpdateInfo()
{
    IND_Timer* info = NamedTimer(kInfoTimer);
    if (!info || !info->IsStarted())
        return;
    // Whole seconds drive the phases. With show 5, fade 1 and speed 255, alpha rises until 2.0 s
    // (full after one second), holds until 4.0 s, then falls to 0 at 5.0 s, when the notes are
    // hidden.
    const int seconds = int(info->GetTicks() / 1000);
    if (seconds >= infoShow_) {
        info->Stop();
        ShowNodes(*infoNodes_, false);
        return;
    }
    const double dt = game_.ui.FrameSeconds();
    // Between the two fades both steps apply and nearly cancel out.
    if (seconds < infoShow_ - infoFade_)
        infoAlpha_ += infoFadeSpeed_ * dt;
    // Capped between the two steps: at 255 with a step of 4.25, the sum is cut back to 255 and
    // drops to 250.75, where it then holds every frame.
    infoAlpha_ = std::min(infoAlpha_, 255.0);
    if (seconds > infoFade_)
        infoAlpha_ -= infoFadeSpeed_ * dt;
    infoAlpha_ = std::max(infoAlpha_, 0.0);
    ShowNodes(*infoNodes_, true);
    for (LMapNode* node : *infoNodes_)
        node->Sprite().SetTransparency(int(infoAlpha_));
}

void BaseMiniGame::ShowNodes(const std::vector<LMapNode*>& nodes, bool show)
{
    // Nodes already in the wanted state are left alone, so UpdateInfo can call this every frame.
    for (LMapNode* node : nodes)
        if (node->IsShown() != show)
            node->SetShow(show);
}

LMapNode* BaseMiniGame::PickNode(const LMap& map, int x, int y) const
{
    BaseGUI* gui = game_.ui.gui;
    IND_Entity2dManager* sprites = engine_->Entity2dManager;
    if (!gui || !sprites)
        return nullptr;
    return ostrel::PickNode(map, x, y, gui->GetPlayCursor(), *sprites);
}

void BaseMiniGame::OnSkipClick()
{
    if (completed_) {
        // Nothing left to skip: the disc goes back to rest at once.
        if (hintButton_)
            hintButton_->OnClick(nullptr, 0, 0, 1);
        return;
    }
    // Made on the first skip click and reused for later ones.
    if (!skipBox_) {
        skipBox_ = std::make_shared<ostrel::WidgetDialogBox>(Services(), "WindowSkipHeader",
                                                             ostrel::WidgetDialogBox::kQuestion);
        skipBox_->Register();
    }
    skipBox_->ShowMessage("WindowSkipMessage", L"", [this] { OnSkipAccepted(); });
}

void BaseMiniGame::OnSkipAccepted()
{
    // The buttons stay live for the complete time: a second completion would
    // run the "Complete" list twice.
    if (completed_)
        return;
    // Set before the virtual Complete, so a game that reveals its solution there already counts as
    // completed and a second acceptance returns above.
    completed_ = true;
    Complete();
    if (hintButton_)
        hintButton_->OnClick(nullptr, 0, 0, 1);
}

bool BaseMiniGame::UpdateFrame(int mouseX, int mouseY, int flag, const LMap& gameMap)
{
    // The qualified call bypasses virtual dispatch; a plain Update would enter the derived game's
    // Update, which calls this method, and recurse without end.
    BaseMiniGame::Update(mouseX, mouseY, flag);
    // Tested after the update, since that may have closed the window.
    if (!IsVisible())
        return false;
    if (!IsFadeFinished()) {
        PassFadeToNodes(gameMap, AlphaByte());
        return false;
    }
    // False also on the frame where the complete time ran out, as Update has just deactivated the
    // game.
    return IsActive();
}

LogicalMouse BaseMiniGame::Mouse(int mouseX, int mouseY) const
{
    return LogicalMouse::Read(*this, engine_->Input, mouseX, mouseY);
}

void BaseMiniGame::PlaySound(const std::string& name, bool fromStart) const
{
    game_.ui.PlaySound(name, fromStart);
}

float BaseMiniGame::FrameSeconds() const
{
    return float(game_.ui.FrameSeconds());
}

void BaseMiniGame::SeedRandomStart()
{
    // The seed changes once a second, so two games opened within the same second start from the
    // same random sequence.
    os::SeedRandom(unsigned(os::UnixSecondsNow()));
}
