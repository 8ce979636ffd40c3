/*
 * Converts between UTF-8 and wide text, turns names into file names, detects text that shows
 * nothing, draws random numbers and reads integers. Utf8ToWide and WideToUtf8 are strict and throw
 * ConversionError; TryUtf8ToWide and WideToUtf8Limited are built on them. Both directions treat
 * one wide character as one code point, without surrogate pairs. CTextToInt and IsWholeNumber
 * share ReadCInt, the first using its value and the second where it stopped.
 */
#include "core/TextUtils.h"

#include "os/Random.h"
#include "os/WallClock.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <cwctype>

namespace {

const char* const kInvalidSequence = "Invalid UTF-8 sequence.";
const char* const kConversionError = "Error in conversion.";

bool IsContinuation(unsigned char c)
{
    // Continuation bytes have the top bits 10, as 0x82 does: 0x82 & 0xC0 is 0x80.
    return (c & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, uint32_t code)
{
    // The size of the code decides the number of bytes: 0x20AC falls below 0x10000 and gives E2 82
    // AC. The caller has already refused surrogates and codes above 0x10FFFF.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsReservedDeviceName(const std::wstring& base)
{
    auto equals = [&](const wchar_t* word, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            // Reads `base` without a bounds check, so the length tests below must come before any
            // call.
            if (!CharEqualNoCase(base[i], word[i]))
                return false;
        }
        return true;
    };
    if (base.size() == 3)
        return equals(L"aux", 3) || equals(L"con", 3) || equals(L"prn", 3) || equals(L"nul", 3);
    // Any digit counts as the fourth character, so "COM7" is reserved; "com10" has five characters
    // and is not.
    if (base.size() == 4 && base[3] >= L'0' && base[3] <= L'9')
        return equals(L"lpt", 3) || equals(L"com", 3);
    return false;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text)
{
    std::wstring out;
    // Each byte yields at most one character, so the byte count is enough room.
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        uint32_t code;
        size_t extra;
        uint32_t minimum;
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte gives the top bits of the code, the number of bytes to follow and the
            // smallest code that needs this length.
            code = lead & 0x1F, extra = 1, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F, extra = 2, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07, extra = 3, minimum = 0x10000;
        } else {
            throw ConversionError(kInvalidSequence);
        }
        // i + extra is the index of the last byte needed: a three-byte lead at index 1 of a 3-byte
        // text needs index 3 and is refused, which keeps the loop below inside the text.
        if (i + extra >= n)
            throw ConversionError(kInvalidSequence);
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(c))
                throw ConversionError(kInvalidSequence);
            // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        // The minimum refuses codes written longer than necessary: C0 80 decodes to 0, below 0x80.
        // Surrogates and codes beyond Unicode are refused too.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            throw ConversionError(kInvalidSequence);
        out += static_cast<wchar_t>(code);
        i += extra + 1;
    }
    return out;
}

