#pragma once

// Where the scaled 1024 x 768 logical screen lies in the window: the game
// board's window size and the offset at which the logical screen starts. The
// board hands these values down whenever the window size changes; windows
// centre themselves and place their viewports by them.
struct ScreenPlacement {
    int windowWidth = 1024;
    int windowHeight = 768;
    int offsetX = 0;
    int offsetY = 0;
};
