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

// Left (1) and top (8) are the defaults and need no test.
enum : int {
    kCenter = 2,
    kRight = 4,
    kMiddle = 16,
    kBottom = 32,
    kWordWrap = 256,
};

}  // namespace

TextFormat DecodeTextFormat(int format)
{
    TextFormat result;
    for (const WholeFormat& whole : kWholeFormats) {
        if (whole.value == format) {
            result.horizontal = whole.horizontal;
            result.vertical = whole.vertical;
            return result;
        }
    }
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
