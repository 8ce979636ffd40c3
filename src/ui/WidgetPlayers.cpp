/*
 * Lets the user choose, add and delete player profiles in a list laid over the window's map. The
 * button handlers check the selection and open a box; the work follows later in that box's
 * callback, which leads to SwitchPlayer, CreatePlayer or DeletePlayer. The list holds copies of
 * the store's names, so adding and deleting pass through RefreshList, which rebuilds it with the
 * selection, the greeting and the New button. If Init could not make the list, listBox_ stays
 * null: OK then just closes, deleting does nothing and the player limit ignores it.
 */
#include "ui/WidgetPlayers.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/UserPlayersManager.h"
#include "core/WidgetManager.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIListBox.h"
#include "toolkit/GUIManager.h"
#include "ui/PageDrawing.h"
#include "ui/WidgetDialogBox.h"
#include "ui/WidgetInputDialogBox.h"
#include "ui/WidgetMainMenu.h"
#include "ui/WindowLayout.h"

#include <algorithm>

namespace ostrel {

namespace {
constexpr int kLineHeight = 18;
constexpr uint32_t kTextColour = 0xDCDCDC;
constexpr uint32_t kSelectedColour = 0x5EC7FF;
constexpr uint32_t kHoverColour = 0x53A9D7;
}  // namespace

WidgetPlayers::WidgetPlayers(const WindowServices& services, const std::string& mapPath,
                             const PlayersSources& sources)
    : WidgetDialog(services, mapPath), sources_(sources)
{
}

WidgetPlayers::~WidgetPlayers()
{
    // The registry may keep the boxes beyond this window: none may call back.
    for (const std::shared_ptr<WidgetDialogBox>& box :
         {deleteQuestion_, deleteErrorBox_, newErrorBox_, changeQuestion_,
          std::shared_ptr<WidgetDialogBox>(nameBox_)})
        if (box)
            box->SetCallback(nullptr);
    if (listBox_)
        services_.toolkit.DeleteElement(ElementName(kListElement), GetLayer());
}

void WidgetPlayers::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);
    if (GUIButtonEx* ok = CreateButton("ButtonOk"))
        ok->Connect("Event_Element_LButtonDown", this, &WidgetPlayers::OnOk);
    if (GUIButtonEx* cancel = CreateButton("ButtonCancel"))
        cancel->Connect("Event_Element_LButtonDown", static_cast<WidgetDialog*>(this), &WidgetDialog::OnClose);
    newButton_ = CreateButton("ButtonNew");
    if (newButton_)
        newButton_->Connect("Event_Element_LButtonDown", this, &WidgetPlayers::OnNew);
    if (GUIButtonEx* remove = CreateButton("ButtonDelete"))
        remove->Connect("Event_Element_LButtonDown", this, &WidgetPlayers::OnDelete);

    LMapNode* node = GetMap().FindNode(kListElement);
    if (!node)
        return;
    GUIListBox* list = GUIListBox::Create(true, true, "WindowHeaderFont", L"", NodeRect(*node), kLineHeight);
    // On success the toolkit owns the list and the destructor has to ask the toolkit to delete it;
    // on failure it is still ours and is deleted below.
    if (services_.toolkit.AddElement(list, ElementName(kListElement), layer)) {
        listBox_ = list;
        listBox_->SetColors(kTextColour, kSelectedColour, kHoverColour);
        listBox_->SetScrolling(false);
        // The list does not scroll: a player below its last line could be
        // neither seen nor chosen, so no more are made than it shows.
        const int max = sources_.players.GetPlayersMax();
        const int lines = listBox_->GetVisibleLines();
        if (lines < max)
            DebugLog::Instance()->Warning("WidgetPlayers: the list shows " + std::to_string(lines) +
                                          " players, fewer than PlayersMax " + std::to_string(max) +
                                          "; no more players are made than it shows");
        // It fades in with the window.
        listBox_->SetTransparency(0);
    } else {
        delete list;
        DebugLog::Instance()->Warning("WidgetPlayers: " + name + " init failed!");
    }
    node->SetShow(false);
}

