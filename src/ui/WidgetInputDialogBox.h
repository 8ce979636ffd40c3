#pragma once
#include "ui/WidgetDialogBox.h"

#include <memory>
#include <string>

class GUIEdit;

namespace ostrel {

// A question box with a one-line name field, preset with the setting
// "DefaultNewPlayerName" each time it opens: the first key (not a modifier)
// or the first character typed, whatever key, layout or input method types
// it, replaces the preset name; Enter accepts (Alt+Enter is neither: it
// switches the screen mode), and a name that draws nothing (spaces, format
// characters and the like) shows a notice above the box instead of
// accepting. The callback reads the name through GetName.
class WidgetInputDialogBox : public WidgetDialogBox {
public:
    static constexpr const char* kNameElement = "EnterName";

    WidgetInputDialogBox(const WindowServices& services, const std::string& headerKey);
    // Deletes the field and lets go of the empty-name notice.
    ~WidgetInputDialogBox() override;

    void Update(int mouseX, int mouseY, int flag) override;
    // Fades in with the preset name and the keyboard focus in the field; the
    // next key replaces the name.
    void Show() override;
    void OnAccept() override;

    // The text of the field; empty when the toolkit refused the field.
    std::wstring GetName() const;
    // Disables No; Escape still closes the box.
    void SetNoLocked(bool locked);
    bool IsNoLocked() const { return noLocked_; }

    void OnNameKey(GUIElement* element, int key, int x, int flag);
    // Before characters typed go into the field.
    void OnNameTyping(GUIElement* element, int count, int x, int flag);

    GUIEdit* GetNameField() const { return nameField_; }
    const std::shared_ptr<WidgetDialogBox>& GetEmptyNameBox() const { return emptyNameBox_; }

private:
    std::wstring preset_;
    GUIEdit* nameField_ = nullptr;
    std::shared_ptr<WidgetDialogBox> emptyNameBox_;
    bool noLocked_ = false;
    bool caretPending_ = true;
    bool firstKeyPending_ = true;
};

}  // namespace ostrel
