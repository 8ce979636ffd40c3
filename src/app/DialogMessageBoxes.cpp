/*
 * Wraps dialog widgets as the interface's message boxes. Make builds and registers a box, the
 * notice and question makers choose its type, and Remove takes it out of the registry again.
 */
#include "app/DialogMessageBoxes.h"

#include "core/WidgetManager.h"
#include "ui/WidgetDialogBox.h"

namespace {

class DialogMessageBox : public InterfaceMessageBox {
public:
    DialogMessageBox(std::shared_ptr<ostrel::WidgetDialogBox> box, WidgetManager& widgets)
        : box_(std::move(box)), widgets_(widgets)
    {
    }

    void ShowMessage(const std::string& messageKey, std::function<void()> onAccept) override
    {
        box_->ShowMessage(messageKey, std::wstring(), std::move(onAccept));
    }
    bool IsTopmost() const override { return widgets_.GetTopWidget() == box_; }

    ostrel::WidgetDialogBox& Box() { return *box_; }
    void Unregister() { widgets_.RemoveWidget(box_); }

private:
    // Shared ownership keeps the widget alive after Unregister, for as long as the interface holds
    // this wrapper.
    std::shared_ptr<ostrel::WidgetDialogBox> box_;
    WidgetManager& widgets_;
};

}  // namespace

std::shared_ptr<InterfaceMessageBox> DialogMessageBoxes::Make(const std::string& headerKey, int type)
{
    auto box = std::make_shared<ostrel::WidgetDialogBox>(services_, headerKey, type);
    // Registered before it is wrapped, since the move below leaves `box` empty.
    box->Register();
    return std::make_shared<DialogMessageBox>(std::move(box), services_.widgets);
}

std::shared_ptr<InterfaceMessageBox> DialogMessageBoxes::MakeNotice(const std::string& headerKey)
{
    return Make(headerKey, ostrel::WidgetDialogBox::kNotice);
}

std::shared_ptr<InterfaceMessageBox> DialogMessageBoxes::MakeQuestion(const std::string& headerKey, float darkening,
                                                                      const std::string& widgetName)
{
    std::shared_ptr<InterfaceMessageBox> question = Make(headerKey, ostrel::WidgetDialogBox::kQuestion);
    // The downcast holds because Make returns nothing but a DialogMessageBox.
    ostrel::WidgetDialogBox& box = static_cast<DialogMessageBox&>(*question).Box();
    box.SetName(widgetName);
    box.SetDimFactor(darkening);
    return question;
}

void DialogMessageBoxes::Remove(const std::shared_ptr<InterfaceMessageBox>& box)
{
    // A null box is ignored; any other must come from this class's makers, as the static cast is
    // unchecked.
    if (box)
        static_cast<DialogMessageBox&>(*box).Unregister();
}
