#pragma once
#include "scene/SceneServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class LMap;

// The diary's pages by page id, each a scene map ready to be shown. The
// notepad draws a page itself, so the pages' layer-1 sprites are not held by
// the engine's sprite manager.
using DiaryPageMaps = std::map<std::string, std::shared_ptr<LMap>>;

// The process-wide page map, created empty on first use.
DiaryPageMaps& GetDiaryPageMaps();

// One `page` element of the page list.
struct DiaryPageEntry {
    std::string id;
    std::string mapFile;
};

// Reads the page list (root `DiaryPages`, `page` elements with `id` and
// `mapfile`) in document order, without the engine; a page without either
// attribute is left out. False only when the list cannot be read.
bool ReadDiaryPageList(const std::string& path, std::vector<DiaryPageEntry>& entries);

// Loads one page's scene, replacing an earlier page of the same id; a page
// whose map does not load is left out. Engine work: a caller that lets the
// loading screen draw between pages loads them one by one.
void LoadDiaryPage(DiaryPageMaps& pages, const DiaryPageEntry& entry, const SceneServices& services);

// Reads the list and loads every page. False only when the list cannot be read.
bool LoadDiaryPages(DiaryPageMaps& pages, const std::string& path, const SceneServices& services);
