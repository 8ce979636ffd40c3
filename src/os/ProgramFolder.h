#pragma once
#include <string>

namespace os {

// Folder of the running executable, ending with '/'. Every relative data path
// of the game is taken from here, never from the working directory.
std::string ProgramFolder();

// Lets a test run the game against a fixture folder instead of the build tree.
void SetProgramFolder(const std::string& folder);

// The per-user application-data root: $XDG_DATA_HOME, or ~/.local/share when
// that variable is unset or not absolute. Ends with '/'.
std::string ApplicationDataFolder();

// Makes the folder (one level) unless it exists; false when it cannot be made.
bool EnsureDirectory(const std::string& path);

bool DirectoryExists(const std::string& path);

}  // namespace os
