#pragma once
#include <cstdio>

// When the environment names a file in "OSTREL_START_MARKS", the moments the
// game reaches on its way to the player are written to it, one line each:
// microseconds of the system's monotonic clock (as "OSTREL_FRAME_TIMES"
// tells the frames) and the moment's name: "game-started" once the frame that
// started the game is on screen, "menu-ready" once the main menu over it has
// faded in and takes input. A benchmark that runs the game as a separate
// program times its start from them. Main thread only.
// True once the running game's main menu has faded in: fully on screen,
// every key and button of it answered (before that it leaves Escape to the
// game).
bool MainMenuReady();

class StartMarks {
public:
    StartMarks();
    ~StartMarks();
    StartMarks(const StartMarks&) = delete;
    StartMarks& operator=(const StartMarks&) = delete;

    // After each frame has been presented.
    void FrameShown(bool gameStarted);

private:
    void Mark(const char* name);

    std::FILE* file_ = nullptr;
    bool gameStartMarked_ = false;
};
