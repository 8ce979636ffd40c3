#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/NightCanyonRules.h"
#include "scene/LMap.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class MGPuzzleItem;

// Stars of a constellation lie scattered in the sky around the moon; the
// player drags each to a free place of its own size. Every placed star makes
// the bridge over the canyon clearer; solved when every place is taken.
class MGNightCanyon : public BaseMiniGame {
public:
    static constexpr const char* kGame = "MGNightCanyon";

    MGNightCanyon(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Update(int mouseX, int mouseY, int flag) override;
    // The constellation shown whole: every star glides to its own place.
    void Complete() override;
    void Reset() override;

    // For tests: stars in map order, the taken places (by star), the bridge,
    // the game's map.
    const std::vector<std::shared_ptr<MGPuzzleItem>>& Stars() const { return stars_; }
    const std::set<int>& Taken() const { return taken_; }
    float BridgeAlpha() const { return bridgeAlpha_; }
    LMapNode* Bridge() const { return bridge_; }
    const LMap& Map() const { return map_; }

private:
    void Load();
    void Layout();
    // Snaps the dragged star into a free place of its kind within reach.
    bool Place(MGPuzzleItem& star);

    LMap map_;
    std::vector<std::shared_ptr<MGPuzzleItem>> stars_;
    std::shared_ptr<MGPuzzleItem> selection_;
    bool dragging_ = false;
    int lastX_ = -1;
    int lastY_ = -1;
    std::set<int> taken_;
    float bridgeAlpha_ = 0.0f;
    LMapNode* bridge_ = nullptr;
    LMapNode* complete_ = nullptr;
    LMapNode* moon_ = nullptr;
    int accuracy_ = 0;
    int bigWeight_ = 0;
    int smallWeight_ = 0;
};
