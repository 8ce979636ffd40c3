#pragma once
#include "ui/WidgetDialog.h"

#include <functional>
#include <memory>
#include <string>

class GUIText;

namespace ostrel {

// A modal message box from the box map file: a header, a message and either
// OK (a notice, type 0) or Yes and No (a question, type 1). The asking window
// makes it, registers it, and shows it with a message and the callback that
// runs when the player accepts; No and Escape only close it. Boxes are kept
// by the asking window and by the registry and reused. Main thread only.
class WidgetDialogBox : public std::enable_shared_from_this<WidgetDialogBox>, public WidgetDialog {
public:
    enum Type { kNotice = 0, kQuestion = 1 };
    using Callback = std::function<void()>;

    static constexpr const char* kMessageElement = "Message";
    static constexpr const char* kDefaultMapPath = "resources\\maps\\GUI\\WindowDialogBox.xml";

    // The box map file every box is made from; the window catalogue sets it
    // before the first box is made.
    static void SetMapPath(const std::string& path);
    static const std::string& GetMapPath();

    // Named and layered by the registry's next id (not yet taken); the box is
    // hidden, inactive and modal when made.
    WidgetDialogBox(const WindowServices& services, const std::string& headerKey, int type);
    ~WidgetDialogBox() override;

    // Stores the box in the registry under that id; called once, right after
    // construction.
    void Register();

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;

    // The localized text of the key (or the key itself) with its placeholder
    // filled by the argument.
    void SetMessage(const std::string& messageKey, const std::wstring& argument);
    // Message, callback, then shown with a fade.
    void ShowMessage(const std::string& messageKey, const std::wstring& argument, Callback callback);
    void SetCallback(Callback callback) { callback_ = std::move(callback); }

    // Runs the callback (when there is one), then fades out.
    virtual void OnAccept();
    // The handler of OK and Yes.
    void OnButtonYes(GUIElement* element, int x, int y, int flag);

    int GetType() const { return type_; }
    // The message as shown; empty without a message label.
    std::wstring GetMessageText() const;

protected:
    void RunCallback();

private:
    GUIText* message_ = nullptr;
    Callback callback_;
    int type_;
    std::string headerKey_;
    std::string messageKey_ = "none";
    std::wstring messageArgument_;
};

}  // namespace ostrel
