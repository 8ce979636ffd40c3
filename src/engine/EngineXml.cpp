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
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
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
