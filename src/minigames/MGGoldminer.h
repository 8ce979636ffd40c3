#pragma once
#include "minigames/HostedMiniGame.h"
#include "minigames/LaptopPlay.h"

#include <string>

// The goldminer laptop, registered as "MGGoldminerLaptop": catch the
// password's symbols from four reels with a hook (LaptopPlay). Solved when
// every slot of the password row is marked; it has no errors.
class MGGoldminer : public HostedMiniGame {
public:
    MGGoldminer(const MiniGameServices& services, std::string mapFile);

    // Reset, the map and the settings, the frame's part, then the password row.
    void Show() override;
    // Forgets the catch under way with everything else.
    void Reset() override;

    const ostrel::LaptopPlay& GetPlay() const { return play_; }

private:
    void Play(int x, int y) override { play_.Update(x, y); }
    const LMap& PlayMap() const override { return play_.Map(); }

    ostrel::LaptopPlay play_;
};
