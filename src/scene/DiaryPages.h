#pragma once
#include "scene/SceneServices.h"

#include <map>
#include <memory>
#include <string>

class LMap;

// The diary's pages by page id, each a scene map ready to be shown. The
// notepad draws a page itself, so the pages' layer-1 sprites are not held by
// the engine's sprite manager.
using DiaryPageMaps = std::map<std::string, std::shared_ptr<LMap>>;

// The process-wide page map, created empty on first use.
DiaryPageMaps& GetDiaryPageMaps();

// Reads the page list (root `DiaryPages`, `page` elements with `id` and
// `mapfile`) and loads every page; a later page of the same id replaces an
// earlier one, a page whose map does not load is left out. False only when
// the list cannot be read.
bool LoadDiaryPages(DiaryPageMaps& pages, const std::string& path, const SceneServices& services);
