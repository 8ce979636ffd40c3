#pragma once
#include <string>

// Writes the pictures and the map files of the four piece games met in the
// Study (the fifteen puzzle on the papyrus, the library photo, the chain and
// the Inca sun) below the resources folder given; false when a file cannot
// be written.
bool MakeSampleGamesStudy(const std::string& resources);
