#pragma once
#include <stdexcept>
#include <string>

// The error the UTF-8 conversions throw; its message is one of
// "Invalid UTF-8 sequence." or "Error in conversion.".
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 to wide text, any length. Throws ConversionError("Invalid UTF-8
// sequence.") on a malformed sequence, so a loader can skip that entry.
std::wstring Utf8ToWide(const std::string& text);
// As Utf8ToWide, but false (and `wide` unchanged) for a malformed sequence.
bool TryUtf8ToWide(const std::string& text, std::wstring& wide);

// Wide text to UTF-8, any length. Throws ConversionError("Error in
// conversion.") for a value that is no Unicode character.
std::string WideToUtf8(const std::wstring& text);

// As WideToUtf8, but a result longer than 1023 bytes throws "Error in conversion.".
std::string WideToUtf8Limited(const std::wstring& text);

bool CharEqualNoCase(wchar_t a, wchar_t b);

// A player's name made safe as a file name (it names the saved game file).
std::wstring MakeFileSafeName(const std::wstring& name, bool encodeDots);

// Whether the text would show nothing, whatever the font: every character in
// it (if any) is Unicode white space or one that draws no mark of its own (a
// format character such as the soft hyphen, a joiner or a direction mark, the
// braille blank, a Hangul filler, a variation selector).
bool DrawsNothing(const std::wstring& text);

// Re-seeds the process-wide generator with the current second, then draws:
// every call within one second gives the same value in [0, 1].
double RandomUnit();
double RandomRange(double min, double max);

// The integer the C library's atoi reads from the start of the text, but
// clamped to the int range where atoi's result would be undefined.
int CTextToInt(const char* text);
// True when the text is such a number and nothing more: digits with an
// optional sign, white space around them allowed. One past the int range
// still is one (CTextToInt clamps it).
bool IsWholeNumber(const char* text);
