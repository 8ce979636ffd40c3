#pragma once
#include "ui/CreditsBand.h"
#include "ui/MGPuzzleItem.h"
#include "ui/WidgetDialog.h"

#include <memory>
#include <string>
#include <vector>

class GUIText;

namespace ostrel {

// The window "WindowCredits": the credit lines (every layer-0 node whose
// name holds "1CR", in map order) scroll up through a band of the window,
// fading in at its lower edge and out at its upper one, and start again from
// the bottom when all have left. Holding the left mouse button drags them.
// A label over "TextMessage" shows the text widget name + "Message";
// "ButtonOk" closes the window.
class WidgetCredits : public WidgetDialog {
public:
    WidgetCredits(const WindowServices& services, const std::string& mapPath);
    // Deletes the message label from the toolkit.
    ~WidgetCredits() override;

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    // Every showing starts from the first line.
    void Show() override;

    // Every line back at its place in the map file, hidden, waiting.
    void ResetCredits();
    // One frame of scrolling at the current speed.
    void ScrollStep();

    const std::vector<std::shared_ptr<MGPuzzleItem>>& Lines() const { return lines_; }
    const CreditsBand& Band() const { return band_; }

private:
    static constexpr const char* kMessageElement = "Message";

    GUIText* message_ = nullptr;
    std::vector<std::shared_ptr<MGPuzzleItem>> lines_;
    CreditsBand band_;
    float scrollSpeed_ = 100.0f;
    // Pixels per second while scrolling; while dragging, the pixels of this frame.
    float currentSpeed_ = 100.0f;
    bool dragging_ = false;
    int lastMouseY_ = 0;
};

}  // namespace ostrel
