#pragma once
#include <string>

// Writes the sample rooms' pictures, animations and dust particles below
// the resources folder given; false when a file cannot be written.
bool MakeSampleRooms(const std::string& resources);
