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

bool LoadDiaryPages(DiaryPageMaps& pages, const std::string& path, const SceneServices& services)
{
    TiXmlDocument document;
    if (!LoadXmlDocument(document, path))
        return false;
    // A list with another root holds no pages.
    ForEachChildElement(document.FirstChildElement("DiaryPages"), "page", [&](const TiXmlElement& page) {
        const char* id = page.Attribute("id");
        const char* mapFile = page.Attribute("mapfile");
        if (!id || !mapFile)
            return;
        auto scene = std::make_shared<LMap>(services);
        if (!scene->Load(mapFile))
            return;
        if (IND_Entity2dManager* sprites = services.engine.Entity2dManager)
            for (const std::unique_ptr<LMapNode>& node : scene->GetLayer(1))
                sprites->Delete(&node->Sprite());
        pages[id] = std::move(scene);
    });
    return true;
}
