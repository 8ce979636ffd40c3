#pragma once
// Stand-ins for what the game gives the windows, for tests and fuzz programs
// that run windows and games without a board; with the board's own widget
// hook, for the quest.
#include "scene/RegistryWidgets.h"
#include "ui/MainMenuGame.h"
#include "ui/WidgetPlayers.h"

// The running game as the main menu and the players window see it, before
// the game has started.
class NoGame : public ostrel::MainMenuGame, public ostrel::PlayersWindowHost {
public:
    void PauseForMenu() override {}
    bool IsGameStarted() const override { return false; }
    void ResumeFromMenu() override {}
    void DropActiveItem() override {}
    void AskExit() override {}
    WidgetBase* GetSearchBar() override { return nullptr; }
    void SaveUsers() override {}
    void StartGame() override {}
};
