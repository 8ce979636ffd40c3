#include "engine/EngineXml.h"

#include "engine/ResourceFile.h"
#include "engine/detail/XmlNestingDepth.h"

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
    // TinyXML steps over a UTF-8 sequence by the length its lead byte
    // announces, without looking for the end: a text cut inside a sequence
    // would have it step past the terminating NUL. Enough further NULs that
    // the longest step still lands on one.
    std::string padded = text;
    padded.append(kUtf8LongestSequence, '\0');
    if (engine_detail::XmlNestingDepth(padded, kMaxDepth) > kMaxDepth)
        return false;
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
