#pragma once

// One input happening, as the engine's input sees it after translating the
// window layer's events; tests feed these directly.
struct InputEvent {
    enum class Type {
        KeyDown,     // code: IND_Key
        KeyUp,
        ButtonDown,  // code: IND_MouseButton
        ButtonUp,
        MouseMove,   // x, y: window pixels
        Activate,    // code: IND_WA_INACTIVE, IND_WA_ACTIVE or IND_WA_CLICKACTIVE
        Close,       // the window's close button
        Typed        // code: a character the keyboard typed
    };
    Type type;
    int code = 0;
    int x = 0;
    int y = 0;
};
