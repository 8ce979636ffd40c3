#pragma once
#include <string>

// The hover or inventory picture beside an image: the suffix ("_over",
// "_mini") inserted before the last four characters (the extension), so
// lamp.png has lamp_over.png. Empty for a name shorter than four characters,
// which has no such neighbours.
std::string NeighbourImageFile(const std::string& imageFile, const std::string& suffix);

// The room's physics file: "_phys" inserted before the last four characters
// of the map file's name (a.xml -> a_phys.xml); appended to a name shorter
// than four characters.
std::string PhysicsFileName(const std::string& mapFile);
