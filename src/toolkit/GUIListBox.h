#pragma once
#include "toolkit/GUIElement.h"

#include <memory>
#include <vector>

// A list of one-line entries, one of which may be selected: a click on a
// line selects it and reports "Event_Element_OnChange". With scrolling on,
// the shown lines follow the selection; with it off the list always starts
// at its first line and lines below the rectangle are not shown.
class GUIListBox : public GUIElement {
public:
    // A new list the caller owns until the element manager accepts it;
    // `lineHeight` is the height of a line in pixels while the font is unknown.
    static GUIListBox* Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                              const GUIRect& rect, int lineHeight);

    void AddLine(const std::wstring& line);
    // Removes every line; nothing is selected then.
    void Clear();
    int GetLineCount() const { return int(lines_.size()); }
    const std::wstring& GetLine(int index) const;

    // -1 (or any index that is no line) selects nothing.
    void SetSelected(int index);
    int GetSelected() const { return selected_; }
    // The selected line, empty when nothing is selected.
    const std::wstring& GetSelectedText() const;

    // Colours 0xRRGGBB of the lines, of the selected line and of the line under the mouse.
    void SetColors(uint32_t textColor, uint32_t selectedColor, uint32_t hoverColor);
    void SetScrolling(bool scrolling);

    // How many lines the rectangle shows at once (at least one).
    int GetVisibleLines() const;

    // The line shown at the layer's point, -1 for none.
    int LineAt(int x, int y) const;

protected:
    void OnMouseDown(int x, int y) override;
    void Render(const GUIRenderContext& context) override;

private:
    GUIListBox(bool visible, bool enabled, const std::string& fontName, const std::wstring& text, const GUIRect& rect,
               int lineHeight);
    int LineHeight() const;
    void KeepSelectionShown();

    std::vector<std::wstring> lines_;
    int selected_ = -1;
    int firstShown_ = 0;
    bool scrolling_ = true;
    int lineHeight_;
    uint32_t textColor_ = 0xFFFFFF;
    uint32_t selectedColor_ = 0xFFFFFF;
    uint32_t hoverColor_ = 0xFFFFFF;
    // One label per row of the box.
    std::vector<std::unique_ptr<GUILabel>> rowLabels_;
};
