#pragma once
#include <cstdint>
#include <string>

class IND_Surface;
class IND_TTF_FontManager;

// How a label lays out and draws its text.
struct GUILabelStyle {
    // A numeric text format (DecodeTextFormat).
    int format = 0;
    // 0xRRGGBB.
    uint32_t colour = 0xFFFFFF;
    bool underline = false;
    // Pixels the laid-out text is moved to the right (negative: left) within its box.
    int offsetX = 0;

    bool operator==(const GUILabelStyle& other) const
    {
        return format == other.format && colour == other.colour && underline == other.underline &&
               offsetX == other.offsetX;
    }
};

// The picture of one label, drawn by the TrueType font manager and kept
// while the text, font, box and style stay the same.
// Ending the element manager releases every label's picture while the font
// manager that made it still runs.
class GUILabel {
public:
    GUILabel();
    ~GUILabel();
    GUILabel(const GUILabel&) = delete;
    GUILabel& operator=(const GUILabel&) = delete;

    // The picture of the text laid into a box of that size; none without
    // fonts, for a font not registered, an empty text or a box without area.
    IND_Surface* Picture(IND_TTF_FontManager* fonts, const std::string& fontName, const std::wstring& text, int width,
                         int height, const GUILabelStyle& style);
    void Release();

    static void ReleaseAll();

private:
    IND_TTF_FontManager* fonts_ = nullptr;
    IND_Surface* picture_ = nullptr;
    std::string fontName_;
    std::wstring text_;
    int width_ = 0;
    int height_ = 0;
    GUILabelStyle style_;
};
