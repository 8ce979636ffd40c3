#pragma once
#include "toolkit/GUIElement.h"

// A one-line text field. While it has the keyboard focus it puts typed text
// at its caret and edits with Left, Right, Home, End, Backspace and Delete,
// keys and characters in the order they came; each key is reported
// afterwards through "Event_Element_KeyDown" (element, key, 0, 0), each run
// of characters typed between two keys beforehand through
// "Event_Element_Typing" (element, number of characters, 0, 0), so that a
// handler may still change the text and the caret they go in at, whatever
// key, layout or input method typed them, and each change of the text (one
// per run) through "Event_Element_OnChange". A click on the field gives it
// the focus.
// A text that fits the field is placed by its text format; a longer one is
// scrolled so that the caret stays inside the field.
//
// The caret position is the index of the character it follows: -1 before
// the first character, text length - 1 after the last.
class GUIEdit : public GUIElement {
public:
    // A new field the caller owns until the element manager accepts it.
    static GUIEdit* Create(bool visible, bool enabled, const std::string& fontName, const std::wstring& text,
                           const GUIRect& rect, int textFormat);

    void SetText(const std::wstring& text) override;
    // Clamped to -1 .. text length - 1.
    void SetCaretPosition(int position);
    int GetCaretPosition() const { return caret_; }
    // Caret colour 0xRRGGBB.
    void SetCursorColor(uint32_t color) { cursorColor_ = color & 0xFFFFFF; }
    // Caret height in pixels; -1 (or any value below 1) takes the font's height.
    void SetCursorHeight(int height) { cursorHeight_ = height; }

    // The field's own handling of one key, without reporting it: a handler of
    // the key event may hand a key back to the field through it.
    void OnKeyDown(int key);

protected:
    bool TakesKeys() const override { return true; }
    void OnKey(int key) override;
    void OnTypedText(const std::wstring& text) override;
    void Render(const GUIRenderContext& context) override;

private:
    GUIEdit(bool visible, bool enabled, const std::string& fontName, const std::wstring& text, const GUIRect& rect,
            int textFormat);

    // Where the caret stands within the field, and how far the text is moved
    // from where its format places it so that the caret lies inside the field.
    struct CaretPlace {
        int caretX = 0;
        int textShift = 0;
    };
    CaretPlace PlaceCaret(IND_TTF_FontManager& fonts);

    int caret_;
    // Where the text's left edge stood in the field when last drawn: a text
    // longer than the field scrolls from there only as far as the caret needs.
    int textLeft_ = 0;
    uint32_t cursorColor_ = 0xFFFFFF;
    int cursorHeight_ = -1;
};
