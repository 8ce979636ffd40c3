/*
 * Builds the message in one pass over the template; an inserted argument is not scanned again, so
 * a percent sign inside it stays as typed.
 */
#include "ui/MessageText.h"

namespace ostrel {

std::wstring FillPlaceholder(const std::wstring& text, const std::wstring& argument)
{
    std::wstring result;
    bool filled = false;
    for (size_t i = 0; i < text.size() && result.size() < kMessageMaxLength; ++i) {
        if (text[i] != L'%') {
            result += text[i];
        } else if (text.compare(i, 2, L"%%") == 0) {
            result += L'%';
            ++i;
        } else if (!filled && text.compare(i, 2, L"%s") == 0) {
            result += argument;
            filled = true;
            ++i;
        } else if (!filled && text.compare(i, 3, L"%ls") == 0) {
            result += argument;
            filled = true;
            i += 2;
        } else {
            result += text[i];
        }
    }
    // One long argument can overshoot the loop's limit: 1000 characters plus 100 make 1100, cut
    // here to 1023.
    if (result.size() > kMessageMaxLength)
        result.resize(kMessageMaxLength);
    return result;
}

}  // namespace ostrel
