#pragma once
#include <string>

// Writes the pictures of the observatory (the room above the belfry), the
// way up from the belfry, and its five mini-games (circle of destiny, above
// the marsh, Inca math, knots, night canyon) below the resources folder
// given; false when a file cannot be written.
bool MakeSampleGamesObservatory(const std::string& resources);
