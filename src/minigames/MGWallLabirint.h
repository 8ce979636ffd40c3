#pragma once
#include "minigames/HostedMiniGame.h"
#include "minigames/LabyrinthPlay.h"

#include <string>

// The wall labyrinth: drag the stone through the corridors over all nine
// buttons without crossing its own trail (LabyrinthPlay); a crossing runs the
// room's "MGWallLabirintError".
class MGWallLabirint : public HostedMiniGame {
public:
    MGWallLabirint(const MiniGameServices& services, std::string mapFile);

    void Show() override;
    void Reset() override;

    const ostrel::LabyrinthPlay& GetPlay() const { return play_; }

private:
    void Play(int x, int y) override { play_.Update(x, y); }
    const LMap& PlayMap() const override { return play_.Map(); }

    ostrel::LabyrinthPlay play_;
};
