#pragma once
#include <functional>
#include <string>

// Asks the player for a file: (title, open) -> the chosen path, or empty
// when the choice is cancelled or impossible. Open asks for an existing
// file; save may name a new one.
using MapFileChooser = std::function<std::string(const std::string& title, bool open)>;

// Replaces the chooser (tests); an empty one restores the desktop chooser.
void SetMapFileChooser(MapFileChooser chooser);

// The installed chooser's answer.
std::string ChooseFileWithInstalledChooser(const std::string& title, bool open);

// Whether the desktop's file dialog (zenity) is on the search path.
bool IsZenityInstalled();

// The desktop's file dialog: zenity, started directly (no shell) when it is
// installed; without it the answer is empty and a warning is logged.
std::string ChooseFileWithZenity(const std::string& title, bool open);
