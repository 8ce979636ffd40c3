#pragma once
#include "minigames/BaseMiniGame.h"
#include "minigames/MiniGamePlayHost.h"

#include <string>

// A mini-game whose play lives in a class of its own (the Cellar's three):
// the frame answers the play's questions, and the game's Update hands the
// play the logical mouse whenever the frame lets the game play.
class HostedMiniGame : public BaseMiniGame, public ostrel::MiniGamePlayHost {
public:
    HostedMiniGame(const MiniGameServices& services, std::string mapFile);

    void Update(int mouseX, int mouseY, int flag) override;

    bool IsGameCompleted() const override { return completed_; }
    void CompleteGame() override;
    void RunError() override { Error(); }
    LMapNode* Pick(const LMap& map, int x, int y) const override { return PickNode(map, x, y); }
    const IND_Entity2d* PlayCursor() const override;
    const LMap* RoomMap() const override;
    int Layer() const override { return GetLayer(); }
    void PutMouse(float x, float y) override;
    void Sound(const std::string& name, bool fromStart) override { PlaySound(name, fromStart); }
    bool DeveloperToggle() const override;

protected:
    ostrel::MiniGamePlaySetup PlaySetup();

private:
    // The play's frame, and its map (which the frame's fade reaches).
    virtual void Play(int x, int y) = 0;
    virtual const LMap& PlayMap() const = 0;
};
