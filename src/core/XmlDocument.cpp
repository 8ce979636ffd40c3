#include "core/XmlDocument.h"

#include "core/PakInterface.h"
#include "core/TextUtils.h"
#include "os/AtomicFile.h"

#include <cstring>

namespace {

// TinyXML parses elements recursively; a hostile file nested thousands of
// levels deep would exhaust the stack. Real data files stay far below this.
constexpr int kMaxDepth = 256;

size_t SkipPast(const std::string& text, size_t from, const char* terminator)
{
    size_t end = text.find(terminator, from);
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
                char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= text.size() || text[j - 1] != '/') {
                if (++depth > kMaxDepth)
                    return false;
            }
            i = j;
        }
    }
    return true;
}

}  // namespace

bool ParseXmlDocument(TiXmlDocument& document, const std::string& text)
{
    document.Clear();
    document.SetTabSize(0);  // no error positions are reported: skip tracking them
    if (!WithinDepthLimit(text))
        return false;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

bool LoadXmlDocument(TiXmlDocument& document, const std::string& path)
{
    PakFile* file = PakFOpen(path, "rb");
    if (!file)
        return false;
    PakInterface* reader = GetPakInterface();
    reader->Seek(file, 0, SEEK_END);
    long length = reader->Tell(file);
    reader->Seek(file, 0, SEEK_SET);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    size_t read = text.empty() ? 0 : reader->Read(&text[0], 1, text.size(), file);
    PakFClose(file);
    text.resize(read);
    document.SetValue(path);
    return ParseXmlDocument(document, text);
}

const TiXmlElement* LoadXmlRoot(TiXmlDocument& document, const std::string& path, const char* rootName)
{
    return LoadXmlDocument(document, path) ? document.FirstChildElement(rootName) : nullptr;
}

bool SaveXmlDocument(const TiXmlDocument& document, const std::string& path)
{
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    document.Accept(&printer);
    return os::ReplaceFileAtomically(path, printer.Str());
}

int XmlIntAttribute(const TiXmlElement* element, const char* name, int fallback)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    return text ? CTextToInt(text) : fallback;
}

std::string XmlTextAttribute(const TiXmlElement* element, const char* name, const std::string& fallback)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    return text ? std::string(text) : fallback;
}
