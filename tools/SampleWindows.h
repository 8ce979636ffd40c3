#pragma once
#include <string>

// Writes the pictures of the sample game's interface windows (message box,
// main menu, options) below the resources folder given; false when a file
// cannot be written.
bool MakeSampleWindows(const std::string& resources);
