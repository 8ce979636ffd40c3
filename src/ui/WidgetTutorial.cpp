/*
 * Leads the user through tutorial pages drawn over the running game, with arrows bobbing at the
 * things a page points out. LoadPages fills the page book, and Show or the buttons pick a page;
 * RefreshPage then sets the buttons, matches page nodes with the room's and makes the arrows.
 * Update swings the arrows and looks for a page node under the cursor, leaving the answer in
 * takesMouse_ for HitTest. Init has to run before a page is shown, as the arrows are clones of a
 * node it looks up.
 */
#include "ui/WidgetTutorial.h"

#include "core/CIndieLib.h"
#include "core/MathConstants.h"
#include "core/UserPlayersManager.h"
#include "core/VarDatabase.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Input.h"
#include "engine/IND_Render.h"
#include "engine/IND_Surface.h"
#include "scene/LMap.h"
#include "toolkit/GUIButtonEx.h"
#include "ui/PageDrawing.h"
#include "ui/PickNode.h"
#include "ui/WidgetDialogBox.h"

#include <cmath>

namespace ostrel {

namespace {

// Tutorial pages keep their content on layer 0.
constexpr int kPageLayer = 0;
// The arrows bob 10 pixels up and down two and a half times a second.
constexpr float kBobPixels = 10.0f;
constexpr float kBobRadiansPerSecond = kPi * 5.0f;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

WidgetTutorial::WidgetTutorial(const WindowServices& services, const std::string& mapPath,
                               const TutorialSources& sources)
    : WidgetDialog(services, mapPath), sources_(sources)
{
    SetDimFactor(0.0);
}

WidgetTutorial::~WidgetTutorial()
{
    // The registry may keep the box beyond this window: it must not call back.
    if (skipBox_)
        skipBox_->SetCallback(nullptr);
    arrows_.clear();
}

void WidgetTutorial::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);
    nextButton_ = CreateButton("ButtonNext");
    ConnectWithoutClickSound(nextButton_, this, &WidgetTutorial::OnNextPage);
    prevButton_ = CreateButton("ButtonPrev");
    ConnectWithoutClickSound(prevButton_, this, &WidgetTutorial::OnPrevPage);
    if (GUIButtonEx* close = CreateButton("ButtonCloseTutorial"))
        close->Connect("Event_Element_LButtonDown", this, &WidgetTutorial::OnCloseTutorial);
    startButton_ = CreateButton("ButtonStartTutorial");
    if (startButton_)
        startButton_->Connect("Event_Element_LButtonDown", this, &WidgetTutorial::OnStartTutorial);
    // A hidden template: AddArrow shows clones of it. Without it the pages still work, but no
    // arrows appear.
    arrowNode_ = GetMap().FindNode("Arrow");
    if (arrowNode_) {
        arrowNode_->SetShow(false);
        arrowNode_->MoveToLayer(layer);
    }
}

bool WidgetTutorial::LoadPages(const std::string& path)
{
    std::vector<PageListEntry> entries;
    if (!ReadPageList(path, "TutorialPages", entries))
        return false;
    for (const PageListEntry& entry : entries)
        AddPage(entry.id, entry.mapFile);
    pages_.GoFirst();
    return true;
}

void WidgetTutorial::AddPage(const std::string& id, const std::string& mapFile)
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (const LMapNode* frame = GetMap().FindNode("MainFrameWindow")) {
        const IND_Surface* surface = frame->GetSurface();
        const int halfWidth = surface ? surface->GetWidth() / 2 : 0;
        const int halfHeight = surface ? surface->GetHeight() / 2 : 0;
        // The sprite's position is taken as its centre, so half the size comes off to reach the
        // top-left corner: a frame of 800 by 600 at (512, 384) gives (112, 84), and a page node at
        // (100, 50) goes to (212, 134).
        offsetX = frame->Sprite().GetPosX() - float(halfWidth);
        offsetY = frame->Sprite().GetPosY() - float(halfHeight);
    }
    auto page = std::make_shared<LMap>(services_.scene);
    if (!page->Load(mapFile))
        return;
    DetachPageLayer(services_.scene.engine.Entity2dManager, *page, kPageLayer);
    for (const std::unique_ptr<LMapNode>& node : page->GetLayer(kPageLayer)) {
        const std::string& name = node->GetName();
        // Both parts must be in the name: a plain TutorialTarget node is still shifted with the
        // frame.
        if (Contains(name, "TutorialTarget") && Contains(name, "Void"))
            continue;
        node->SetPosition(node->Sprite().GetPosX() + offsetX, node->Sprite().GetPosY() + offsetY, -1);
    }
    pages_.Add(id, std::move(page));
}

void WidgetTutorial::Show()
{
    if (const UserPlayer* player = sources_.players.GetCurrentPlayer(); player && !player->IsTutorialEnabled()) {
        SetActive(false);
        Close();
        SetVisible(false);
        return;
    }
    WidgetBaseOstrel::Show();
    // RefreshPage returns early when there is no current page, so arrows left from the last
    // showing are cleared here first.
    RemoveArrows();
    const std::string pageId = services_.settings.GetText("TutorialPageId", "");
    // An empty setting leaves the book at the page it was on.
    if (!pageId.empty())
        pages_.GoTo(pageId);
    SetModal(services_.settings.GetVal("TutorialWindowModal", 0) > 0);
    RefreshPage();
}

void WidgetTutorial::RemoveArrows()
{
    for (std::shared_ptr<MGPuzzleItem>& arrow : arrows_) {
        LMapNode* node = arrow->node;
        // The item refers to the node, so it is released before the map removes the node; the
        // pointer is copied out beforehand because arrow is null after the reset.
        arrow.reset();
        GetMap().RemoveNode(node);
    }
    arrows_.clear();
}

