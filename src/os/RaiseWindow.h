#pragma once
#include <string>

namespace os {

// What became of a request to bring a window to the front.
enum class Raising {
    NoWindow,  // no display, or no window with that title: nothing changed
    Shown,     // the window is shown, and active where a window manager runs
    NotShown,  // the window is there but stays hidden or inactive
};

// Brings the top-level window titled `title` on the X display named by
// DISPLAY to the front: onto the desktop the player sees, restored when it
// is minimised, raised and made the active window. Meant for another
// process's window, before this process opens a window of its own. Waits a
// moment for the window manager to do so, and tells what it saw.
Raising RaiseWindowTitled(const std::string& title);

}  // namespace os
