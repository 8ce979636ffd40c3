/*
 * Wraps the labyrinth play as a mini-game: each opening clears the old play before loading the map
 * and showing the frame.
 */
#include "minigames/MGWallLabirint.h"

MGWallLabirint::MGWallLabirint(const MiniGameServices& services, std::string mapFile)
    : HostedMiniGame(services, std::move(mapFile)), play_(PlaySetup())
{
}

void MGWallLabirint::Show()
{
    Reset();
    play_.Load(GetMapFile());
    completed_ = false;
    BaseMiniGame::Show();
}

void MGWallLabirint::Reset()
{
    play_.Reset();
}
