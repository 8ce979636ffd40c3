/*
 * Parses Setting.xml afresh on each call and walks one section under its SettingList root. One
 * reader writes the InitVars entries into the shared VarDatabase, the other turns InitFonts
 * entries into FontSetting records for its caller. Neither depends on the other having run.
 */
#include "core/SettingsFile.h"

#include "core/DebugLog.h"
#include "core/VarDatabase.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"

namespace {

// Null when either the root or the named section is absent.
const TiXmlElement* Section(const TiXmlDocument& document, const char* name)
{
    const TiXmlElement* root = document.FirstChildElement("SettingList");
    return root ? root->FirstChildElement(name) : nullptr;
}

}  // namespace

bool LoadSettingsFile(const std::string& resourcesFolder)
{
    DebugLog::Instance()->Printf("Load Var database");
    // Plain concatenation, so the folder must end with its separator: "res/" gives
    // "res/Setting.xml".
    const std::string path = resourcesFolder + "Setting.xml";
    TiXmlDocument document;
    if (!LoadXmlDocument(document, path)) {
        DebugLog::Instance()->Warning("Resources: Can't load settings file: " + path);
        return false;
    }
    VarDatabase* store = VarDatabase::Instance();
    const TiXmlElement* vars = Section(document, "InitVars");
    ForEachChildElement(vars, "var", [store](const TiXmlElement& var) {
        const char* id = var.Attribute("varID");
        // Leaves only the lambda: an entry without an id is skipped and the walk goes on.
        if (!id)
            return;
        store->SetValFromText(id, var.Attribute("varVal"));
        store->SetText(id, XmlTextAttribute(&var, "varText"));
    });
    return true;
}

// Appends to the list without clearing it; a failed load leaves it untouched.
bool ReadFontSettings(const std::string& resourcesFolder, std::vector<FontSetting>& fonts)
{
    TiXmlDocument document;
    if (!LoadXmlDocument(document, resourcesFolder + "Setting.xml"))
        return false;
    const TiXmlElement* list = Section(document, "InitFonts");
    ForEachChildElement(list, "font", [&fonts](const TiXmlElement& font) {
        const char* id = font.Attribute("fontID");
        if (!id)
            return;
        FontSetting setting;
        setting.id = id;
        setting.path = XmlTextAttribute(&font, "fontPath");
        setting.size = XmlIntAttribute(&font, "fontSize");
        // Nonzero means set, so 2 counts as bold too.
        setting.bold = XmlIntAttribute(&font, "fontBold") != 0;
        setting.italic = XmlIntAttribute(&font, "fontItalic") != 0;
        fonts.push_back(setting);
    });
    return true;
}
