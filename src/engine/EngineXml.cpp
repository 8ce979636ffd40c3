#include "engine/EngineXml.h"

#include "engine/ResourceFile.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// TinyXML parses elements recursively: a damaged file nested thousands of
// levels deep would exhaust the stack. Real data files stay far below this.
constexpr int kMaxDepth = 256;

// The most bytes a UTF-8 lead byte announces.
constexpr size_t kUtf8LongestSequence = 4;

size_t SkipPast(const std::string& text, size_t from, const char* terminator)
{
    const size_t end = text.find(terminator, from);
    return end == std::string::npos ? text.size() : end + std::strlen(terminator);
}

bool WithinDepthLimit(const std::string& text)
{
    int depth = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = SkipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = SkipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            i = SkipPast(text, i + 2, ">");
        } else if (text.compare(i, 2, "</") == 0) {
            // A stray closing tag (one before the root, say) closes nothing, so
            // it must not buy room for deeper nesting later.
            if (depth > 0)
                --depth;
            i = SkipPast(text, i + 2, ">");
        } else {
            char quote = 0;
            size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if ((j >= text.size() || text[j - 1] != '/') && ++depth > kMaxDepth)
                return false;
            i = j;
        }
    }
    return true;
}

}  // namespace

bool LoadEngineXml(TiXmlDocument& document, const std::string& name)
{
    document.Clear();
    std::string text;
    if (!ReadResourceFile(name, text))
        return false;
    return ParseXmlText(document, text);
}

bool ParseXmlText(TiXmlDocument& document, const std::string& text)
{
    document.Clear();
    if (!WithinDepthLimit(text))
        return false;
    // TinyXML steps over a UTF-8 sequence by the length its lead byte
    // announces, without looking for the end: a text cut inside a sequence
    // would have it step past the terminating NUL. Enough further NULs that
    // the longest step still lands on one.
    std::string padded = text;
    padded.append(kUtf8LongestSequence, '\0');
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

int IntAttribute(const TiXmlElement* element, const char* name, int fallback)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text)
        return fallback;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

double RealAttribute(const TiXmlElement* element, const char* name, double fallback)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text)
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end == text || !std::isfinite(value) ? fallback : value;
}

std::string FolderOf(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}
