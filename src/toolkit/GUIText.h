#pragma once
#include "toolkit/GUIElement.h"

// A text label: its text in its font and colour, laid into its rectangle by
// the text format, each line broken between words (or inside a word wider
// than the rectangle) where it would pass the rectangle's width. It takes no
// mouse input.
class GUIText : public GUIElement {
public:
    // A new label the caller owns until the element manager accepts it.
    static GUIText* Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                           const GUIRect& rect, int textFormat);

protected:
    bool TakesMouse() const override { return false; }
    void Render(const GUIRenderContext& context) override;

private:
    using GUIElement::GUIElement;
};
