#pragma once
#include <string>

// Writes the pictures of the players, help, credits, notepad and tutorial
// windows and of the help and tutorial pages below the resources folder
// given; false when a file cannot be written.
bool MakeSampleScreens(const std::string& resources);
