/*
 * Shows the current player's diary one page at a time. The player object holds the list of
 * collected pages and the current one, while the window keeps just the map of the page it draws,
 * looked up by id. Show and TurnPage both choose that map and then call UpdatePage, which brings
 * the buttons and the counter in line; Render draws the map with the window's alpha.
 */
#include "ui/WidgetNotepad.h"

#include "core/CIndieLib.h"
#include "core/UserPlayersManager.h"
#include "engine/IND_Entity2dManager.h"
#include "scene/LMap.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/NotepadCounter.h"
#include "ui/PageDrawing.h"

#include <algorithm>

namespace ostrel {

namespace {
// Diary pages keep what the notepad shows on this layer.
constexpr int kPageLayer = 1;
}  // namespace

WidgetNotepad::WidgetNotepad(const WindowServices& services, const std::string& mapPath,
                             const NotepadSources& sources)
    : WidgetDialog(services, mapPath), sources_(sources)
{
}

void WidgetNotepad::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);
    // The page sound replaces the click sound of the page buttons.
    nextButton_ = CreateButton("NotepadButtonNext");
    ConnectWithoutClickSound(nextButton_, this, &WidgetNotepad::OnNextPage);
    prevButton_ = CreateButton("NotepadButtonPrev");
    ConnectWithoutClickSound(prevButton_, this, &WidgetNotepad::OnPrevPage);
    if (GUIButtonEx* close = CreateButton("NotepadButtonClose"))
        close->Connect("Event_Element_LButtonDown", this, &WidgetNotepad::OnCloseNotepad);
    pageTitle_ = GetMap().FindNode("PageTitle");
    SetCloseOnClickOutside(true);
}

// Gives null for an id without a map; callers then keep the page they already have.
std::shared_ptr<LMap> WidgetNotepad::DiaryPage(const std::string& id) const
{
    const auto found = sources_.diaryPages.find(id);
    return found != sources_.diaryPages.end() ? found->second : nullptr;
}

void WidgetNotepad::Show()
{
    WidgetBaseOstrel::Show();
    if (const UserPlayer* player = sources_.players.GetCurrentPlayer())
        if (std::shared_ptr<LMap> page = DiaryPage(player->GetCurrentDiaryPage()))
            pageMap_ = std::move(page);
    UpdatePage();
}

// The target starts as the current page and changes only if the step lands inside the list, so an
// unknown page or either end leaves it alone. With three pages and index 2, a step of +1 gives 3,
// which is not below 3: nothing is selected and no sound plays.
void WidgetNotepad::TurnPage(int step)
{
    UserPlayer* player = sources_.players.GetCurrentPlayer();
    if (!player)
        return;
    const std::vector<std::string>& pages = player->GetDiaryPages();
    // A copy, so that it still names the old page whatever SelectDiaryPage does to the player.
    const std::string current = player->GetCurrentDiaryPage();
    std::string target = current;
    const auto at = std::find(pages.begin(), pages.end(), current);
    if (at != pages.end()) {
        const auto index = at - pages.begin();
        if (index + step >= 0 && index + step < static_cast<std::ptrdiff_t>(pages.size()))
            target = pages[index + step];
    }
    if (target != current) {
        player->SelectDiaryPage(target);
        if (std::shared_ptr<LMap> page = DiaryPage(target))
            pageMap_ = std::move(page);
        PlaySound("diary_flip_page");
    }
    UpdatePage();
}

void WidgetNotepad::OnNextPage(GUIElement*, int, int, int)
{
    TurnPage(+1);
}

void WidgetNotepad::OnPrevPage(GUIElement*, int, int, int)
{
    TurnPage(-1);
}

void WidgetNotepad::UpdatePage()
{
    const UserPlayer* player = sources_.players.GetCurrentPlayer();
    // Without a player the buttons and the counter stay as they were.
    if (!player)
        return;
    const int count = static_cast<int>(player->GetDiaryPages().size());
    const NotepadCounter shown = MakeNotepadCounter(player->GetDiaryPageIndex(), count, Localized("NotepadPageTitle"));
    if (nextButton_)
        nextButton_->SetVisible(shown.nextShown);
    if (prevButton_)
        prevButton_->SetVisible(shown.prevShown);
    if (pageTitle_) {
        pageTitle_->SetShow(shown.counterShown);
        if (shown.counterShown)
            pageTitle_->SetText(shown.counter);
    }
}

void WidgetNotepad::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, flag);
    if (TakeEscape(engine_->Input))
        OnCloseNotepad(nullptr, 0, 0, 0);
}

void WidgetNotepad::OnCloseNotepad(GUIElement*, int, int, int)
{
    // The effect is optional, so it is tested before the window closes.
    if (sources_.diaryButton)
        sources_.diaryButton->StopDiaryButtonEffect();
    SetActive(false);
    Close();
}

void WidgetNotepad::Render()
{
    // The window goes first so that the page lies on top of it. Until a page map has been found,
    // the window is drawn alone.
    WidgetDialog::Render();
    if (pageMap_)
        DrawPageLayer(*engine_->Entity2dManager, *pageMap_, kPageLayer, AlphaByte(), false);
}

}  // namespace ostrel
