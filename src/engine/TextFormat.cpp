/*
 * Turns numeric text formats into alignment and wrapping, and adds wrapping to a format while it
 * stays numeric. Both directions consult the same table of whole values before treating a number
 * as flags.
 */
#include "engine/TextFormat.h"

namespace {

// The one table from numeric formats to placement. Whole values are looked
// up first; any other value is read flag by flag.
struct WholeFormat {
    int value;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
};

constexpr WholeFormat kWholeFormats[] = {
    {IND_CENTER, HorizontalAlign::Center, VerticalAlign::Top},
    {IND_RIGHT, HorizontalAlign::Right, VerticalAlign::Top},
    {IND_LEFT, HorizontalAlign::Left, VerticalAlign::Top},
};

enum : int {
    kLeft = 1,
    kCenter = 2,
    kRight = 4,
    kTop = 8,
    kMiddle = 16,
    kBottom = 32,
    kWordWrap = 256,
};

}  // namespace

TextFormat DecodeTextFormat(int format)
{
    TextFormat result;
    // These values would also pass as flag sums: 300 is 256 + 32 + 8 + 4, which would read as
    // right, bottom and wrapped.
    for (const WholeFormat& whole : kWholeFormats) {
        if (whole.value == format) {
            result.horizontal = whole.horizontal;
            result.vertical = whole.vertical;
            return result;
        }
    }
    // Centre wins over right and middle over bottom when both are set; 273 (256 + 16 + 1) gives
    // left, middle, wrapped.
    if (format & kCenter)
        result.horizontal = HorizontalAlign::Center;
    else if (format & kRight)
        result.horizontal = HorizontalAlign::Right;
    if (format & kMiddle)
        result.vertical = VerticalAlign::Middle;
    else if (format & kBottom)
        result.vertical = VerticalAlign::Bottom;
    result.wrap = (format & kWordWrap) != 0;
    return result;
}

int WordWrapped(int format)
{
    for (const WholeFormat& whole : kWholeFormats) {
        if (whole.value == format) {
            const int horizontal = whole.horizontal == HorizontalAlign::Center  ? kCenter
                                   : whole.horizontal == HorizontalAlign::Right ? kRight
                                                                                : kLeft;
            // Rebuilt from flags because 301 already contains 256, so setting that bit would
            // change nothing; it becomes 4 + 8 + 256 = 268.
            return horizontal | kTop | kWordWrap;
        }
    }
    return format | kWordWrap;
}
