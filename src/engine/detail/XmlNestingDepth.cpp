#include "engine/detail/XmlNestingDepth.h"

#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine_detail {

namespace {

constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_UTF8;

// Reaches the parser's protected readers: what a node at `p` is, white space,
// names. Never part of a document.
class ParserSteps : public TiXmlNode {
public:
    ParserSteps() : TiXmlNode(TINYXML_UNKNOWN) {}

    static const char* Skip(const char* p) { return SkipWhiteSpace(p, kEncoding); }
    static const char* Name(const char* p, std::string* name) { return ReadName(p, name, kEncoding); }
    static bool At(const char* p, const char* tag) { return StringEqual(p, tag, false, kEncoding); }

    // The node the parser would make at `p`, or none.
    std::unique_ptr<TiXmlNode> NodeAt(const char* p) { return std::unique_ptr<TiXmlNode>(Identify(p, kEncoding)); }

    TiXmlNode* Clone() const override { return nullptr; }
    bool Accept(TiXmlVisitor*) const override { return false; }
    void Print(FILE*, int) const override {}
    void StreamIn(std::istream*, std::string*) override {}
    const char* Parse(const char*, TiXmlParsingData*, TiXmlEncoding) override { return nullptr; }
};

// The elements open at the present point, by their end tags; the parser
// holds the same in its recursion.
class NestingWalk {
public:
    explicit NestingWalk(int stopAbove) : stopAbove_(stopAbove) {}

    int Run(const char* p)
    {
        // The document: one node after another until one is not markup.
        p = ParserSteps::Skip(p);
        while (p && *p && deepest_ <= stopAbove_) {
            p = DocumentNode(p);
            p = ParserSteps::Skip(p);
        }
        return deepest_;
    }

private:
    // A node of the document itself; an element is followed through its
    // content here, in a loop instead of the parser's recursion.
    const char* DocumentNode(const char* p)
    {
        p = Node(p);
        while (p && *p && !endTags_.empty() && deepest_ <= stopAbove_)
            p = Content(p);
        return p;
    }

    // The node at `p`; an element only has its start tag read (and is open
    // after it unless empty). Returns where the parser continues, or null
    // where it fails.
    const char* Node(const char* p)
    {
        std::unique_ptr<TiXmlNode> node = steps_.NodeAt(p);
        if (!node)
            return nullptr;
        return node->ToElement() ? OpenTag(p) : node->Parse(p, nullptr, kEncoding);
    }

    // An element's start tag with its attributes; an element with content
    // becomes open.
    const char* OpenTag(const char* p)
    {
        // The parser's recursion is one level deeper while it reads even an
        // empty element.
        deepest_ = std::max(deepest_, static_cast<int>(endTags_.size()) + 1);
        p = ParserSteps::Skip(ParserSteps::Skip(p) + 1);
        std::string name;
        p = ParserSteps::Name(p, &name);
        while (p && *p) {
            p = ParserSteps::Skip(p);
            if (!p || !*p)
                return nullptr;
            if (*p == '/')
                return p[1] == '>' ? p + 2 : nullptr;
            if (*p == '>') {
                endTags_.push_back("</" + name);
                return p + 1;
            }
            TiXmlAttribute attribute;
            p = attribute.Parse(p, nullptr, kEncoding);
        }
        return nullptr;
    }

    // One step inside the innermost open element: its text, a child node, or
    // its end tag.
    const char* Content(const char* p)
    {
        const char* withWhiteSpace = p;
        p = ParserSteps::Skip(p);
        if (!p || !*p)
            return nullptr;
        if (*p != '<') {
            TiXmlText text("");
            p = text.Parse(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhiteSpace, nullptr, kEncoding);
            return p;
        }
        if (!ParserSteps::At(p, "</"))
            return Node(p);
        const std::string& endTag = endTags_.back();
        if (!ParserSteps::At(p, endTag.c_str()))
            return nullptr;
        p = ParserSteps::Skip(p + endTag.size());
        if (!p || *p != '>')
            return nullptr;
        endTags_.pop_back();
        return p + 1;
    }

    const int stopAbove_;
    int deepest_ = 0;
    std::vector<std::string> endTags_;
    ParserSteps steps_;
};

}  // namespace

int XmlNestingDepth(const std::string& text, int stopAbove) { return NestingWalk(stopAbove).Run(text.c_str()); }

}  // namespace engine_detail
