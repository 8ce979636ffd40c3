#pragma once
#include <csignal>

// Turns SIGINT (Ctrl+C) and SIGTERM into a quit request that the frame loop
// honours in every state, loading included. It must be installed before the
// engine starts: the window layer installs its own handlers only where none
// are set, and would turn the signal into a window close, which is ignored
// until the game has started. One instance at a time; the previous handlers
// come back when it ends.
class QuitSignal {
public:
    QuitSignal();
    ~QuitSignal();
    QuitSignal(const QuitSignal&) = delete;
    QuitSignal& operator=(const QuitSignal&) = delete;

    // The signal that asked to quit, 0 while none has arrived.
    int Received() const;

private:
    struct sigaction previousInterrupt_;
    struct sigaction previousTerminate_;
};
