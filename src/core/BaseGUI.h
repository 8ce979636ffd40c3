#pragma once

// The in-game interface's base: cursors and the pause and resume the window
// hook and the menus call. For now only what start-up and the hook call.
class BaseGUI {
public:
    virtual ~BaseGUI() = default;

    // Registers the interface's sprites with the engine.
    void Init() {}
    virtual void Resume() {}
};
