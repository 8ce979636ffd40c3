#pragma once
#include "ui/PageBook.h"
#include "ui/WidgetDialog.h"

#include <string>

class GUIButtonEx;

namespace ostrel {

// The window "WindowHelp": a book of help pages listed in a page list file,
// each a scene map whose layer 1 is drawn over the window in window
// coordinates, turned with silent Next and Prev buttons that never wrap.
// It opens on the page last shown.
class WidgetHelp : public WidgetDialog {
public:
    static constexpr const char* kPageListFile = "resources/maps/help/HelpPages.xml";

    WidgetHelp(const WindowServices& services, const std::string& mapPath);

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    // Escape closes the window once it has faded in.
    void Update(int mouseX, int mouseY, int flag) override;
    // The window, its buttons, then the current page.
    void Render() override;
    void Show() override;

    // False when the list cannot be read; the window then shows its frame only.
    bool LoadPages(const std::string& path);
    // A page whose map does not load is left out.
    void AddPage(const std::string& id, const std::string& mapFile);

    void OnNextPage(GUIElement* element, int x, int y, int flag);
    void OnPrevPage(GUIElement* element, int x, int y, int flag);

    const PageBook& Pages() const { return pages_; }

private:
    // Next is enabled off the last page, Prev off the first.
    void RefreshButtons();

    PageBook pages_;
    GUIButtonEx* nextButton_ = nullptr;
    GUIButtonEx* prevButton_ = nullptr;
};

}  // namespace ostrel
