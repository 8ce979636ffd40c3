#pragma once
#include <functional>
#include <memory>
#include <string>

// A message box as the in-game interface asks its questions with it.
class InterfaceMessageBox {
public:
    virtual ~InterfaceMessageBox() = default;
    // The text of `messageKey` with an empty argument, the callback run on OK
    // or Yes; then the box is made active and visible and fades in.
    virtual void ShowMessage(const std::string& messageKey, std::function<void()> onAccept) = 0;
    // The registry's widget of the highest id.
    virtual bool IsTopmost() const = 0;
};

// Makes the in-game interface's message boxes; the windows module supplies it.
class InterfaceMessageBoxes {
public:
    virtual ~InterfaceMessageBoxes() = default;
    // An OK box (type 0), registered under the next widget id.
    virtual std::shared_ptr<InterfaceMessageBox> MakeNotice(const std::string& headerKey) = 0;
    // A Yes/No box (type 1), registered under the next widget id (so above
    // every other widget), darkening what lies behind by `darkening` and
    // renamed to `widgetName` in the registry.
    virtual std::shared_ptr<InterfaceMessageBox> MakeQuestion(const std::string& headerKey, float darkening,
                                                              const std::string& widgetName) = 0;
    // Takes the box out of the registry and deletes its toolkit elements by
    // the names they were added under (a box renamed after it was made still
    // added them under its first name).
    virtual void Remove(const std::shared_ptr<InterfaceMessageBox>& box) = 0;
};
