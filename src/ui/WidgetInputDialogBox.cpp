#include "ui/WidgetInputDialogBox.h"

#include "core/CIndieLib.h"
#include "core/TextUtils.h"
#include "core/VarDatabase.h"
#include "engine/IND_Input.h"
#include "toolkit/GUIEdit.h"
#include "toolkit/GUIManager.h"
#include "ui/WindowLayout.h"

namespace ostrel {

namespace {

constexpr int kTextFormat = 18;
constexpr uint32_t kNameColour = 0x5EC7FF;
constexpr uint32_t kCaretColour = 0x53A9D7;

}  // namespace

WidgetInputDialogBox::WidgetInputDialogBox(const WindowServices& services, const std::string& headerKey)
    : WidgetDialogBox(services, headerKey, kQuestion)
{
    std::wstring preset;
    try {
        preset = Utf8ToWide(services_.settings.GetText("DefaultNewPlayerName", "Player 1"));
    } catch (const ConversionError&) {
        preset = L"Player 1";
    }
    const LMapNode* node = GetMap().FindNode("LoginField");
    const GUIRect rect = node ? NodeRect(*node) : GUIRect{};
    GUIEdit* field = GUIEdit::Create(true, true, "WindowHeaderFont", L"", rect, kTextFormat);
    if (services_.toolkit.AddElement(field, ElementName(kNameElement), GetLayer())) {
        nameField_ = field;
        nameField_->SetFontColor(kNameColour);
        nameField_->SetVisible(true);
        nameField_->SetCursorColor(kCaretColour);
        nameField_->SetCursorHeight(-1);
        nameField_->Connect("Event_Element_KeyDown", this, &WidgetInputDialogBox::OnNameKey);
        nameField_->SetText(preset);
    } else {
        delete field;
    }
}

WidgetInputDialogBox::~WidgetInputDialogBox()
{
    if (nameField_)
        services_.toolkit.DeleteElement(ElementName(kNameElement), GetLayer());
    emptyNameBox_.reset();
}

std::wstring WidgetInputDialogBox::GetName() const
{
    return nameField_ ? nameField_->GetText() : std::wstring();
}

void WidgetInputDialogBox::SetNoLocked(bool locked)
{
    noLocked_ = locked;
    if (GUIElement* no = services_.toolkit.FindElement(ElementName("ButtonNo"), GetLayer()))
        no->SetEnabled(!locked);
}

void WidgetInputDialogBox::Show()
{
    WidgetBaseOstrel::Show();
    if (nameField_)
        services_.toolkit.SetFocus(nameField_);
    firstKeyPending_ = true;
}

void WidgetInputDialogBox::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialogBox::Update(mouseX, mouseY, flag);
    IND_Input* input = engine_->Input;
    if (IsFadeFinished()) {
        if (input && input->OnKeyPress(IND_RETURN))
            OnAccept();
        if (input && input->OnMouseButtonPress(IND_MBUTTON_LEFT) && nameField_)
            services_.toolkit.SetFocus(nameField_);
        if (caretPending_ && nameField_) {
            nameField_->SetCaretPosition(int(nameField_->GetText().size()) - 1);
            caretPending_ = false;
        }
    } else if (nameField_) {
        nameField_->SetTransparency(AlphaByte());
    }
}

void WidgetInputDialogBox::OnAccept()
{
    if (GetName().empty()) {
        if (!emptyNameBox_) {
            emptyNameBox_ = std::make_shared<WidgetDialogBox>(services_, "WindowEmptyErrorHeader", kNotice);
            emptyNameBox_->Register();
        }
        emptyNameBox_->ShowMessage("WindowEmptyErrorMessage", L"", [] {});
        return;
    }
    RunCallback();
    SetActive(false);
    Close();
}

void WidgetInputDialogBox::OnNameKey(GUIElement*, int key, int, int)
{
    if (!firstKeyPending_)
        return;
    firstKeyPending_ = false;
    if (key == IND_KEYLEFT || key == IND_KEYRIGHT || key == IND_HOME || key == IND_END || key == IND_RETURN)
        return;
    if (!nameField_)
        return;
    nameField_->SetCaretPosition(-1);
    nameField_->SetText(L"");
    nameField_->OnKeyDown(key);
}

}  // namespace ostrel
