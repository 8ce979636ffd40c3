#pragma once
#include "core/WindowHookBoard.h"

#include <memory>

class BaseGUI;
class BaseResources;
class WidgetBase;

// The game screen that owns the running game and orders each frame. For now
// only what start-up, the frame loop, the window hook and shutdown call: the
// rooms, the listener and the level loads arrive with the quest engine.
class INDBoard : public WindowHookBoard {
public:
    // Created on first use; the entry function joins it to its parts at
    // start-up, finalises it at shutdown and parts it from them before they
    // end. It ends with the process.
    static INDBoard* Instance();

    void SetGUI(BaseGUI* gui) { gui_ = gui; }
    void SetSearchBar(std::shared_ptr<WidgetBase> searchBar) { searchBar_ = std::move(searchBar); }
    void SetResources(BaseResources* resources) { resources_ = resources; }

    void StartGame() { gameStarted_ = true; }
    void Update() {}
    void Render() {}
    void Finalize();

    bool IsGameStarted() const override { return gameStarted_; }
    bool IsCloseRequested() const override { return closeRequested_; }
    int GetPauseState() const override { return pauseState_; }
    void SetPauseState(int state) override { pauseState_ = state; }
    // Effective only while the game runs and no close request is pending.
    void Pause(bool pauseTimers) override;
    // Effective only after the game has started.
    void SetCloseRequest(bool request) override;
    void SetScreenSize(int width, int height) override;
    void ResumeParticles() override {}
    void ResumeInterface() override;
    void ResumeMenuChannel() override {}

    int GetWindowWidth() const { return windowWidth_; }
    int GetWindowHeight() const { return windowHeight_; }

private:
    BaseGUI* gui_ = nullptr;
    std::shared_ptr<WidgetBase> searchBar_;
    BaseResources* resources_ = nullptr;
    bool gameStarted_ = false;
    bool closeRequested_ = false;
    int pauseState_ = 0;
    int windowWidth_ = 1024;
    int windowHeight_ = 768;
};
