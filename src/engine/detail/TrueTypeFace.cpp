/*
 * Wraps a FreeType face and turns characters into coverage bitmaps on demand. Open fixes the size,
 * the synthetic styles and the line metrics; Glyph then looks in the cache and calls Rasterise on
 * a miss. Open must succeed first, because a blank glyph made without a face is cached like any
 * other.
 */
#include "engine/detail/TrueTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>

namespace {

// A tab stands for four spaces; other control characters draw nothing.
constexpr int kSpacesPerTab = 4;

int RoundToPixels(FT_Pos value)
{
    // FreeType counts 64 units to a pixel; 95 gives 1 and 96 gives 2.
    return int((value + 32) >> 6);
}

}  // namespace

TrueTypeFace::~TrueTypeFace()
{
    // The library must still exist here, and the file bytes do, as members are released after this
    // body.
    if (face_)
        FT_Done_Face(face_);
}

bool TrueTypeFace::Open(FT_Library library, std::shared_ptr<const std::string> fileBytes, int size, bool bold,
                        bool italic)
{
    if (!library || !fileBytes || size <= 0 || face_)
        return false;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(fileBytes->data()),
                           static_cast<FT_Long>(fileBytes->size()), 0, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    fileBytes_ = std::move(fileBytes);
    // Clearing the face on failure lets Open be tried again; an open face refuses a second call.
    if (!FT_IS_SCALABLE(face_) || FT_Set_Pixel_Sizes(face_, 0, FT_UInt(size)) != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
        return false;
    }
    size_ = size;
    style_ = kGlyphPlain;
    if (bold && !(face_->style_flags & FT_STYLE_FLAG_BOLD))
        style_ |= kGlyphBold;
    if (italic && !(face_->style_flags & FT_STYLE_FLAG_ITALIC))
        style_ |= kGlyphSlanted;
    const FT_Size_Metrics& metrics = face_->size->metrics;
    lineHeight_ = RoundToPixels(metrics.height);
    ascent_ = RoundToPixels(metrics.ascender);
    // The font's position is negative below the baseline, so it is negated to count rows
    // downwards, and is at least 1.
    underlineOffset_ = std::max(1, -RoundToPixels(FT_MulFix(face_->underline_position, metrics.y_scale)));
    lineThickness_ = std::max(1, RoundToPixels(FT_MulFix(face_->underline_thickness, metrics.y_scale)));
    return true;
}

const GlyphBitmap& TrueTypeFace::Glyph(char32_t code, unsigned extraStyle)
{
    const unsigned style = style_ | extraStyle;
    // The code point takes the low 21 bits and the style starts at bit 24: a bold 'A' is
    // 0x01000041.
    const uint32_t key = uint32_t(code & 0x1FFFFF) | (uint32_t(style) << 24);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end())
        return found->second;
    // References into an unordered_map survive later insertions, so glyphs handed out earlier stay
    // valid.
    return glyphs_.emplace(key, Rasterise(code, style)).first->second;
}

GlyphBitmap TrueTypeFace::Rasterise(char32_t code, unsigned style)
{
    GlyphBitmap glyph;
    if (!face_)
        return glyph;
    if (code == U'\t') {
        // Glyph adds the face's own styles again, so only the extra ones are passed.
        glyph.advance = kSpacesPerTab * Glyph(U' ', style & ~style_).advance;
        return glyph;
    }
    if (code < 0x20 || code == 0x7F)
        return glyph;
    // A character the font lacks gives index 0, the font's missing-glyph picture.
    const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(code));
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0)
        return glyph;
    FT_GlyphSlot slot = face_->glyph;
    // Styles reshape the outline, so they come before rendering, and before the advance is read
    // because emboldening widens it.
    if (style & kGlyphBold)
        FT_GlyphSlot_Embolden(slot);
    if (style & kGlyphSlanted)
        FT_GlyphSlot_Oblique(slot);
    glyph.advance = RoundToPixels(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.coverage.resize(size_t(glyph.width) * glyph.height);
    // FreeType's rows may be padded or stored bottom-up (negative pitch), so each is copied
    // separately into tightly packed ones.
    for (int y = 0; y < glyph.height; ++y)
        std::memcpy(&glyph.coverage[size_t(y) * glyph.width], bitmap.buffer + ptrdiff_t(y) * bitmap.pitch,
                    size_t(glyph.width));
    return glyph;
}
