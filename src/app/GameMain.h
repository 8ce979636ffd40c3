#pragma once
#include "app/LoadingThread.h"

#include <functional>

// What a test may do around each frame of the running game: feed input before
// the frame's input update, look at the frame after it was drawn; and what it
// may add to the loading work, e.g. to hold loading open.
struct GameHooks {
    std::function<void(int frame)> beforeInput;
    std::function<void(int frame)> afterFrame;
    LoadingStage duringLoading;
};

// True when another instance of the program runs already: its window is
// brought to the front when one can be found, and a line on standard error
// says so. Otherwise this process now holds the single-instance lock for the
// rest of its life.
bool CheckSingleInstance();

// The whole life of the game: refuses a second instance, starts every
// service in order, runs the frame loop until the window is closed (once the
// game has started), SIGINT or SIGTERM arrives (at any time, loading
// included) or the game asks to end, and shuts down in order; the profiles
// are saved only once the game has started. Returns the exit code.
int RunGame(const GameHooks& hooks = GameHooks());
