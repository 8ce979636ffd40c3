#pragma once
// Stand-ins for what the game board gives the windows and the quest, for
// tests and fuzz programs that run windows and games without a board.
#include "core/WidgetManager.h"
#include "scene/QuestHooks.h"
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

// The quest's widget hook as the game board gives it: a script's
// "ShowWidget" and "HideWidget" reach the registry.
class RegistryWidgets : public QuestWidgets {
public:
    explicit RegistryWidgets(WidgetManager& widgets) : widgets_(widgets) {}
    void ShowWidget(const std::string& name) override { widgets_.ShowWidget(name); }
    void HideWidget(const std::string& name) override { widgets_.HideWidget(name); }

private:
    WidgetManager& widgets_;
};
