#pragma once
#include <string>

class LMap;

namespace physics_box2d {

// Reads a room's physics file (a loose file) into a new manager whose shapes
// bind to the map's nodes while they are read, and makes it current. A file
// that cannot be opened, or that the reader refuses (warned), leaves the
// room without physics: the current worlds are cleared. True when a file
// was read.
bool ReadRoomPhysics(LMap& map, const std::string& physicsFile);

}  // namespace physics_box2d
