/*
 * Passes the main menu's and players window's requests on to the game's own objects, held by
 * reference, which must outlive this one. It keeps no state of its own.
 */
#include "app/GameWindowHosts.h"

#include "core/BaseGUI.h"
#include "core/BaseResources.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "scene/INDBoard.h"
#include "scene/QUItemManager.h"

void GameWindowHosts::PauseForMenu()
{
    parts_.board.Pause(true);
}

bool GameWindowHosts::IsGameStarted() const
{
    return parts_.board.IsGameStarted();
}

void GameWindowHosts::ResumeFromMenu()
{
    // Resuming takes a call per service, the two sound channels each by name, whereas pausing is a
    // single call on the board.
    parts_.board.EndMenuPause();
    parts_.board.ResumeParticles();
    parts_.timers.UnpauseAll();
    parts_.sound.ResumeChannel("Music");
    parts_.sound.ResumeChannel("Sound");
}

void GameWindowHosts::DropActiveItem()
{
    parts_.quest.ResetActiveInventoryItem(true);
}

void GameWindowHosts::AskExit()
{
    parts_.gui.ShowExit();
}

void GameWindowHosts::SaveUsers()
{
    parts_.resources.SaveUsers();
}

void GameWindowHosts::StartGame()
{
    parts_.board.StartGame();
}
