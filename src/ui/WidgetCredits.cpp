/*
 * Scrolls a list of credit lines through a band of the window and restarts it when all have gone.
 * Init wraps the matching map nodes as pieces and reads the band and the speed from the settings.
 * Update waits for the window's fade to end, then picks either the fixed speed or the mouse's
 * movement and lets ScrollStep move and fade each line. ResetCredits puts the lines back at their
 * home positions.
 */
#include "ui/WidgetCredits.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "engine/IND_Input.h"
#include "engine/IND_Render.h"
#include "scene/LMap.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"
#include "ui/WindowLayout.h"

namespace ostrel {

namespace {
constexpr int kTextFormat = 18;
constexpr uint32_t kMessageColour = 0xFFFFFF;
}  // namespace

WidgetCredits::WidgetCredits(const WindowServices& services, const std::string& mapPath)
    : WidgetDialog(services, mapPath)
{
}

WidgetCredits::~WidgetCredits()
{
    // The lines' overlays leave the engine before the map's nodes do.
    lines_.clear();
    // Set only when the toolkit accepted the label; a refused one was already deleted in Init.
    if (message_)
        services_.toolkit.DeleteElement(ElementName(kMessageElement), GetLayer());
}

void WidgetCredits::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);
    if (GUIButtonEx* ok = CreateButton("ButtonOk"))
        ok->Connect("Event_Element_LButtonDown", static_cast<WidgetDialog*>(this), &WidgetDialog::OnClose);

    if (LMapNode* node = GetMap().FindNode("TextMessage")) {
        std::wstring text = Localized(name + kMessageElement);
        if (text.empty())
            text = L"None";
        GUIText* message = GUIText::Create(true, true, "WindowTextFont", text, NodeRect(*node), kTextFormat);
        if (services_.toolkit.AddElement(message, ElementName(kMessageElement), layer)) {
            message_ = message;
            message_->SetFontColor(kMessageColour);
            message_->SetVisible(true);
            // It fades in with the window.
            message_->SetTransparency(0);
        } else {
            delete message;
            DebugLog::Instance()->Warning("WidgetCredits: " + name + " init failed!");
        }
        node->SetShow(false);
    }

    for (const std::unique_ptr<LMapNode>& node : GetMap().GetLayer(0))
        if (node->GetName().find("1CR") != std::string::npos) {
            // The piece is given a plain pointer to a node the map owns, so the map must keep its
            // nodes for as long as lines_ holds the piece.
            auto line = std::make_shared<MGPuzzleItem>(services_, node.get(), &GetMap());
            line->Init();
            lines_.push_back(std::move(line));
        }

    const VarDatabase& settings = services_.settings;
    band_.topEdge = float(settings.GetVal("CreditsTopEdge", 100));
    scrollSpeed_ = float(settings.GetVal("CreditsScrollSpeed", 100));
    currentSpeed_ = scrollSpeed_;
    band_.bottomEdge = float(settings.GetVal("CreditsBottomEdge", 300));
    band_.fadeDistance = float(settings.GetVal("CreditsFadeSpeed", 30));
    ResetCredits();
}

void WidgetCredits::Show()
{
    WidgetBaseOstrel::Show();
    ResetCredits();
}

void WidgetCredits::ResetCredits()
{
    for (const std::shared_ptr<MGPuzzleItem>& line : lines_) {
        line->SetPosition(line->homeX, line->homeY, 0.0f, -1);
        // The base fade writes its alpha to these nodes too, so they stay hidden until ScrollStep
        // gives them the band's transparency.
        line->SetShow(false);
    }
}

void WidgetCredits::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, 1);
    const int my = ToWindowY(mouseY);
    if (IsFadeFinished()) {
        const IND_Input* input = engine_->Input;
        dragging_ = input && input->IsMouseButtonPressed(IND_MBUTTON_LEFT);
        // A mouse moving up from 300 to 290 gives 10, and the lines rise by those 10 pixels;
        // moving down gives a negative value and lowers them.
        currentSpeed_ = dragging_ ? float(lastMouseY_ - my) : scrollSpeed_;
        ScrollStep();
    } else if (message_) {
        // The fade counts as finished one frame after alpha reaches 255, so the label has already
        // received full alpha when this branch stops running.
        message_->SetTransparency(AlphaByte());
    }
    // Recorded on every frame, fading or not, so the first frame of a drag measures one frame of
    // movement and the lines do not jump.
    lastMouseY_ = my;
}

void WidgetCredits::ScrollStep()
{
    const IND_Render* render = engine_->Render;
    const float seconds = render ? float(render->GetFrameTime() / 1000.0) : 0.0f;
    const float step = dragging_ ? currentSpeed_ : seconds * currentSpeed_;
    bool allGone = true;
    for (const std::shared_ptr<MGPuzzleItem>& piece : lines_) {
        MGPuzzleItem& line = *piece;
        IND_Entity2d& sprite = line.node->Sprite();
        const float x = sprite.GetPosX();
        const float y = sprite.GetPosY();
        const CreditsBand::Look look = band_.LookAt(y);
        sprite.SetTransparency(look.transparency);
        line.overlay.SetTransparency(look.transparency);
        // The piece eases its own transparency toward its target: both stay
        // at the band's value so the line does not drift.
        line.alpha = line.alphaTarget = look.transparency / 255.0f;
        line.SetShow(true);
        // The target moves with the line, else the piece would ease it back.
        line.SetPosition(x, y - step, 0.0f, -1);
        line.Update();
        // Judged by the position before this frame's step; a single line in another state keeps
        // the scroll from restarting.
        allGone = allGone && look.state == CreditsBand::kGone;
    }
    if (allGone)
        ResetCredits();
}

}  // namespace ostrel
