#pragma once
#include "ui/MainMenuGame.h"
#include "ui/WidgetPlayers.h"

class BaseGUI;
class BaseResources;
class INDBoard;
class QUItemManager;
class SoundManager;
class TimerManager;
class WidgetBase;

// What the main menu and the players window ask of the running game,
// answered by the game board, the quest, the in-game interface, the sound
// manager, the named timers, the resource manager and the search bar.
class GameWindowHosts : public ostrel::MainMenuGame, public ostrel::PlayersWindowHost {
public:
    struct Parts {
        INDBoard& board;
        QUItemManager& quest;
        BaseGUI& gui;
        BaseResources& resources;
        SoundManager& sound;
        TimerManager& timers;
        WidgetBase& searchBar;
    };

    explicit GameWindowHosts(Parts parts) : parts_(std::move(parts)) {}

    void PauseForMenu() override;
    bool IsGameStarted() const override;
    void ResumeFromMenu() override;
    // Quietly: the game's sounds are paused under the menu.
    void DropActiveItem() override;
    void AskExit() override;
    WidgetBase* GetSearchBar() override { return &parts_.searchBar; }

    void SaveUsers() override;
    void StartGame() override;

private:
    Parts parts_;
};
