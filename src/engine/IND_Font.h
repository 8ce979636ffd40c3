#pragma once
#include "engine/TextFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IND_Surface;

// A bitmap font: one picture holding every glyph, and a glyph table. Filled
// by IND_FontManager from a picture and our XML format:
//
//   <font height="14">                                (distance between lines)
//     <glyph code="65" x="0" y="0" width="16" height="18"
//            offsetX="0" offsetY="0" advance="16"/>   (offsets 0 and advance = width when absent)
//   </font>
//
// Codes are the bytes of the text a sprite shows.
class IND_Font {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int offsetX = 0, offsetY = 0;
        int advance = 0;
    };
    // A glyph placed in the text's picture: its rectangle in the font picture
    // and its top-left corner in the text.
    struct PlacedGlyph {
        const Glyph* glyph = nullptr;
        int x = 0;
        int y = 0;
    };

    IND_Font();
    ~IND_Font();
    IND_Font(const IND_Font&) = delete;
    IND_Font& operator=(const IND_Font&) = delete;

    bool IsLoaded() const { return surface_ != nullptr; }
    const IND_Surface* GetSurface() const { return surface_.get(); }
    int GetHeight() const { return height_; }
    const Glyph* Find(uint8_t code) const;

    // Places the glyphs of the text: lines end at "\n" and lie `lineSpacing`
    // pixels apart (the font's height when 0 or less); every character but a
    // line's last is followed by `charSpacing` extra pixels; lines are aligned
    // left, centred or right within the widest. Characters the font lacks are
    // skipped. `width` and `height` receive the size of the whole text.
    void LayOut(const std::string& text, int lineSpacing, int charSpacing, IND_Align align,
                std::vector<PlacedGlyph>& placed, int& width, int& height) const;

private:
    friend class IND_FontManager;
    std::unique_ptr<IND_Surface> surface_;
    std::map<uint8_t, Glyph> glyphs_;
    int height_ = 0;
};
