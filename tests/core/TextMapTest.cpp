/*
 * Checks how TextMap reads XML text files into numbered tables and hands out their entries. Each
 * test writes small files into a temporary folder, loads them into a table and then looks entries
 * up by id or searches the log for the line the load wrote. TextMap is one shared instance, so the
 * fixture empties it before and after each test; texts left by one test would otherwise answer
 * lookups in the next. A lookup without a table asks table 0 before table 1, and a later load
 * replaces an entry of the same id in its table.
 */
#include "DummyEngine.h"
#include "core/TextMap.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class TextMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log goes to a folder of this process: test programs running
        // side by side would otherwise write and restart one shared file.
        static TempFolder logFolder;
        DebugLog::SetFolder(logFolder.Path());
        texts_.Clear();
    }
    void TearDown() override { texts_.Clear(); }

    bool Load(const std::string& name, const std::string& body, int table)
    {
        // LoadTexts takes a path, so the body goes to disk first. Its result is passed on, which
        // lets a test expect a failed load as well as a good one.
        return texts_.LoadTexts(folder_.Write(name, body), table);
    }

    TextMap& texts_ = *TextMap::Instance();
    TempFolder folder_;
};

TEST_F(TextMapTest, EntriesDecodeAndReplaceEscapes)
{
    // In a raw string \n and \t stay a backslash and a letter, so the file holds true escapes that
    // TextMap has to replace.
    ASSERT_TRUE(Load("text.xml", R"(<texts>
        <text id="two_lines" t="first\nsecond\tend" cp="1252"/>
        <text id="cyrillic" t="Привет" cp="1251"/>
      </texts>)", 1));
    const TextEntry& lines = texts_.GetText("two_lines");
    EXPECT_EQ(lines.text, L"first\nsecond\tend");
    // The source keeps the attribute as the file has it; the doubled backslashes are C++ spelling
    // for single ones.
    EXPECT_EQ(lines.source, "first\\nsecond\\tend");
    EXPECT_EQ(lines.codePageText, "first\nsecond\tend");
    const TextEntry& cyrillic = texts_.GetText("cyrillic");
    EXPECT_EQ(cyrillic.text, L"Привет");
    EXPECT_EQ(cyrillic.codePageText, "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(cyrillic.codePage, 1251u);
}

TEST_F(TextMapTest, LookupOrderAndReplacement)
{
    ASSERT_TRUE(Load("textui.xml", R"(<texts><text id="shared" t="interface" cp="1252"/></texts>)", 0));
    ASSERT_TRUE(Load("text.xml", R"(<texts><text id="shared" t="general" cp="1252"/>
        <text id="story" t="from text" cp="1252"/></texts>)", 1));
    // Loaded into the table text.xml went to: "story" is replaced, while "shared", which this file
    // lacks, stays.
    ASSERT_TRUE(Load("textStory.xml", R"(<texts><text id="story" t="from story" cp="1252"/></texts>)", 1));
    EXPECT_EQ(texts_.GetText("shared").text, L"interface");
    EXPECT_EQ(texts_.GetText("story").text, L"from story");
    EXPECT_EQ(texts_.GetText("unknown").text, L"");

    // With a table given, only that one is searched: "shared" is "general" here although table 0
    // wins the open lookup.
    EXPECT_EQ(texts_.GetText("shared", 1).text, L"general");
    EXPECT_EQ(texts_.GetText("story", 0).text, L"");
    // Table 2 exists but holds nothing; -1 and kTableCount lie just outside the range. All three
    // give an entry with an empty id.
    EXPECT_EQ(texts_.GetText("shared", 2).id, "");
    EXPECT_EQ(texts_.GetText("shared", -1).id, "");
    EXPECT_EQ(texts_.GetText("shared", TextMap::kTableCount).id, "");
}

// A character the code page cannot hold is written as "?"; the rest of the
// text is kept.
TEST_F(TextMapTest, CodePageTextSubstitutesWhatItCannotHold)
{
    ASSERT_TRUE(Load("text.xml", R"(<texts>
        <text id="mixed" t="aüb Привет\nc" cp="1251"/>
        <text id="latin" t="ü ж" cp="28591"/>
        <text id="unknown" t="x" cp="7"/>
      </texts>)", 1));
    // Only the ü becomes "?", as 1251 has no byte for it; the escape at the end is still replaced.
    EXPECT_EQ(texts_.GetText("mixed").codePageText, "a?b \xCF\xF0\xE8\xE2\xE5\xF2\nc");
    EXPECT_EQ(texts_.GetText("latin").codePageText, "\xFC ?");
    EXPECT_EQ(texts_.GetText("latin").text, L"ü ж");
    EXPECT_EQ(texts_.GetText("unknown").codePageText, "");
}

TEST_F(TextMapTest, BadFilesKeepWhatWasReadBefore)
{
    EXPECT_FALSE(texts_.LoadTexts(folder_.Path() + "missing.xml", 0));
    EXPECT_FALSE(Load("root.xml", "<other/>", 0));
    // The load fails at "b", yet "a", read before it, stays in the table and "c" after it never
    // gets there.
    EXPECT_FALSE(Load("partial.xml", R"(<texts><text id="a" t="kept" cp="1252"/>
        <text id="b" t="no code page"/><text id="c" t="never read" cp="1252"/></texts>)", 0));
    EXPECT_EQ(texts_.GetText("a").text, L"kept");
    EXPECT_EQ(texts_.GetText("c").text, L"");
    // An entry that is not UTF-8 is skipped with a warning; the rest load.
    EXPECT_TRUE(Load("invalid.xml", "<texts><text id=\"bad\" t=\"\xC3\x28\" cp=\"1252\"/>"
                                   "<text id=\"good\" t=\"fine\" cp=\"1252\"/></texts>", 3));
    // 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue, so "bad" is left out.
    EXPECT_EQ(texts_.GetText("good").text, L"fine");
    EXPECT_EQ(texts_.GetText("bad").id, "");
    EXPECT_EQ(texts_.GetText("damaged").id, "");
    EXPECT_FALSE(Load("truncated.xml", "<texts><text id=\"x\" t=\"y\" cp=\"1", 4));
}

// The caller's line names only the table; this one says which file, which
// text and what it lacks, since every text after it is missing too.
TEST_F(TextMapTest, AFileThatStopsEarlyIsNamedWithTheText)
{
    const struct {
        const char* body;
        const char* warning;
    } cases[] = {
        {R"(<texts><text id="a" t="x" cp="1252"/><text id="b" t="no code page"/></texts>)",
         R"(: text "b" has no cp; it and the texts after it are not read)"},
        {R"(<texts><text id="a" t="x" cp="1252"/><text id="b" cp="1252"/></texts>)",
         R"(: text "b" has no t; it and the texts after it are not read)"},
        {R"(<texts><text id="a" t="x" cp="1252"/><text t="no id" cp="1252"/></texts>)",
         R"(: the text after "a" has no id; it and the texts after it are not read)"},
        {R"(<texts><text t="no id" cp="1252"/></texts>)", ": the first text has no id; it and the texts after it are not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Set before the load, so that the text it returns includes the line this load writes.
        const LogMark log;
        const std::string path = folder_.Write("textStory.xml", c.body);
        EXPECT_FALSE(texts_.LoadTexts(path, 1));
        EXPECT_NE(log.Text().find("!Warning: TextMap: " + path + c.warning + "\n"), std::string::npos) << log.Text();
    }

    const LogMark log;
    const std::string damaged = folder_.Write("text.xml", "<texts>\n<text id=\"a\" t=\"x\" cp=\"1252\">\n</texts>");
    // The text element is never closed, which the parser notices at </texts>, the third line of
    // the file.
    EXPECT_FALSE(texts_.LoadTexts(damaged, 1));
    EXPECT_FALSE(texts_.LoadTexts(folder_.Path() + "textAny.xml", 3));
    EXPECT_NE(log.Text().find("!Warning: TextMap: cannot read text file " + damaged + ": line 3: Error reading end tag.\n"),
              std::string::npos)
        << log.Text();
    EXPECT_NE(log.Text().find("!Warning: TextMap: cannot read text file " + folder_.Path() + "textAny.xml: not found\n"),
              std::string::npos);
}

TEST_F(TextMapTest, RandomIdsNeverRepeatInARow)
{
    EXPECT_EQ(texts_.GetRandomTextId(3), "");
    ASSERT_TRUE(Load("one.xml", R"(<texts><text id="only" t="x" cp="0"/></texts>)", 4));
    // With a single id the rule against repeats has to give way, and the same id comes back each
    // time.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts_.GetRandomTextId(4), "only");
    ASSERT_TRUE(Load("any.xml", R"(<texts><text id="a" t="x" cp="0"/><text id="b" t="x" cp="0"/>
        <text id="c" t="x" cp="0"/></texts>)", 3));
    std::set<std::string> seen;
    std::string previous = texts_.GetRandomTextId(3);
    // Each id is compared with the one just before it; the set shows that all three ids turn up
    // and the draw does not merely swap between two.
    for (int i = 0; i < 200; ++i) {
        std::string id = texts_.GetRandomTextId(3);
        EXPECT_NE(id, previous);
        seen.insert(id);
        previous = id;
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
