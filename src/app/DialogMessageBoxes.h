#pragma once
#include "ui/InterfaceMessageBoxes.h"
#include "ui/WindowServices.h"

// The in-game interface's pause and exit questions as the windows' message
// boxes, registered in the widget registry above every other widget.
class DialogMessageBoxes : public InterfaceMessageBoxes {
public:
    explicit DialogMessageBoxes(const WindowServices& services) : services_(services) {}

    std::shared_ptr<InterfaceMessageBox> MakeNotice(const std::string& headerKey) override;
    // `darkening` is the box's dim factor: how dark the game behind it turns.
    std::shared_ptr<InterfaceMessageBox> MakeQuestion(const std::string& headerKey, float darkening,
                                                      const std::string& widgetName) override;
    // The box's toolkit elements go with the box itself, once the interface
    // lets go of it.
    void Remove(const std::shared_ptr<InterfaceMessageBox>& box) override;

private:
    std::shared_ptr<InterfaceMessageBox> Make(const std::string& headerKey, int type);

    WindowServices services_;
};
