#pragma once
#include <cstdint>
#include <string>

class IND_Surface;
class IND_TTF_FontManager;

// The picture of one label, drawn by the TrueType font manager and kept
// while the text, font, box, format, colour and underline stay the same.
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
                         int height, int format, uint32_t colour, bool underline);
    void Release();

    static void ReleaseAll();

private:
    IND_TTF_FontManager* fonts_ = nullptr;
    IND_Surface* picture_ = nullptr;
    std::string fontName_;
    std::wstring text_;
    int width_ = 0;
    int height_ = 0;
    int format_ = 0;
    uint32_t colour_ = 0;
    bool underline_ = false;
};
