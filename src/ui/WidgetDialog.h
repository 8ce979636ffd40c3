#pragma once
#include "ui/WidgetBaseOstrel.h"

#include <string>
#include <vector>

class GUIButtonEx;
class GUIElement;

namespace ostrel {

// A window laid out by its window map file: the node "MainFrame" gives its
// size and its centre on the logical screen, "TextHeader" the header label's
// rectangle, and each button node the rectangle of the button of that name,
// with name + "Hover" and name + "Pressed" as its pictures. Every other node
// is placed in window coordinates. Elements are registered under the widget
// name followed by the element's name, on the widget's layer. Buttons play
// "button_target" when the mouse enters them and "button_click" when pressed.
class WidgetDialog : public WidgetBaseOstrel {
public:
    static constexpr const char* kHeaderElement = "DraggHeader";

    WidgetDialog(const WindowServices& services, const std::string& mapPath);
    // Deletes the buttons and the header from the toolkit.
    ~WidgetDialog() override;

    // Loads the map, places the window by its frame and makes the header.
    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    // The window, then its labels and buttons over it.
    void Render() override;

    // The button laid over the node of that name, with the window's sounds;
    // none when the map has no such node or the toolkit refuses the button.
    GUIButtonEx* CreateButton(const std::string& buttonName);

    // The handler of cancelling buttons: closes the window.
    void OnClose(GUIElement* element, int x, int y, int flag);
    void OnButtonHover(GUIElement* element, int x, int y, int flag);
    void OnButtonClick(GUIElement* element, int x, int y, int flag);

    // A derived window may name its header before Init.
    void SetHeaderText(const std::wstring& text) { headerText_ = text; }
    const std::wstring& GetHeaderText() const { return headerText_; }
    // A left click outside the window closes it.
    void SetCloseOnClickOutside(bool close) { closeOnClickOutside_ = close; }
    GUIButtonEx* GetHeader() const { return header_; }
    const std::vector<GUIButtonEx*>& GetButtons() const { return buttons_; }
    const std::string& GetMapPath() const { return mapPath_; }

protected:
    // The element name of one of the window's elements: by the name the
    // window was initialised with, so a window renamed later (the exit box)
    // still finds and deletes its elements.
    std::string ElementName(const std::string& name) const { return elementPrefix_ + name; }
    // The localized text of the id; empty when there is none.
    std::wstring Localized(const std::string& id) const;
    void PlaySound(const std::string& name);

private:
    GUIButtonEx* header_ = nullptr;
    GUIElement* hovered_ = nullptr;
    std::string mapPath_;
    std::string elementPrefix_;
    std::vector<GUIButtonEx*> buttons_;
    std::vector<std::string> buttonNames_;
    std::wstring headerText_;
    bool closeOnClickOutside_ = false;
};

}  // namespace ostrel
