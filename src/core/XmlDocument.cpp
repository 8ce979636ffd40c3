#include "core/XmlDocument.h"

#include "core/DebugLog.h"
#include "core/PakInterface.h"
#include "core/TextUtils.h"
#include "engine/EngineXml.h"
#include "os/AtomicFile.h"

bool ParseXmlDocument(TiXmlDocument& document, const std::string& text)
{
    document.SetTabSize(0);  // no error positions are reported: skip tracking them
    return ParseXmlText(document, text);
}

bool LoadXmlDocument(TiXmlDocument& document, const std::string& path)
{
    std::string text;
    if (!PakReadWholeFile(path, text))
        return false;
    document.SetValue(path);
    if (ParseXmlDocument(document, text))
        return true;
    // A file of the archive that does not parse is a damaged archive: the
    // line names it before whatever fails for want of the file.
    const std::string archive = GetPakInterface()->ArchiveServing(path);
    if (!archive.empty())
        DebugLog::Instance()->Warning("Resources: " + path + " in " + archive + " is damaged");
    return false;
}

const TiXmlElement* LoadXmlRoot(TiXmlDocument& document, const std::string& path, const char* rootName)
{
    return LoadXmlDocument(document, path) ? document.FirstChildElement(rootName) : nullptr;
}

std::string XmlLoadProblem(const std::string& path, const char* rootName)
{
    std::string text;
    if (!PakReadWholeFile(path, text))
        return "not found";
    // A new document tracks rows, which the loader skips for speed.
    TiXmlDocument document;
    if (!ParseXmlText(document, text)) {
        if (!document.Error())
            return "nested too deeply";
        // The parser gives no line for a fault found at the end of the text.
        const std::string line = document.ErrorRow() > 0 ? "line " + std::to_string(document.ErrorRow()) + ": " : "";
        return line + document.ErrorDesc();
    }
    if (!document.FirstChildElement(rootName))
        return std::string("no <") + rootName + "> element";
    return std::string();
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
