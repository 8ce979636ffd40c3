#pragma once
#include <string>

namespace os {

// True for an http or https address with no blanks or control characters:
// the only kind the program hands to the desktop's browser.
bool IsWebAddress(const std::string& address);

// Starts "xdg-open" directly (never through a shell) with the address as its
// one argument. False when the address is refused or the program cannot start.
bool OpenWebAddress(const std::string& address);

}  // namespace os