// The caller passes the member itself, so the new box is stored there and reused. headerKey and
// type count just on that first call; later calls get the existing box whatever they pass.
WidgetDialogBox& WidgetPlayers::Box(std::shared_ptr<WidgetDialogBox>& box, const std::string& headerKey, int type)
{
    if (!box) {
        box = std::make_shared<WidgetDialogBox>(services_, headerKey, type);
        box->Register();
    }
    return *box;
}

void WidgetPlayers::CloseWindow()
{
    SetActive(false);
    Close();
}

void WidgetPlayers::UpdateGreeting()
{
    if (auto menu = std::dynamic_pointer_cast<WidgetMainMenu>(services_.widgets.GetWidget("MainMenu")))
        menu->UpdateGreeting();
}

void WidgetPlayers::RefreshList()
{
    UserPlayersManager& players = sources_.players;
    if (listBox_) {
        listBox_->Clear();
        int selected = 0;
        const std::shared_ptr<UserPlayer> current = players.GetActivePlayer();
        for (const auto& [name, player] : players.GetPlayers()) {
            // The count is read before the line is added, so it is the index that line will get: a
            // current player who comes third finds two lines and is selected at 2. With no current
            // player the first line, 0, is selected.
            if (player == current)
                selected = listBox_->GetLineCount();
            listBox_->AddLine(name);
        }
        listBox_->SetSelected(selected);
        UpdateGreeting();
    }
    if (newButton_)
        newButton_->SetEnabled(static_cast<int>(players.GetPlayers().size()) < PlayersLimit());
}

int WidgetPlayers::PlayersLimit() const
{
    const int max = sources_.players.GetPlayersMax();
    // With PlayersMax 10 and a list of 8 lines the limit is 8. CreatePlayer and RefreshList both
    // ask here, so the check and the New button agree.
    return listBox_ ? std::min(max, listBox_->GetVisibleLines()) : max;
}

std::wstring WidgetPlayers::ShownName(const std::wstring& name)
{
    // A name as long as the saved game's file allows would fill the box.
    constexpr size_t kShownLength = 40;
    // 40 characters are kept whole; 41 become the first 39 and the ellipsis, 40 again. The result
    // is for display: the callbacks carry the full name, since a cut one would not match the
    // store.
    return name.size() <= kShownLength ? name : name.substr(0, kShownLength - 1) + L"\u2026";
}

void WidgetPlayers::Show()
{
    RefreshList();
    // The window itself stays hidden and the base Show is skipped; the flag makes CreatePlayer
    // activate the new player directly instead of switching.
    if (listBox_ && sources_.players.GetPlayers().empty()) {
        OnNew(nullptr, 0, 0, kFirstPlayerRequest);
        SetVisible(false);
        return;
    }
    WidgetBaseOstrel::Show();
}

void WidgetPlayers::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, 1);
    if (!IsFadeFinished()) {
        if (listBox_)
            listBox_->SetTransparency(AlphaByte());
    } else if (TakeEscape(engine_->Input)) {
        CloseWindow();
    }
}

void WidgetPlayers::OnOk(GUIElement*, int, int, int)
{
    if (!listBox_) {
        CloseWindow();
        return;
    }
    const std::shared_ptr<UserPlayer> current = sources_.players.GetActivePlayer();
    // A negative index means no line is chosen. That, no current player, or choosing the current
    // one leaves nothing to switch, and the window just closes.
    if (listBox_->GetSelected() >= 0 && current) {
        const std::wstring chosen = listBox_->GetSelectedText();
        if (chosen != current->GetName()) {
            Box(changeQuestion_, "WindowChangePlayerHeader", WidgetDialogBox::kQuestion)
                .ShowMessage("WindowChangePlayerMessage", ShownName(chosen), [this, chosen] { SwitchPlayer(chosen); });
            return;
        }
    }
    CloseWindow();
}

void WidgetPlayers::OnNew(GUIElement*, int, int, int flag)
{
    const bool first = flag == kFirstPlayerRequest;
    if (!nameBox_) {
        nameBox_ = std::make_shared<WidgetInputDialogBox>(services_, "WindowAddPlayerNameHeader");
        nameBox_->Register();
    }
    // The first player cannot be refused.
    nameBox_->SetNoLocked(first);
    nameBox_->ShowMessage(" ", L" ", [this, first] { CreatePlayer(first); });
}

