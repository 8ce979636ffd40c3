#pragma once

// How a text is placed in its box. The engine and its toolkit are handed
// numeric text formats; DecodeTextFormat turns any of them into this.
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextFormat {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Lines are broken between words to fit the box width; otherwise a line
    // ends only at a line break and is cut off at the box edges.
    bool wrap = false;
};

// Alignment of the text a bitmap-font sprite shows (IND_Entity2d::SetAlign).
enum IND_Align { IND_CENTER = 300, IND_RIGHT = 301, IND_LEFT = 302 };

// Numeric formats are sums of flags: 1 left, 2 centred, 4 right, 8 top,
// 16 middle, 32 bottom, 256 word wrapping; no horizontal flag means left, no
// vertical flag top. Scene text boxes pass 256 + horizontal + vertical (273,
// 276, 290, ...), the toolkit single-line labels 10, 17, 18 and 529, and the
// sprite alignments above are whole values of their own.
TextFormat DecodeTextFormat(int format);

// The numeric format that places text as `format` does, with word wrapping on.
int WordWrapped(int format);
