#pragma once
#include <string>

namespace os {

// Brings the top-level window titled `title` on the X display named by
// DISPLAY to the front: restored when it is minimised, raised and made the
// active window. Meant for another process's window, before this process
// opens a window of its own. False when there is no display or no window
// with that title; nothing is changed then.
bool RaiseWindowTitled(const std::string& title);

}  // namespace os
