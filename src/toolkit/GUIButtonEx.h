#pragma once
#include "toolkit/GUIElement.h"

// A push button with a label and up to three pictures: its face, a hover
// picture while the mouse is over it and a pressed picture while it is held
// down or checked. Used as a two-state box, its owner turns the checked state.
class GUIButtonEx : public GUIElement {
public:
    // A new button the caller owns until the element manager accepts it; its
    // label is underlined under the mouse when `hoverUnderline` is set, and it
    // starts checked when `checked` is not 0.
    static GUIButtonEx* Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                               const GUIRect& rect, int textFormat, bool hoverUnderline, int checked);

    // Label colour while the mouse is over the enabled button, 0xRRGGBB.
    void SetHoverColor(uint32_t color) { hoverColor_ = color & 0xFFFFFF; }
    // Underlines the label while the mouse is over the enabled button.
    void SetHoverUnderline(bool underline) { hoverUnderline_ = underline; }
    // A one-pixel frame around the button while the mouse is over it, 0xRRGGBB.
    void SetBorderColor(uint32_t color);
    void SetChecked(bool checked) { checked_ = checked; }
    bool IsChecked() const { return checked_; }

    // Pictures drawn unscaled at the button's top-left corner; none leaves that state without one.
    void SetNormalTexture(IND_Surface* surface) { normalTexture_ = surface; }
    void SetHoverTexture(IND_Surface* surface) { hoverTexture_ = surface; }
    void SetPressedTexture(IND_Surface* surface) { pressedTexture_ = surface; }

protected:
    void Render(const GUIRenderContext& context) override;

private:
    GUIButtonEx(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                const GUIRect& rect, int textFormat, bool hoverUnderline, bool checked);

    uint32_t hoverColor_ = 0xFFFFFF;
    bool hoverUnderline_;
    bool hasBorder_ = false;
    uint32_t borderColor_ = 0;
    bool checked_;
    IND_Surface* normalTexture_ = nullptr;
    IND_Surface* hoverTexture_ = nullptr;
    IND_Surface* pressedTexture_ = nullptr;
};
