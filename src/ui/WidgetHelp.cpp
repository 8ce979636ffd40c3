/*
 * Shows a help window whose pages are separate maps, turned with next and previous buttons. Init
 * makes the buttons, LoadPages reads the page list and adds each map that loads, and Render draws
 * the current page over the dialog. Each page turn ends in RefreshButtons, so the buttons match
 * the page shown.
 */
#include "ui/WidgetHelp.h"

#include "core/CIndieLib.h"
#include "engine/IND_Entity2dManager.h"
#include "scene/LMap.h"
#include "ui/PageDrawing.h"

namespace ostrel {

namespace {
// Help pages keep what they show on this layer.
constexpr int kPageLayer = 1;
}  // namespace

WidgetHelp::WidgetHelp(const WindowServices& services, const std::string& mapPath) : WidgetDialog(services, mapPath)
{
}

void WidgetHelp::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);
    nextButton_ = CreateButton("ButtonNext");
    ConnectWithoutClickSound(nextButton_, this, &WidgetHelp::OnNextPage);
    prevButton_ = CreateButton("ButtonPrev");
    ConnectWithoutClickSound(prevButton_, this, &WidgetHelp::OnPrevPage);
    if (GUIButtonEx* close = CreateButton("ButtonClose"))
        close->Connect("Event_Element_LButtonDown", static_cast<WidgetDialog*>(this), &WidgetDialog::OnClose);
}

bool WidgetHelp::LoadPages(const std::string& path)
{
    std::vector<PageListEntry> entries;
    if (!ReadPageList(path, "HelpPages", entries))
        return false;
    for (const PageListEntry& entry : entries)
        AddPage(entry.id, entry.mapFile);
    // Done after all pages are added, so the button states take the full list into account.
    pages_.GoFirst();
    RefreshButtons();
    return true;
}

void WidgetHelp::AddPage(const std::string& id, const std::string& mapFile)
{
    auto page = std::make_shared<LMap>(services_.scene);
    // A page whose map fails to load is left out, and LoadPages still returns true with the
    // others.
    if (!page->Load(mapFile))
        return;
    DetachPageLayer(services_.scene.engine.Entity2dManager, *page, kPageLayer);
    pages_.Add(id, std::move(page));
}

void WidgetHelp::Show()
{
    // The current page is not reset, so a reopened window shows the page last viewed.
    WidgetBaseOstrel::Show();
    RefreshButtons();
}

void WidgetHelp::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, flag);
    if (IsFadeFinished() && TakeEscape(engine_->Input)) {
        SetActive(false);
        Close();
    }
}

void WidgetHelp::Render()
{
    WidgetDialog::Render();
    // Drawn after the dialog and with the window's alpha, so the page lies on top and fades with
    // it. Without a current page only the dialog appears.
    if (const LMap* page = pages_.Current())
        DrawPageLayer(*engine_->Entity2dManager, *page, kPageLayer, AlphaByte(), false);
}

void WidgetHelp::OnNextPage(GUIElement*, int, int, int)
{
    pages_.GoNext();
    RefreshButtons();
}

void WidgetHelp::OnPrevPage(GUIElement*, int, int, int)
{
    pages_.GoPrev();
    RefreshButtons();
}

void WidgetHelp::RefreshButtons()
{
    // Paging does not wrap round: Next is disabled on the last page and Prev on the first. Either
    // button is null when the window's map has no node for it.
    if (nextButton_)
        nextButton_->SetEnabled(!pages_.IsLast());
    if (prevButton_)
        prevButton_->SetEnabled(!pages_.IsFirst());
}

}  // namespace ostrel
