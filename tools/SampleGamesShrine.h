#pragma once
#include <string>

// Writes the pictures of the Shrine (the room, the passage to it in the
// Clockwork) and of its three mini-games (the gods' head, the jar place and
// the goddess lake) below the resources folder given; false when a file
// cannot be written.
bool MakeSampleGamesShrine(const std::string& resources);
