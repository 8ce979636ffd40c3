#pragma once
#include "toolkit/GUIElement.h"

// A horizontal slider with a value from 0 (left end) to 1 (right end). A press
// on it sets the value from the mouse and the value follows the mouse until
// the button is let go, wherever the mouse goes; each change by the mouse is
// reported through "Event_Element_OnChange". It draws its track, the part of
// its value picture up to the value and its marker centred on the value.
class GUISlideBar : public GUIElement {
public:
    // A new slider the caller owns until the element manager accepts it.
    static GUISlideBar* Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                               const GUIRect& rect, int textFormat);

    // Clamped to 0 .. 1; reports nothing.
    void SetValue(float value);
    float GetValue() const { return value_; }

    void SetTrackTexture(IND_Surface* surface) { track_ = surface; }
    void SetValueTexture(IND_Surface* surface) { valuePicture_ = surface; }
    void SetMarkerTexture(IND_Surface* surface) { marker_ = surface; }

protected:
    bool CapturesMouse() const override { return true; }
    void OnMouseDown(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void Render(const GUIRenderContext& context) override;

private:
    using GUIElement::GUIElement;
    void Follow(int x, int y);

    float value_ = 0.0f;
    IND_Surface* track_ = nullptr;
    IND_Surface* valuePicture_ = nullptr;
    IND_Surface* marker_ = nullptr;
};
