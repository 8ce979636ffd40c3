#pragma once
#include <string>

// Writes the mini-game frame's pictures below the resources folder given:
// the frame's top and bottom bands, the completion and error notes.
// False when a file cannot be written.
bool MakeSampleGameFrame(const std::string& resources);
