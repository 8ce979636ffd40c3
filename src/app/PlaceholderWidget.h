#pragma once
#include "core/WidgetBase.h"
#include "scene/LMap.h"
#include "scene/SceneServices.h"

#include <string>

// Stands in for a catalogued window or mini-game whose class is not built
// yet, so every name keeps its id: it loads its map file (a missing one is
// reported, as by any window), draws nothing of its own and closes on Escape.
class PlaceholderWidget : public WidgetBase {
public:
    // An empty map file: nothing to load.
    PlaceholderWidget(const SceneServices& services, std::string mapFile);

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Update(int mouseX, int mouseY, int flag) override;
    void OnVisibilityChanged(bool visible) override;

    const std::string& GetMapFile() const { return mapFile_; }

private:
    std::string mapFile_;
    LMap map_;
    // The Escape press that opened a window (the main menu's) must not close
    // it in the same frame.
    bool justShown_ = false;
};
