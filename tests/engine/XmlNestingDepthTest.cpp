#include "engine/EngineXml.h"
#include "engine/detail/XmlNestingDepth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace {

// The text as the parser is handed it, with its padding of NULs.
std::string Padded(const std::string& text) { return text + std::string(4, '\0'); }

int BuiltDepth(const TiXmlNode* node)
{
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        deepest = std::max(deepest, BuiltDepth(child));
    return deepest + (node->ToElement() ? 1 : 0);
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Texts that once passed a pre-scan with rules of its own while the parser
// nested every element after them: a UTF-8 lead byte stepping over a closing
// quote, a declaration whose quoted value holds an end tag, an entity.
TEST(XmlNestingDepthTest, TextsThatOnceBypassedTheGuardAreRefused)
{
    const std::string deep = Repeated("<a>", 300);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"lead byte before a quote", "<r b=\"\xF0\"XY\">" + deep},
        {"lead byte in text", "<r>\xF0</r>" + deep},
        {"end tag inside a declaration's value", "<r>" + Repeated("<a><?xml version=\"></a>\"?>", 300)},
        {"end tag inside an attribute", "<r>" + Repeated("<a b=\"</a>\">", 300)},
    };
    for (const auto& c : cases) {
        // The parser itself nests this deep (it can, 300 levels).
        TiXmlDocument unguarded;
        unguarded.Parse(Padded(c.text).c_str(), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_GT(BuiltDepth(&unguarded), 256) << c.what;
        TiXmlDocument document;
        EXPECT_FALSE(ParseXmlText(document, c.text)) << c.what;
        EXPECT_GT(engine_detail::XmlNestingDepth(Padded(c.text), INT_MAX), 256) << c.what;
    }
}

// The walk must never count less than the depth the parser builds, on any
// text: random texts from the pieces markup is made of, UTF-8 lead and
// continuation bytes, entities and NULs among them, checked against the
// document TinyXML makes of each.
TEST(XmlNestingDepthTest, CountIsNeverBelowTheDepthTheParserBuilds)
{
    const std::string nul(1, '\0');
    const std::vector<std::string> pieces = {
        "<a>", "</a>", "<b x=\"1\">", "</b>", "<a/>", "<", ">", "/", "\"", "'", "=", " ", "\n", "a", "b", "x",
        "<!--", "-->", "<![CDATA[", "]]>", "<?xml", "?>", "<!", "<?", "&#x", "&#", ";", "&amp;", "&", "\xC3",
        "\xE2", "\xF0", "\xF8", "\xFF", "\x80", "\xBF", "\xEF\xBB\xBF", nul, "<_", "</", "<a ", " v=", "</a ",
    };
    // The first five pieces, plain markup, come up half the time, so that
    // most texts nest a few levels before the other pieces disturb them.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<size_t> anyPiece(0, pieces.size() - 1);
    std::uniform_int_distribution<size_t> markupPiece(0, 4);
    std::bernoulli_distribution markup(0.5);
    std::uniform_int_distribution<int> length(1, 60);
    int nontrivial = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[markup(random) ? markupPiece(random) : anyPiece(random)];
        const std::string padded = Padded(text);
        TiXmlDocument document;
        document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
        const int built = BuiltDepth(&document);
        nontrivial += built > 1;
        ASSERT_GE(engine_detail::XmlNestingDepth(padded, INT_MAX), built) << "text: " << text;
    }
    // The pieces must build nested documents often enough to test anything.
    EXPECT_GT(nontrivial, 1000);
}

TEST(XmlNestingDepthTest, WholeDocumentsCountTheirExactDepth)
{
    const struct {
        std::string text;
        int depth;
    } cases[] = {
        {"<a/>", 1},
        {"<?xml version=\"1.0\"?><!DOCTYPE x><a><b c='>'><!-- <d> --><![CDATA[<e>]]></b></a>", 2},
        {"<a>" + Repeated("<b>", 256) + Repeated("</b>", 256) + "</a>", 257},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine_detail::XmlNestingDepth(Padded(c.text), INT_MAX), c.depth) << c.text;
}

}  // namespace