void WidgetTutorial::AddArrow(float x, float y)
{
    if (!arrowNode_)
        return;
    LMapNode* copy = CloneNode(*arrowNode_, GetMap());
    if (!copy)
        return;
    copy->SetShow(true);
    // The tip, at the bottom centre, touches the target.
    copy->Sprite().SetHotSpot(0.5f, 1.0f);
    copy->SetPosition(x, y, -1);
    auto arrow = std::make_shared<MGPuzzleItem>(services_, copy, &GetMap());
    arrow->Init();
    arrows_.push_back(std::move(arrow));
}

void WidgetTutorial::RefreshPage()
{
    if (nextButton_)
        nextButton_->SetEnabled(!pages_.IsLast());
    if (prevButton_)
        prevButton_->SetEnabled(!pages_.IsFirst());
    if (startButton_)
        startButton_->SetVisible(pages_.HasCurrent() && pages_.IsFirst());
    const LMap* page = pages_.Current();
    if (!page)
        return;
    RemoveArrows();
    const LMap* room = sources_.game ? sources_.game->GetRoomMap() : nullptr;
    // AddArrow puts its clones into the window's map, not into the page, so this walk over the
    // page's layer is not disturbed.
    for (const std::unique_ptr<LMapNode>& node : page->GetLayer(kPageLayer)) {
        const LMapNode* roomNode = room && !node->GetName().empty() ? room->FindNode(node->GetName()) : nullptr;
        if (roomNode) {
            // A target that is also in the room points there, once.
            const float x = roomNode->Sprite().GetPosX();
            const float y = roomNode->Sprite().GetPosY();
            AddArrow(x, y);
            // The page node moves too, so that Render draws it there and PickNode in Update finds
            // it over the room's node.
            node->SetPosition(x, y, -1);
        } else if (Contains(node->GetName(), "TutorialTarget")) {
            AddArrow(node->Sprite().GetPosX(), node->Sprite().GetPosY());
        }
    }
}

void WidgetTutorial::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, 1);
    const int mx = ToWindowX(mouseX);
    const int my = ToWindowY(mouseY);
    // Decided anew on each update: the window takes the mouse unless a page node is found under
    // the cursor, so during the fade it does.
    takesMouse_ = true;
    IND_Input* input = engine_->Input;
    if (IsFadeFinished()) {
        const IND_Render* render = engine_->Render;
        const float seconds = render ? float(render->GetFrameTime() / 1000.0) : 0.0f;
        bobPhase_ += kBobRadiansPerSecond * seconds;
        // Keeps the phase small without a jump, as the sine repeats after a full turn: 6.4 becomes
        // about 0.12. A frame of 16 ms adds about 0.25.
        if (bobPhase_ > kTwoPi)
            bobPhase_ -= kTwoPi;
        const float offset = std::sin(bobPhase_) * kBobPixels;
        for (const std::shared_ptr<MGPuzzleItem>& arrow : arrows_) {
            // Set from the home position, not the current one, so the offsets do not add up.
            arrow->SetPosition(arrow->homeX, arrow->homeY + offset, 0.0f, -1);
            // They glow in the lower half of the swing.
            arrow->lit = offset > 0.0f;
            arrow->Update();
        }
        const LMap* page = pages_.Current();
        const IND_Entity2d* cursor = sources_.game ? sources_.game->GetPlayCursor() : nullptr;
        if (page && cursor)
            if (const LMapNode* node = PickNode(*page, mx, my, *cursor, *engine_->Entity2dManager)) {
                // Clicking a node named Door starts DoorTutorialCounter. The press is not cleared
                // below in this case, so the room can still read it.
                if (input && input->OnMouseButtonPress(IND_MBUTTON_LEFT) && sources_.game)
                    sources_.game->StartCounter(node->GetName() + "TutorialCounter");
                // The room under the node gets the mouse.
                takesMouse_ = false;
            }
    }
    // While the skip question is open, Escape is its own.
    if (!(skipBox_ && skipBox_->IsActive()) && TakeEscape(input))
        OnCloseTutorial(nullptr, 0, 0, 0);
    if (takesMouse_ && input)
        input->ClearMouseButtonPress(IND_MBUTTON_LEFT);
}

bool WidgetTutorial::HitTest(int x, int y) const
{
    return takesMouse_ && WidgetDialog::HitTest(x, y);
}

void WidgetTutorial::Render()
{
    WidgetDialog::Render();
    // Drawn after the window so that the page lies on top, with the same alpha so that both fade
    // together.
    if (const LMap* page = pages_.Current())
        DrawPageLayer(*engine_->Entity2dManager, *page, kPageLayer, AlphaByte(), true);
}

void WidgetTutorial::OnNextPage(GUIElement*, int, int, int)
{
    if (pages_.GoNext())
        RefreshPage();
}

void WidgetTutorial::OnPrevPage(GUIElement*, int, int, int)
{
    if (pages_.GoPrev())
        RefreshPage();
}

void WidgetTutorial::OnStartTutorial(GUIElement* element, int x, int y, int flag)
{
    // Start shows on the first page, so this leads to the second, where RefreshPage hides the
    // button.
    OnNextPage(element, x, y, flag);
}

void WidgetTutorial::OnCloseTutorial(GUIElement*, int, int, int)
{
    if (!skipBox_) {
        skipBox_ = std::make_shared<WidgetDialogBox>(services_, "WindowTutorialSkipHeader", WidgetDialogBox::kQuestion);
        skipBox_->Register();
    }
    // The callback uses this window later, which is why the destructor clears it.
    skipBox_->ShowMessage("WindowTutorialSkipMessage", L"", [this] {
        SetActive(false);
        Close();
    });
}

}  // namespace ostrel