const char* WidgetPlayers::RefusalMessage(UserPlayersManager::NameRefusal refusal)
{
    switch (refusal) {
    case UserPlayersManager::NameRefusal::Taken:
        return "WindowNewErrorTakenMessage";
    case UserPlayersManager::NameRefusal::TooLong:
        return "WindowNewErrorLongMessage";
    // Full lands here, and so does None when AddPlayer failed after the checks had passed.
    default:
        return "WindowNewErrorMessage";
    }
}

void WidgetPlayers::CreatePlayer(bool first)
{
    UserPlayersManager& players = sources_.players;
    const std::wstring name = UserPlayersManager::TrimName(nameBox_ ? nameBox_->GetName() : std::wstring());
    using Refusal = UserPlayersManager::NameRefusal;
    Refusal refusal = players.CheckNewName(name);
    // Tested only when the name itself passed, so a name refused as taken keeps that message even
    // when the list is full.
    if (refusal == Refusal::None && static_cast<int>(players.GetPlayers().size()) >= PlayersLimit())
        refusal = Refusal::Full;
    // AddPlayer runs only for an accepted name and can still fail, so added, not refusal, decides
    // what follows.
    const bool added = refusal == Refusal::None && players.AddPlayer(name);
    if (!added)
        Box(newErrorBox_, "WindowNewErrorHeader", WidgetDialogBox::kNotice)
            .ShowMessage(RefusalMessage(refusal), ShownName(name), [] {});
    else if (first)
        players.SetActivePlayer(name);
    // Comes after the first player is made active, so that the list selects them and the greeting
    // follows.
    RefreshList();
    if (!added)
        return;
    // The new player is written at once, lest a crash before the next save
    // lose them; a switch to them writes them anyway.
    if ((first || !listBox_) && sources_.host)
        sources_.host->SaveUsers();
    if (!listBox_)
        return;
    for (int line = 0; line < listBox_->GetLineCount(); ++line)
        if (listBox_->GetLine(line) == name)
            listBox_->SetSelected(line);
    // The first player is already active by now; the others go through SwitchPlayer, which also
    // saves and starts the game for them.
    if (!first)
        SwitchPlayer(name);
}

void WidgetPlayers::SwitchPlayer(const std::wstring& name)
{
    CloseWindow();
    services_.widgets.HideAll();
    // After every window has closed, so that a notice that the old player's
    // game could not be saved stays in sight.
    if (sources_.host)
        sources_.host->SaveUsers();
    // Must follow the save: SaveUsers stores the game state of the current player, and after this
    // line that is the new one.
    sources_.players.SetActivePlayer(name);
    UpdateGreeting();
    if (const std::shared_ptr<UserPlayer> player = sources_.players.GetActivePlayer()) {
        player->ApplyOptions();
        services_.sound.SetChannelVolume(player->GetMusicVolume(), "Menu");
    }
    // Last, so the game starts with the new player active and their options applied.
    if (sources_.host)
        sources_.host->StartGame();
}

void WidgetPlayers::OnDelete(GUIElement*, int, int, int)
{
    if (!listBox_ || listBox_->GetSelected() < 0)
        return;
    const std::wstring chosen = listBox_->GetSelectedText();
    const std::shared_ptr<UserPlayer> current = sources_.players.GetActivePlayer();
    if (current && chosen == current->GetName()) {
        Box(deleteErrorBox_, "WindowDeleteErrorHeader", WidgetDialogBox::kNotice)
            .ShowMessage("WindowDeleteErrorMessage", ShownName(chosen), [] {});
        return;
    }
    Box(deleteQuestion_, "WindowDeletePlayerHeader", WidgetDialogBox::kQuestion)
        .ShowMessage("WindowDeletePlayerMessage", ShownName(chosen), [this, chosen] { DeletePlayer(chosen); });
}

void WidgetPlayers::DeletePlayer(const std::wstring& name)
{
    // The list is rebuilt whether or not the player was removed; the save is made just for a real
    // removal.
    const bool removed = sources_.players.RemovePlayer(name);
    RefreshList();
    // Written at once, which also removes the player's saved game: a deleted
    // player must not come back after a crash.
    if (removed && sources_.host)
        sources_.host->SaveUsers();
}

}  // namespace ostrel
