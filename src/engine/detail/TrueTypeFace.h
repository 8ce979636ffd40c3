#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

// A rasterised glyph: 8-bit coverage rows, placed relative to the pen on
// the baseline (left bearing, height above the baseline), and the pen's
// advance in whole pixels.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// Synthetic styles a glyph can be drawn with on top of the face's own.
enum GlyphStyle : unsigned { kGlyphPlain = 0, kGlyphBold = 1, kGlyphSlanted = 2 };

// One TrueType face at one pixel size. Bold and italic asked for at opening
// are made synthetically when the face itself is neither. Glyphs are
// rasterised once per character and style and kept.
class TrueTypeFace {
public:
    TrueTypeFace() = default;
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    // Opens the face held in a font file's bytes, which the face keeps for its
    // life (FreeType reads them in place), so faces of one file at several
    // sizes share one copy. False when there are no bytes or they hold no
    // scalable font, or the size is not positive.
    bool Open(FT_Library library, std::shared_ptr<const std::string> fileBytes, int size, bool bold, bool italic);

    // `extraStyle` adds synthetic styles to those of the face as opened.
    const GlyphBitmap& Glyph(char32_t code, unsigned extraStyle = kGlyphPlain);
    int Advance(char32_t code, unsigned extraStyle = kGlyphPlain) { return Glyph(code, extraStyle).advance; }

    int GetSize() const { return size_; }
    int GetLineHeight() const { return lineHeight_; }
    int GetAscent() const { return ascent_; }
    // Top row of the underline below the baseline, and its thickness.
    int GetUnderlineOffset() const { return underlineOffset_; }
    int GetLineThickness() const { return lineThickness_; }

private:
    GlyphBitmap Rasterise(char32_t code, unsigned style);

    std::shared_ptr<const std::string> fileBytes_;  // FreeType reads the face from here for its whole life
    FT_Face face_ = nullptr;
    int size_ = 0;
    unsigned style_ = kGlyphPlain;
    int lineHeight_ = 0;
    int ascent_ = 0;
    int underlineOffset_ = 0;
    int lineThickness_ = 1;
    std::unordered_map<uint32_t, GlyphBitmap> glyphs_;
};
