#pragma once
#include "ui/InterfaceServices.h"
#include "ui/WindowServices.h"

#include <memory>

class WarnedOnce;
class WidgetBase;

// What every mini-game works with, handed in by the catalogue: the window
// services its map and message boxes use, the interface services its frame
// buttons, sounds, named timers, quest lists and picking use (the in-game
// interface's play cursor, the current room's scene map for the buttons'
// effects), and the search bar the game hides while it is open (absent: none
// to hide). Every reference outlives the games made with it.
struct MiniGameServices {
    WindowServices windows;
    InterfaceServices ui;
    WidgetBase* searchBar = nullptr;
    // The frame's refused settings already warned of, one record for all the
    // games made together; absent: each game warns of them itself.
    std::shared_ptr<WarnedOnce> frameWarnings = nullptr;
};
