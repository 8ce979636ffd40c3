#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/GameMapLayer.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"

#include <string>
#include <utility>

// The smallest game on the frame, as every game is built: a click on the
// node "Solve" solves it, one on "Wrong" is a punished move. It counts its
// resets and the frames it played.
class TestGame : public BaseMiniGame {
public:
    TestGame(const MiniGameServices& services, std::string mapFile)
        : BaseMiniGame(services, std::move(mapFile)), map_(services.windows.scene)
    {
    }

    void Show() override
    {
        Reset();
        map_.Load(GetMapFile());
        AdoptMapOntoLayer(map_, GetLayer());
        completed_ = false;
        BaseMiniGame::Show();
    }

    void Update(int mouseX, int mouseY, int flag) override
    {
        if (!UpdateFrame(mouseX, mouseY, flag, map_) || completed_)
            return;
        ++playedFrames;
        const LogicalMouse mouse = Mouse(mouseX, mouseY);
        const LMapNode* node = PickNode(map_, mouse.x, mouse.y);
        if (!node || !mouse.leftPressed)
            return;
        if (node->GetName() == "Solve") {
            completed_ = true;
            Complete();
        } else if (node->GetName() == "Wrong") {
            Error();
        }
    }

    void Reset() override
    {
        ++resets;
        map_.Clear();
    }

    LMap map_;
    int resets = 0;
    int playedFrames = 0;
};
