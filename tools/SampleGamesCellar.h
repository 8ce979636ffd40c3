#pragma once
#include <string>

// Writes the Cellar's pictures and those of the three games played there
// (the fire drawing, the goldminer laptop, the wall labyrinth), with the
// drawing's particle definitions, below the resources folder given; false
// when a file cannot be written.
bool MakeSampleGamesCellar(const std::string& resources);
