/*
 * Wraps play_ in the frame's life cycle, seeding the random start after the map loads and before
 * play_.Show() runs.
 */
#include "minigames/MGGoldminer.h"

MGGoldminer::MGGoldminer(const MiniGameServices& services, std::string mapFile)
    : HostedMiniGame(services, std::move(mapFile)), play_(PlaySetup())
{
}

void MGGoldminer::Show()
{
    Reset();
    play_.Load(GetMapFile());
    BaseMiniGame::Show();
    completed_ = false;
    SeedRandomStart();
    play_.Show();
}

void MGGoldminer::Reset()
{
    play_.Reset();
}
