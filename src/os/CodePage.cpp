/*
 * Converts wide text to a numbered code page with iconv, in a loop that survives characters the
 * target cannot hold. Each pass appends what was converted, then either goes on or replaces one
 * character and steps over it.
 */
#include "os/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace os {
namespace {

constexpr char kDefaultCharacter = '?';

std::string EncodingName(unsigned codePage)
{
    switch (codePage) {
    case 0:
    case 65001:
        return "UTF-8";
    case 1200:
        return "UTF-16LE";
    case 20127:
        return "ASCII";
    case 28591:
        return "ISO-8859-1";
    default:
        // Other numbers become iconv's CP names, so 1252 gives CP1252; a name iconv does not know
        // makes the conversion return false with out empty.
        return "CP" + std::to_string(codePage);
    }
}

}  // namespace

bool WideToCodePage(const std::wstring& text, unsigned codePage, std::string& out)
{
    out.clear();
    iconv_t cd = iconv_open(EncodingName(codePage).c_str(), "WCHAR_T");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    // iconv takes a pointer to non-const bytes, so it works on a copy of the text.
    std::vector<char> input(reinterpret_cast<const char*>(text.data()),
                            reinterpret_cast<const char*>(text.data() + text.size()));
    char* in = input.data();
    size_t inLeft = input.size();
    // The extra 16 bytes keep room for output even with very short text.
    std::vector<char> buffer(text.size() * 4 + 16);
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the result is looked at, since a failing call may already have converted
        // the characters ahead of the bad one.
        out.append(buffer.data(), buffer.size() - outLeft);
        // A full buffer is no error: in and inLeft have advanced, and the next pass reuses the
        // buffer from its start.
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // A character the code page cannot hold (or a broken one) becomes the
        // code page's default character, and the rest is still converted.
        out += kDefaultCharacter;
        in += sizeof(wchar_t);
        // The minimum keeps the unsigned count from wrapping below zero, which would keep the loop
        // running past the input.
        inLeft -= std::min(inLeft, sizeof(wchar_t));
    }
    iconv_close(cd);
    return true;
}

}  // namespace os
