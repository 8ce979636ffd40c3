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

bool IsModifierKey(int key)
{
    for (int modifier : {IND_LCTRL, IND_RCTRL, IND_LSHIFT, IND_RSHIFT, IND_LALT, IND_RALT})
        if (key == modifier)
            return true;
    return false;
}

// Alt+Enter: the board switches the screen mode on it.
bool IsScreenModeSwitch(const IND_Input* input)
{
    return input && input->OnKeyPressWith(IND_RETURN, {IND_LALT, IND_RALT});
}

}  // namespace

WidgetInputDialogBox::WidgetInputDialogBox(const WindowServices& services, const std::string& headerKey)
    : WidgetDialogBox(services, headerKey, kQuestion)
{
    try {
        preset_ = Utf8ToWide(services_.settings.GetText("DefaultNewPlayerName", "Player 1"));
    } catch (const ConversionError&) {
        preset_ = L"Player 1";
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
        nameField_->Connect("Event_Element_Typing", this, &WidgetInputDialogBox::OnNameTyping);
        nameField_->SetText(preset_);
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
    if (nameField_) {
        // Every question starts afresh from the preset, also after a refused
        // name; the first key replaces it.
        nameField_->SetText(preset_);
        caretPending_ = true;
        services_.toolkit.SetFocus(nameField_);
    }
    firstKeyPending_ = true;
}

void WidgetInputDialogBox::Update(int mouseX, int mouseY, int flag)
{
    WidgetDialogBox::Update(mouseX, mouseY, flag);
    IND_Input* input = engine_->Input;
    if (IsFadeFinished()) {
        // Alt+Enter switches the screen mode and nothing else.
        if (input && input->OnKeyPress(IND_RETURN) && !IsScreenModeSwitch(input))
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
    // A name that draws nothing would show as no name at all.
    if (DrawsNothing(GetName())) {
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
    // A modifier alone (Shift for a capital) is no key typed yet, nor is
    // Alt+Enter: the screen mode switches and the box stays as it was.
    if (!firstKeyPending_ || IsModifierKey(key) || (key == IND_RETURN && IsScreenModeSwitch(engine_->Input)))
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

void WidgetInputDialogBox::OnNameTyping(GUIElement*, int, int, int)
{
    // Many characters come without a key the engine knows (é on a French
    // keyboard, every letter of some layouts, an input method's text): the
    // first of them replaces the preset name as a first key does, and the
    // key of the next letter is no first key any more.
    if (!firstKeyPending_ || !nameField_)
        return;
    firstKeyPending_ = false;
    nameField_->SetCaretPosition(-1);
    nameField_->SetText(L"");
}

}  // namespace ostrel
