#include "PakWriter.h"
#include "DummyEngine.h"
#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/XmlDocument.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST(XmlDocumentTest, NestingDepthIsBounded)
{
    TiXmlDocument document;
    EXPECT_TRUE(ParseXmlDocument(document, Nested(200)));
    EXPECT_FALSE(ParseXmlDocument(document, Nested(100000)));
    std::string unclosed;
    for (int i = 0; i < 100000; ++i)
        unclosed += "<a>";
    EXPECT_FALSE(ParseXmlDocument(document, unclosed));
    ParseXmlDocument(document, std::string(100000, '<'));  // must merely not crash
    // Self-closed elements, comments and quoted brackets do not count as depth.
    std::string flat = "<root>";
    for (int i = 0; i < 1000; ++i)
        flat += "<item a=\"<x>\"/><!-- <b> -->";
    flat += "</root>";
    EXPECT_TRUE(ParseXmlDocument(document, flat));
}

std::string Fixture(const std::string& name)
{
    return std::string(OSTREL_TEST_DATA) + "/xml/" + name;
}

// Closing tags before the root once bought room for deeper nesting.
TEST(XmlDocumentTest, StrayClosingTagsDoNotDeepenTheLimit)
{
    TiXmlDocument document;
    EXPECT_FALSE(LoadXmlDocument(document, Fixture("stray_closing_tags.xml")));
    EXPECT_TRUE(ParseXmlDocument(document, "</z></z>" + Nested(200)));
}

// A text cut inside a UTF-8 sequence once made the parser step past its end.
// The bytes beyond the end are set so that a parser reading there would find
// the attribute closed and the document whole.
TEST(XmlDocumentTest, TextCutInsideAUtf8SequenceIsNeverReadPast)
{
    TiXmlDocument document;
    EXPECT_FALSE(LoadXmlDocument(document, Fixture("truncated_utf8.xml")));
    std::string text = ReadWholeFile(Fixture("truncated_utf8.xml"));
    const size_t length = text.size();
    text += "---\"/>";
    text.resize(length);
    EXPECT_FALSE(ParseXmlDocument(document, text));
}

TEST(XmlDocumentTest, LoadsThroughTheArchiveAndSavesALooseFile)
{
    TempFolder folder;
    const std::string previous = os::ProgramFolder();
    os::SetProgramFolder(folder.Path());
    PakInterface* reader = GetPakInterface();
    const std::string key = reader->key;
    reader->key = "xmltestkey";
    folder.Write("xml.pak", BuildPak({{"data\\packed.xml", "<root value=\"12x\"/>", 0},
                                      {"data\\flipped.xml", "<root value=\"12x\"?>", 0}},
                                     reader->key));
    ASSERT_TRUE(reader->AddArchive("xml.pak"));

    TiXmlDocument document;
    ASSERT_TRUE(LoadXmlDocument(document, "DATA/Packed.xml"));
    EXPECT_EQ(XmlIntAttribute(document.RootElement(), "value"), 12);
    EXPECT_EQ(XmlIntAttribute(document.RootElement(), "absent", -3), -3);
    EXPECT_EQ(XmlTextAttribute(document.RootElement(), "absent", "none"), "none");
    EXPECT_FALSE(LoadXmlDocument(document, "data/absent.xml"));
    // A file of the archive that does not parse names the archive as damaged.
    static TempFolder logFolder;
    DebugLog::SetFolder(logFolder.Path());
    LogMark log;
    EXPECT_FALSE(LoadXmlDocument(document, "data/flipped.xml"));
    EXPECT_NE(log.Text().find("!Warning: Resources: data/flipped.xml in xml.pak is damaged"), std::string::npos)
        << log.Text();

    const std::string saved = folder.Path() + "saved.xml";
    ASSERT_TRUE(SaveXmlDocument(document, saved));
    TiXmlDocument again;
    ASSERT_TRUE(LoadXmlDocument(again, saved));
    EXPECT_STREQ(again.RootElement()->Attribute("value"), "12x");

    reader->key = key;
    os::SetProgramFolder(previous);
}

}  // namespace
