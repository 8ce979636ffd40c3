/*
 * Runs a reusable modal box that gives a notice or asks a question. The constructor does the whole
 * setup, calling Init with the registry's next id as both layer and name; Register must follow
 * once a shared_ptr owns the box. ShowMessage sets the text and callback and starts the fade in.
 * OK and Yes lead through OnAccept to the callback and then the fade out, while No and Escape
 * close the box without running it.
 */
#include "ui/WidgetDialogBox.h"

#include "core/CIndieLib.h"
#include "core/DebugLog.h"
#include "core/TextUtils.h"
#include "core/WidgetManager.h"
#include "engine/IND_Input.h"
#include "toolkit/GUIButtonEx.h"
#include "toolkit/GUIManager.h"
#include "toolkit/GUIText.h"
#include "ui/MessageText.h"
#include "ui/WindowLayout.h"

namespace ostrel {

namespace {

constexpr int kTextFormat = 18;
constexpr uint32_t kMessageColour = 0xFFFFFF;

// One path shared by all boxes and read in the constructor, so a change affects only boxes made
// later.
std::string& BoxMapPath()
{
    static std::string path = WidgetDialogBox::kDefaultMapPath;
    return path;
}

}  // namespace

void WidgetDialogBox::SetMapPath(const std::string& path)
{
    BoxMapPath() = path;
}

const std::string& WidgetDialogBox::GetMapPath()
{
    return BoxMapPath();
}

WidgetDialogBox::WidgetDialogBox(const WindowServices& services, const std::string& headerKey, int type)
    : WidgetDialog(services, BoxMapPath()), type_(type), headerKey_(headerKey)
{
    std::wstring header = Localized(headerKey);
    SetHeaderText(header.empty() ? Utf8ToWide(headerKey) : header);
    const int id = services_.widgets.GetNextWidgetId();
    // With id 7 the box gets layer 7 and the name "7", and its label is registered as "7Message".
    // Called from a constructor, this runs the Init of this class even if a derived class
    // overrides it.
    Init(0, 0, 1024, 768, id, std::to_string(id));
    SetVisible(false);
    SetModal(true);
    SetBorder(false);
}

WidgetDialogBox::~WidgetDialogBox()
{
    if (message_)
        services_.toolkit.DeleteElement(ElementName(kMessageElement), GetLayer());
    callback_ = nullptr;
}

void WidgetDialogBox::Register()
{
    // shared_from_this needs an owning shared_ptr, which does not exist yet during construction,
    // so this cannot move into the constructor.
    services_.widgets.AddWidget(shared_from_this());
}

void WidgetDialogBox::Init(int x, int y, int width, int height, int layer, const std::string& name)
{
    WidgetDialog::Init(x, y, width, height, layer, name);

    GUIButtonEx* ok = CreateButton("ButtonOk");
    GUIButtonEx* yes = CreateButton("ButtonYes");
    GUIButtonEx* no = CreateButton("ButtonNo");
    if (ok) {
        // Both accepting buttons share one handler; the type only decides which of them is
        // visible.
        ok->Connect("Event_Element_LButtonDown", this, &WidgetDialogBox::OnButtonYes);
        ok->SetVisible(type_ == kNotice);
    }
    if (yes) {
        yes->Connect("Event_Element_LButtonDown", this, &WidgetDialogBox::OnButtonYes);
        yes->SetVisible(type_ == kQuestion);
    }
    if (no) {
        no->Connect("Event_Element_LButtonDown", static_cast<WidgetDialog*>(this), &WidgetDialog::OnClose);
        no->SetVisible(type_ == kQuestion);
    }

    if (LMapNode* node = GetMap().FindNode("TextMessage")) {
        // The label starts with the text for the key "none"; SetMessage replaces it before a box
        // is shown.
        std::wstring text = Localized(messageKey_);
        text = FillPlaceholder(text.empty() ? Utf8ToWide(messageKey_) : text, messageArgument_);
        GUIText* label = GUIText::Create(true, true, "WindowTextFont", text, NodeRect(*node), kTextFormat);
        if (services_.toolkit.AddElement(label, ElementName(kMessageElement), layer)) {
            message_ = label;
            message_->SetFontColor(kMessageColour);
            message_->SetVisible(true);
        } else {
            delete label;
            DebugLog::Instance()->Warning("WidgetDialogBox: " + name + " init failed!");
        }
        node->SetShow(false);
    }
    if (LMapNode* field = GetMap().FindNode("LoginField"))
        field->SetShow(false);
}

void WidgetDialogBox::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialog::Update(mouseX, mouseY, 1);
    if (!IsFadeFinished()) {
        if (message_)
            message_->SetTransparency(AlphaByte());
    } else if (engine_->Input && engine_->Input->TakeKeyPress(IND_ESCAPE)) {
        SetActive(false);
        Close();
    }
}

void WidgetDialogBox::SetMessage(const std::string& messageKey, const std::wstring& argument)
{
    std::wstring text = Localized(messageKey);
    // A key without localized text is shown as it is, with its placeholder still filled in.
    text = FillPlaceholder(text.empty() ? Utf8ToWide(messageKey) : text, argument);
    if (message_)
        message_->SetText(text);
}

std::wstring WidgetDialogBox::GetMessageText() const
{
    return message_ ? message_->GetText() : std::wstring();
}

void WidgetDialogBox::ShowMessage(const std::string& messageKey, const std::wstring& argument, Callback callback)
{
    SetMessage(messageKey, argument);
    callback_ = std::move(callback);
    SetActive(true);
    SetVisible(true);
    Show();
}

void WidgetDialogBox::RunCallback()
{
    // Held by a copy: the callback may give the box another one.
    if (Callback callback = callback_)
        callback();
}

void WidgetDialogBox::OnAccept()
{
    // The callback runs while the box is still active, and the box closes afterwards whatever the
    // callback did.
    RunCallback();
    SetActive(false);
    Close();
}

void WidgetDialogBox::OnButtonYes(GUIElement*, int, int, int)
{
    OnAccept();
}

}  // namespace ostrel
