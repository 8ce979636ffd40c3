#pragma once
#include "core/WidgetBase.h"
#include "scene/LMap.h"
#include "scene/SceneServices.h"

#include <string>

// Stands in for a catalogued mini-game whose class is not built yet, so every
// name keeps its id: it loads its map file (a missing one is reported, as by
// any window) and draws nothing. Opened, it logs that the game is not
// available and closes itself at once: an invisible modal widget would hold
// the room's input, and the main menu above it, for good.
class PlaceholderWidget : public WidgetBase {
public:
    // An empty map file: nothing to load.
    PlaceholderWidget(const SceneServices& services, std::string mapFile);

    void Init(int x, int y, int width, int height, int layer, const std::string& name) override;
    void Show() override;

    const std::string& GetMapFile() const { return mapFile_; }

private:
    std::string mapFile_;
    LMap map_;
};
