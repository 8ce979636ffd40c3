#pragma once

// What the engine wrapper's window hook needs of the game board: focus
// changes pause and resume the game, the close button ends it. The game board
// implements it; tests use a fake.
class WindowHookBoard {
public:
    virtual ~WindowHookBoard() = default;

    virtual bool IsGameStarted() const = 0;
    virtual bool IsCloseRequested() const = 0;
    // 0 running, 1 paused by focus loss, 2 paused by the main menu.
    virtual int GetPauseState() const = 0;
    virtual void SetPauseState(int state) = 0;

    virtual void Pause(bool pauseTimers) = 0;
    virtual void SetCloseRequest(bool request) = 0;
    virtual void SetScreenSize(int width, int height) = 0;

    virtual void ResumeParticles() = 0;
    // The in-game interface's Resume operation.
    virtual void ResumeInterface() = 0;
    virtual void ResumeMenuChannel() = 0;
};
