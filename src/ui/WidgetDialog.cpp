/*
 * Builds a dialog from a map file and runs its header and buttons through the toolkit. Init sets
 * the layer and name, loads the map, fits the window to its frame and makes the header; derived
 * windows then call CreateButton for their own buttons. Update advances the base fade, feeds the
 * mouse to the elements and copies the alpha to them. Closing only deactivates the window and
 * starts the fade out, at whose end the base class hides it.
 */
#include "ui/WidgetDialog.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/SoundManager.h"
#include "core/TextMap.h"
#include "core/TextUtils.h"
#include "engine/IND_Input.h"
#include "engine/IND_Surface.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "ui/WindowLayout.h"

namespace ostrel {

namespace {

constexpr int kTextFormat = 18;
constexpr uint32_t kHeaderColour = 0xFFFFFF;
constexpr uint32_t kButtonColour = 0xC8C8C8;
constexpr uint32_t kButtonHoverColour = 0xFFFFFF;

}  // namespace

WidgetDialog::WidgetDialog(const WindowServices& services, const std::string& mapPath)
    : WidgetBaseOstrel(services), mapPath_(mapPath)
{
}

WidgetDialog::~WidgetDialog()
{
    // The names are kept beside the pointers because the toolkit deletes elements by prefixed name
    // and layer.
    for (const std::string& name : buttonNames_)
        services_.toolkit.DeleteElement(ElementName(name), GetLayer());
    if (header_)
        services_.toolkit.DeleteElement(ElementName(kHeaderElement), GetLayer());
}

std::wstring WidgetDialog::Localized(const std::string& id) const
{
    return services_.scene.texts.GetText(id).text;
}

void WidgetDialog::PlaySound(const std::string& name)
{
    if (services_.sound.IsInitialised())
        services_.sound.PlayFromStart(name, "Sound");
}

void WidgetDialog::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    // This first call sets the layer, which LoadMap reads when it moves the nodes. The rectangle
    // passed in lasts only if the map has no frame.
    WidgetBase::Init(x, y, width, height, layer, name);
    elementPrefix_ = name;
    LoadMap(mapPath_);

    if (LMapNode* frame = GetMap().FindNode("MainFrame")) {
        const IND_Surface* surface = frame->GetSurface();
        const int w = surface ? surface->GetWidth() : 0;
        const int h = surface ? surface->GetHeight() : 0;
        const int px = int(frame->Sprite().GetPosX());
        const int py = int(frame->Sprite().GetPosY());
        // The frame's map position is its centre on the screen, and it must become a position
        // inside the window. A 400 by 300 frame at (512, 384) moves to (200, 150), and the
        // window's corner goes to (312, 234).
        frame->SetPosition(w * 0.5f, h * 0.5f, -1);
        WidgetBase::Init(px - w / 2, py - h / 2, w, h, layer, name);
    }

    LMapNode* headerNode = GetMap().FindNode("TextHeader");
    if (!headerNode)
        return;
    // A text set before Init wins, then the localized text of the window's name, then the name
    // itself.
    if (headerText_.empty())
        headerText_ = Localized(name);
    if (headerText_.empty())
        headerText_ = Utf8ToWide(name);
    GUIButtonEx* header =
        GUIButtonEx::Create(true, true, "WindowHeaderFont", headerText_, NodeRect(*headerNode), kTextFormat, true, 0);
    if (services_.toolkit.AddElement(header, ElementName(kHeaderElement), layer)) {
        header_ = header;
        header_->SetFontColor(kHeaderColour);
        header_->SetHoverColor(kHeaderColour);
        header_->SetTransparency(0);
    } else {
        // The toolkit takes over an element only when AddElement succeeds; a refused header is
        // still owned here, and header_ stays null.
        delete header;
        DebugLog::Instance()->Warning("WidgetDialog: " + name + " init failed!");
    }
    headerNode->SetShow(false);
}

GUIButtonEx* WidgetDialog::CreateButton(const std::string& buttonName)
{
    LMapNode* node = GetMap().FindNode(buttonName);
    if (!node)
        return nullptr;
    std::wstring label = Localized(buttonName);
    if (label.empty())
        label = L" ";
    GUIButtonEx* button =
        GUIButtonEx::Create(true, true, "WindowButtonFont", label, NodeRect(*node), kTextFormat, true, 0);
    // Hidden before the toolkit is asked, so a refused button does not leave its placeholder
    // picture in the window.
    node->SetShow(false);
    // A refused button is the caller's to destroy; the window goes on without it.
    if (!services_.toolkit.AddElement(button, ElementName(buttonName), GetLayer())) {
        delete button;
        DebugLog::Instance()->Warning("WindowDialog: " + buttonName + " init failed!");
        return nullptr;
    }
    button->SetFontColor(kButtonColour);
    button->SetHoverColor(kButtonHoverColour);
    // Starts invisible like the map nodes; Update raises it along with the window's alpha.
    button->SetTransparency(0);
    button->Connect("Event_Element_MouseMove", this, &WidgetDialog::OnButtonHover);
    button->Connect("Event_Element_LButtonDown", this, &WidgetDialog::OnButtonClick);
    if (LMapNode* hover = GetMap().FindNode(buttonName + "Hover")) {
        hover->SetShow(false);
        button->SetHoverTexture(hover->GetSurface());
    }
    if (LMapNode* pressed = GetMap().FindNode(buttonName + "Pressed")) {
        pressed->SetShow(false);
        button->SetPressedTexture(pressed->GetSurface());
    }
    buttons_.push_back(button);
    buttonNames_.push_back(buttonName);
    return button;
}

void WidgetDialog::Update(int mouseX, int mouseY, int flag)
{
    WidgetBaseOstrel::Update(mouseX, mouseY, 1);
    IND_Input* input = engine_->Input;
    // Elements are laid out in window coordinates, so the mouse is converted for them, while the
    // hit test below takes it unconverted.
    services_.toolkit.UpdateAll(GetLayer(), input, ToWindowX(mouseX), ToWindowY(mouseY));
    // Reads the alpha the base call has just moved. The last step to 255 still passes here,
    // because the fade finishes one frame later.
    if (!IsFadeFinished()) {
        if (header_)
            header_->SetTransparency(AlphaByte());
        for (GUIButtonEx* button : buttons_)
            button->SetTransparency(AlphaByte());
    }
    if (closeOnClickOutside_ && input && input->OnMouseButtonPress(IND_MBUTTON_LEFT) && !HitTest(mouseX, mouseY)) {
        SetActive(false);
        Close();
    }
}

void WidgetDialog::Render()
{
    WidgetBaseOstrel::Render();
    services_.toolkit.RenderAll(GetLayer());
}

void WidgetDialog::OnClose(GUIElement*, int, int, int)
{
    SetActive(false);
    Close();
}

void WidgetDialog::OnButtonHover(GUIElement* element, int, int, int flag)
{
    // Move events repeat while the mouse rests on a button, so the sound plays only when the
    // hovered element changes. An event from another button that is not under the mouse must not
    // clear hovered_, hence the comparison in the second branch.
    if (flag && element->IsEnabled()) {
        if (element != hovered_) {
            PlaySound("button_target");
            hovered_ = element;
        }
    } else if (element == hovered_) {
        hovered_ = nullptr;
    }
}

void WidgetDialog::OnButtonClick(GUIElement*, int, int, int)
{
    PlaySound("button_click");
}

}  // namespace ostrel