bool TryUtf8ToWide(const std::string& text, std::wstring& wide)
{
    try {
        // The assignment happens only after the whole conversion, so an exception leaves `wide` as
        // it was.
        wide = Utf8ToWide(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const uint32_t code = static_cast<uint32_t>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            throw ConversionError(kConversionError);
        AppendUtf8(out, code);
    }
    return out;
}

std::string WideToUtf8Limited(const std::wstring& text)
{
    std::string out = WideToUtf8(text);
    // The limit counts bytes, not characters: 512 two-byte letters make 1024 bytes and throw.
    if (out.size() > 1023)
        throw ConversionError(kConversionError);
    return out;
}

bool CharEqualNoCase(wchar_t a, wchar_t b)
{
    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}

std::wstring MakeFileSafeName(const std::wstring& name, bool encodeDots)
{
    static const wchar_t kKept[] = L"$%-_@~!(){}^#&+=[]";
    std::wstring result;
    for (wchar_t c : name) {
        const bool ascii = static_cast<uint32_t>(c) <= 127;
        // The test for 0 is needed because wcschr also finds the terminator of kKept.
        const bool kept = !ascii || std::iswalnum(static_cast<wint_t>(c)) || (c != 0 && std::wcschr(kKept, c)) ||
                          (c == L'.' && !encodeDots);
        // Other characters are written as their decimal code: "a b" becomes "a32b", and a dot
        // becomes 46 when dots are encoded.
        if (kept)
            result += c;
        else
            result += std::to_wstring(static_cast<int>(c));
    }
    // An empty name or one made only of dots gets a mark, since "." and ".." name directories:
    // ".." becomes "..!".
    if (!encodeDots && result.find_first_not_of(L'.') == std::wstring::npos)
        return result + L"!";

    std::wstring base = result;
    std::wstring extension;
    if (!encodeDots) {
        // Split at the first dot, because Windows reserves a device name whatever extension
        // follows: "con.tar.gz" becomes "con!.tar.gz".
        const size_t dot = result.find(L'.');
        if (dot != std::wstring::npos) {
            base = result.substr(0, dot);
            extension = result.substr(dot);
        }
    }
    if (IsReservedDeviceName(base))
        return base + L"!" + extension;
    return result;
}

namespace {

// The characters that show no mark of their own, a range each: Unicode's
// white space, its default-ignorable characters (the soft hyphen, joiners,
// direction marks and other format characters, the Hangul fillers, variation
// selectors, tags), the interlinear annotation and Egyptian hieroglyph
// format controls, and the braille pattern without dots. The format
// characters that draw a sign over the digits after them (the Arabic number
// signs and their kin) are not among them.
struct CharRange {
    uint32_t first, last;
};
constexpr CharRange kBlankRanges[] = {
    {0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},       {0xA0, 0xA0},       {0xAD, 0xAD},
    {0x34F, 0x34F},   {0x61C, 0x61C},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x2000, 0x200F}, {0x2028, 0x202F},   {0x205F, 0x206F},   {0x2800, 0x2800},
    {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool DrawsNoMark(wchar_t c)
{
    const uint32_t code = static_cast<uint32_t>(c);
    // Both ends of a range are included. The scan tries the ranges one by one and does not depend
    // on their order.
    for (const CharRange& range : kBlankRanges)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

}  // namespace

bool DrawsNothing(const std::wstring& text)
{
    for (wchar_t c : text)
        if (!DrawsNoMark(c))
            return false;
    return true;
}

double RandomUnit()
{
    // TextMap::GetRandomTextId draws from the same generator, so seeding here also affects its
    // next picks.
    os::SeedRandom(static_cast<unsigned>(os::UnixSecondsNow()));
    return os::Rand() / 32767.0;
}

double RandomRange(double min, double max)
{
    // Calls within one second land at the same fraction of their ranges: a draw of 0.5 gives 15
    // for 10 to 20 and 50 for 0 to 100.
    return min + RandomUnit() * (max - min);
}

namespace {

bool IsSpaceChar(char c)
{
    // The cast matters for UTF-8 bytes above 0x7F: where char is signed they are negative, and
    // isspace is undefined for such values.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigitChar(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads as atoi does; `end` is left after the last digit read, or at the
// start of the text when there is no digit.
int ReadCInt(const char* text, const char*& end)
{
    const char* const start = text;
    while (IsSpaceChar(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // A sign without a digit after it, as in "+x", counts as no number, so `end` goes back to the
    // start.
    end = IsDigitChar(*text) ? text : start;
    long long value = 0;
    for (; IsDigitChar(*text); ++text) {
        value = value * 10 + (*text - '0');
        // Clamping at every digit keeps long input from overflowing. The limit is one above
        // INT_MAX so that "-2147483648" survives the negation; without a sign the same value is
        // cut to 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
        end = text + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int CTextToInt(const char* text)
{
    const char* end = nullptr;
    // The text must not be null. Anything after the digits is ignored: "1251x" gives 1251, and a
    // text without digits gives 0.
    return ReadCInt(text, end);
}

bool IsWholeNumber(const char* text)
{
    const char* end = nullptr;
    ReadCInt(text, end);
    // No digit was read, so an empty text or a lone sign is no number.
    if (end == text)
        return false;
    while (IsSpaceChar(*end))
        ++end;
    return *end == '\0';
}
