#pragma once

class IND_Input;
class WidgetBase;

// The mouse as a game sees it in one frame: its place in the game's logical
// 1024 x 768 pixels (the registry hands games window pixels from where the
// logical screen starts) and the buttons' edges and state.
struct LogicalMouse {
    int x = 0;
    int y = 0;
    bool leftPressed = false;
    bool rightPressed = false;
    bool leftReleased = false;
    bool rightReleased = false;
    bool leftHeld = false;
    bool rightHeld = false;

    // Without input every button reads as up.
    static LogicalMouse Read(const WidgetBase& widget, const IND_Input* input, int windowX, int windowY);
};
