#pragma once
#include <string>

// Writes the in-game interface's pictures below the resources folder given:
// the search bar (bottom and top), its menu, slot, lock, note and amber-disc
// pictures with their hover and grey forms, the pen animation, the speech
// bubble with the hero's portrait, the tooltip's three parts and the main
// cursor. False when a file cannot be written.
bool MakeSampleInterface(const std::string& resources);
