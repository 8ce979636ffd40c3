/*
 * Tests how the settings file turns into variables and fonts. Variables go from a written
 * Setting.xml through LoadSettingsFile into the process-wide VarDatabase and are read back by
 * name, while fonts are returned in a list by ReadFontSettings. Other tests drive the store
 * directly, to show how its integer, its text and the kept non-number text affect each other when
 * set or copied.
 */
#include "core/SettingsFile.h"
#include "core/VarDatabase.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The store is a singleton that outlives each test, so it is emptied on both sides: leftovers from
// other tests cannot satisfy a check here, and nothing loaded here reaches them.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { VarDatabase::Instance()->Clear(); }
    void TearDown() override { VarDatabase::Instance()->Clear(); }

    // Replaces Setting.xml in the test's folder and returns the loader's own result. It does not
    // clear the store itself.
    bool Load(const std::string& body)
    {
        folder_.Write("Setting.xml", body);
        return LoadSettingsFile(folder_.Path());
    }

    VarDatabase& store_ = *VarDatabase::Instance();
    TempFolder folder_;
};

TEST_F(SettingsFileTest, VariablesAsTheCLibraryReadsThem)
{
    ASSERT_TRUE(Load(R"(<SettingList><InitVars>
        <var varID="OnlyName"/>
        <var varID="Negative" varVal="-40"/>
        <var varID="Fraction" varVal="7.9" varText="seven"/>
        <var varID="Letters" varVal="12abc"/>
        <var varID="NoNumber" varVal="abc"/>
        <var varID="Huge" varVal="99999999999999"/>
        <var varID="Tiny" varVal="-99999999999999"/>
        <var varID="Twice" varVal="1" varText="first"/>
        <var varID="Twice" varVal="2"/>
        <var varVal="5"/>
        <var varID="windowfullscreen" varVal="1"/>
        <var varID="LetterO" varVal="4O"/>
        <var varID="Empty" varVal=""/>
        <var varID="Spaced" varVal=" 7 "/>
        <var varID="Plus" varVal="+3"/>
        <var varID="SpaceAfterSign" varVal="- 5"/>
        <var varID="TwoNumbers" varVal="7 5"/>
      </InitVars></SettingList>)"));
    // `nonNumber`: the text kept for a reader with bounds, where it is not a
    // whole number; `noText`: it is not one since the entry gave none.
    const struct {
        const char* name;
        // Parsing stops at the first character that does not fit, so "7.9" gives 7 and "12abc"
        // gives 12. Values beyond the int range end at its nearest limit.
        int value;
        const char* text;
        const char* nonNumber;
        // Tells a missing varVal from an empty one: OnlyName and Empty both have the value 0 and
        // compare as "", but only OnlyName has no text at all.
        bool noText = false;
    } cases[] = {
        {"OnlyName", 0, "", "", true},
        {"Negative", -40, "", nullptr},
        {"Fraction", 7, "seven", "7.9"},
        {"Letters", 12, "", "12abc"},
        {"NoNumber", 0, "", "abc"},
        {"Huge", 2147483647, "", nullptr},  // a whole number still: the reader's bounds judge it
        {"Tiny", -2147483647 - 1, "", nullptr},
        {"Twice", 2, "", nullptr},  // the later entry replaces both values
        {"LetterO", 4, "", "4O"},
        {"Empty", 0, "", ""},
        {"Spaced", 7, "", nullptr},
        {"Plus", 3, "", nullptr},
        {"SpaceAfterSign", 0, "", "- 5"},
        {"TwoNumbers", 7, "", "7 5"},
    };
    for (const auto& c : cases) {
        // No case expects 99 or "default", so a variable that was never stored shows up as a
        // mismatch.
        EXPECT_EQ(store_.GetVal(c.name, 99), c.value) << c.name;
        EXPECT_EQ(store_.GetText(c.name, "default"), c.text) << c.name;
        // Three answers are possible: null for a whole number, a pointer to an empty optional when
        // the entry had no varVal, and a pointer to the original text otherwise.
        const std::optional<std::string>* nonNumber = store_.NonNumberText(c.name);
        EXPECT_EQ(nonNumber != nullptr, c.nonNumber != nullptr) << c.name;
        if (nonNumber && c.nonNumber) {
            EXPECT_EQ(!*nonNumber, c.noText) << c.name;
            EXPECT_EQ(nonNumber->value_or(""), c.nonNumber) << c.name;
        }
    }
    // The file set "windowfullscreen" to 1, so getting the default 0 shows that the other spelling
    // finds nothing.
    EXPECT_EQ(store_.GetVal("WindowFullScreen", 0), 0);  // names are case-sensitive
}

TEST_F(SettingsFileTest, MissingOrDamagedFileLeavesEveryReaderOnItsDefault)
{
    // No Setting.xml has been written yet at this point.
    EXPECT_FALSE(LoadSettingsFile(folder_.Path()));
    EXPECT_FALSE(Load("<SettingList><InitVars><var varID=\"A\" varVal=\"1\""));
    // The element for A was complete before the text broke off, yet nothing of a damaged file is
    // stored.
    EXPECT_EQ(store_.GetVal("A", 7), 7);
    // Well-formed XML counts as loaded even when it has another root or no variables.
    EXPECT_TRUE(Load("<Other/>"));
    EXPECT_TRUE(Load("<SettingList/>"));
}

TEST_F(SettingsFileTest, StoreKeepsIntegerAndTextApart)
{
    store_.SetText("Name", "text");
    store_.SetVal("Name", 3);
    EXPECT_EQ(store_.GetText("Name", "d"), "text");
    store_.SetVal("OnlyNumber", 4);
    EXPECT_EQ(store_.GetText("OnlyNumber", "d"), "d");

    store_.SetText("Source", "copied");
    store_.SetVal("Target", 9);
    // Source has a text but no integer, so the copy brings the text over and leaves the 9 of
    // Target in place.
    store_.CopyVar("Source", "Target");
    EXPECT_EQ(store_.GetText("Target", ""), "copied");
    EXPECT_EQ(store_.GetVal("Target", 0), 9);
}

// Scripts set integers only: what they set, or copy from a number, is one.
TEST_F(SettingsFileTest, AnIntegerSetSinceTheFileIsANumberAgain)
{
    store_.SetValFromText("Set", "abc");
    store_.SetValFromText("CopiedOver", "4O");
    store_.SetValFromText("Garbled", "x1");
    store_.SetVal("Number", 5);
    store_.SetVal("Set", 3);
    // Copying a plain number replaces the 4 read from "4O" with 5 and also drops the kept text.
    store_.CopyVar("Number", "CopiedOver");
    store_.CopyVar("Garbled", "Copy");
    EXPECT_EQ(store_.NonNumberText("Set"), nullptr);
    EXPECT_EQ(store_.NonNumberText("CopiedOver"), nullptr);
    EXPECT_EQ(store_.GetVal("CopiedOver", 0), 5);
    ASSERT_NE(store_.NonNumberText("Copy"), nullptr);  // the copy is as much a number as its source
    EXPECT_EQ(store_.NonNumberText("Copy")->value_or(""), "x1");
    store_.Clear();
    EXPECT_EQ(store_.NonNumberText("Garbled"), nullptr);
}

TEST_F(SettingsFileTest, FontsInDocumentOrder)
{
    folder_.Write("Setting.xml", R"(<SettingList><InitFonts>
        <font fontID="Main" fontPath="fonts\main.ttf" fontSize="18" fontBold="1"/>
        <font fontPath="nameless.ttf"/>
        <font fontID="Small" fontPath="fonts\small.ttf" fontSize="11" fontItalic="2"/>
      </InitFonts></SettingList>)");
    std::vector<FontSetting> fonts;
    ASSERT_TRUE(ReadFontSettings(folder_.Path(), fonts));
    // The entry without a fontID is skipped, so three elements give two fonts.
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].id, "Main");
    EXPECT_EQ(fonts[0].path, "fonts\\main.ttf");
    EXPECT_EQ(fonts[0].size, 18);
    EXPECT_TRUE(fonts[0].bold);
    // An absent fontItalic means false, while the value 2 on the second font counts as true.
    EXPECT_FALSE(fonts[0].italic);
    EXPECT_EQ(fonts[1].id, "Small");
    EXPECT_TRUE(fonts[1].italic);

    std::vector<FontSetting> none;
    EXPECT_FALSE(ReadFontSettings(folder_.Path() + "missing/", none));
}

}  // namespace
