#pragma once

class WidgetBase;

namespace ostrel {

// What the main menu asks of the game behind it: the board's menu pause and
// resume, the quest's item in hand, the in-game interface's exit question and
// the search bar. The program implements it over the game's objects; tests
// use a fake.
class MainMenuGame {
public:
    virtual ~MainMenuGame() = default;

    // Pauses the "Music" and "Sound" channels, the particles and every named timer.
    virtual void PauseForMenu() = 0;
    virtual bool IsGameStarted() const = 0;
    // Clears the board's pause, unpauses the particles and the named timers
    // and resumes the "Music" and "Sound" channels; a new game that waited
    // behind the menu plays from now on.
    virtual void ResumeFromMenu() = 0;
    // The quest drops the inventory item the player holds.
    virtual void DropActiveItem() = 0;
    // Asks whether to leave the game.
    virtual void AskExit() = 0;
    // None while there is no search bar.
    virtual WidgetBase* GetSearchBar() = 0;
};

}  // namespace ostrel
