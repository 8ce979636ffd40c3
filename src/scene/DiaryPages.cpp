/*
 * Fills the map of diary pages from an XML list. LoadDiaryPages first collects all entries and
 * then loads their scenes one by one; its result tells only whether the list was read, so it is
 * true even if some pages failed.
 */
#include "scene/DiaryPages.h"

#include "core/CIndieLib.h"
#include "core/XmlDocument.h"
#include "engine/EngineXml.h"
#include "engine/IND_Entity2dManager.h"
#include "scene/LMap.h"

DiaryPageMaps& GetDiaryPageMaps()
{
    static DiaryPageMaps pages;
    return pages;
}

bool ReadDiaryPageList(const std::string& path, std::vector<DiaryPageEntry>& entries)
{
    TiXmlDocument document;
    if (!LoadXmlDocument(document, path))
        return false;
    // A list with another root holds no pages.
    ForEachChildElement(document.FirstChildElement("DiaryPages"), "page", [&](const TiXmlElement& page) {
        const char* id = page.Attribute("id");
        const char* mapFile = page.Attribute("mapfile");
        // Attribute gives null for a missing attribute, and a std::string must not be built from
        // null.
        if (id && mapFile)
            entries.push_back({id, mapFile});
    });
    return true;
}

void LoadDiaryPage(DiaryPageMaps& pages, const DiaryPageEntry& entry, const SceneServices& services)
{
    auto scene = std::make_shared<LMap>(services);
    // Returning before the assignment below means that a failed load leaves an earlier page of
    // this id in place.
    if (!scene->Load(entry.mapFile))
        return;
    if (IND_Entity2dManager* sprites = services.engine.Entity2dManager)
        for (const std::unique_ptr<LMapNode>& node : scene->GetLayer(1))
            sprites->Delete(&node->Sprite());
    pages[entry.id] = std::move(scene);
}

bool LoadDiaryPages(DiaryPageMaps& pages, const std::string& path, const SceneServices& services)
{
    std::vector<DiaryPageEntry> entries;
    if (!ReadDiaryPageList(path, entries))
        return false;
    for (const DiaryPageEntry& entry : entries)
        LoadDiaryPage(pages, entry, services);
    return true;
}
