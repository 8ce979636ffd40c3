/*
 * Checks the text helpers: conversion between UTF-8 and wide strings, names made fit for files,
 * number reading in the manner of atoi and a random range seeded by the clock. The functions are
 * called directly and keep no state the tests must reset. The conversions report input they cannot
 * handle by throwing ConversionError.
 */
#include "core/TextUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtilsTest, Utf8RoundTrips)
{
    const std::string samples[] = {"", "plain", "Grüße", "Привет, мир", "日本語", "emoji \xF0\x9F\x8E\xB2",
                                   std::string(5000, 'x')};
    for (const std::string& sample : samples)
        EXPECT_EQ(WideToUtf8(Utf8ToWide(sample)), sample);
    // The emoji's four bytes become one wchar_t holding the whole code point, which needs a 32-bit
    // wchar_t as on Linux.
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x8E\xB2"), std::wstring(1, static_cast<wchar_t>(0x1F3B2)));
    EXPECT_EQ(Utf8ToWide(std::string(1023, 'a')).size(), 1023u);
    EXPECT_EQ(Utf8ToWide(std::string(1024, 'a')).size(), 1024u);  // any length converts
}

TEST(TextUtilsTest, InvalidInputThrowsTheConversionMessages)
{
    // Among these are a continuation byte alone, sequences cut short, a five-byte form and a bad
    // byte after good text; all give the same message.
    const std::string invalid[] = {"\x80", "\xC3", "\xC3\x28", "\xE2\x82", "\xF8\x88\x80\x80\x80",
                                   "\xC0\xAF" /* overlong */, "\xED\xA0\x80" /* surrogate */, "ok\xFF"};
    for (const std::string& text : invalid) {
        try {
            Utf8ToWide(text);
            ADD_FAILURE() << "accepted invalid UTF-8";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), "Invalid UTF-8 sequence.");
        }
    }
    // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own.
    EXPECT_THROW(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), ConversionError);
    // The limited conversion takes at most 1023 characters: one more throws, with a message
    // different from that for invalid text.
    EXPECT_EQ(WideToUtf8Limited(std::wstring(1023, L'a')).size(), 1023u);
    try {
        WideToUtf8Limited(std::wstring(1024, L'a'));
        ADD_FAILURE() << "accepted an overlong text";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Error in conversion.");
    }
}

TEST(TextUtilsTest, FileSafeNames)
{
    // A character unfit for a file name is replaced by its decimal code: a space gives 32, a slash
    // 47. Device names get "!" before any extension, so CON.txt becomes CON!.txt, and a dot turns
    // into 46 only when encodeDots is set.
    const struct {
        std::wstring name;
        bool encodeDots;
        std::wstring safe;
    } cases[] = {
        {L"Anna Maria", false, L"Anna32Maria"},
        {L"left/right", false, L"left47right"},
        {L"a\\b:c", false, L"a92b58c"},
        {L"con", false, L"con!"},
        {L"CON.txt", false, L"CON!.txt"},
        {L"com1", false, L"com1!"},
        {L"com", false, L"com"},
        {L"lpt10", false, L"lpt10"},
        {L"", false, L"!"},
        {L"..", false, L"..!"},
        {L"a.b", true, L"a46b"},
        {L"nul", true, L"nul!"},
        {L"Ирина", false, L"Ирина"},
        {L"$%-_@~!(){}^#&+=[]", false, L"$%-_@~!(){}^#&+=[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFileSafeName(c.name, c.encodeDots), c.safe);
}

TEST(TextUtilsTest, CTextToIntClampsWhereAtoiWouldOverflow)
{
    // Reading stops at the first character that is not a digit, so "+7.9" gives 7. The smallest
    // int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},       {"  -40", -40}, {"+7.9", 7},       {"12abc", 12},
        {"abc", 0},       {"", 0},        {"- 5", 0},        {"2147483647", 2147483647},
        {"2147483648", 2147483647},       {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTextToInt(c.text), c.value) << c.text;
}

TEST(TextUtilsTest, RandomRangeRepeatsWithinOneSecond)
{
    // Re-seeding by the second makes two calls agree unless a second boundary
    // falls between them; three tries make that practically certain not to.
    bool equal = false;
    for (int i = 0; i < 3 && !equal; ++i)
        equal = RandomRange(2.0, 5.0) == RandomRange(2.0, 5.0);
    EXPECT_TRUE(equal);
    const double value = RandomRange(2.0, 5.0);
    EXPECT_GE(value, 2.0);
    EXPECT_LE(value, 5.0);
}

}  // namespace
