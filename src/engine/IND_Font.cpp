/*
 * Finds glyphs by byte code and lays out a text in two passes. The first pass walks the bytes,
 * puts each glyph at the pen and records where every line starts and how wide it is. The second
 * shifts whole lines, which has to wait because centring and right alignment need the widest line.
 */
#include "engine/IND_Font.h"

#include "engine/IND_Surface.h"

#include <algorithm>

IND_Font::IND_Font() = default;
IND_Font::~IND_Font() = default;

const IND_Font::Glyph* IND_Font::Find(uint8_t code) const
{
    auto found = glyphs_.find(code);
    return found == glyphs_.end() ? nullptr : &found->second;
}

void IND_Font::LayOut(const std::string& text, int lineSpacing, int charSpacing, IND_Align align,
                      std::vector<PlacedGlyph>& placed, int& width, int& height) const
{
    placed.clear();
    width = 0;
    height = 0;
    if (!IsLoaded())
        return;
    // The line distance counts from line top to line top, so glyph heights play no part in it.
    const int pitch = lineSpacing > 0 ? lineSpacing : height_;
    const HorizontalAlign horizontal = DecodeTextFormat(align).horizontal;

    // First pass: glyphs at their pen positions, remembering each line's extent.
    struct Line {
        size_t first;
        int width;
    };
    std::vector<Line> lines{{0, 0}};
    int pen = 0;
    bool lineHasGlyph = false;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back({placed.size(), 0});
            pen = 0;
            lineHasGlyph = false;
            continue;
        }
        const Glyph* glyph = Find(uint8_t(c));
        if (!glyph)
            continue;
        // Spacing is added before a glyph rather than after it, so a skipped character or a line's
        // end adds none.
        if (lineHasGlyph)
            pen += charSpacing;
        // The pointer leads into glyphs_, so a placed glyph is valid only until the font is
        // reloaded or deleted.
        placed.push_back({glyph, pen + glyph->offsetX, int(lines.size() - 1) * pitch + glyph->offsetY});
        pen += glyph->advance;
        lineHasGlyph = true;
        lines.back().width = pen;
    }
    for (const Line& line : lines)
        width = std::max(width, line.width);
    // An empty text still counts as one line, and a closing "\n" adds another.
    height = int(lines.size()) * pitch;

    // Second pass: each line moved into place within the widest.
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t end = i + 1 < lines.size() ? lines[i + 1].first : placed.size();
        int shift = 0;
        if (horizontal == HorizontalAlign::Center)
            shift = (width - lines[i].width) / 2;
        else if (horizontal == HorizontalAlign::Right)
            shift = width - lines[i].width;
        for (size_t g = lines[i].first; g < end; ++g)
            placed[g].x += shift;
    }
}
