#pragma once
#include <string>

class LMap;

namespace physics_box2d {

class PhysManager;

// The manager a physics file's text describes, its shapes bound to the nodes
// of the current manager's scene (none without a scene). Throws (the reader's
// ArchiveDamaged, or any error of the objects it builds) for a text that is
// not such a file, with nothing it made left behind. `file` names the text in
// the warnings of what it holds.
PhysManager* ReadPhysicsText(const std::string& text, const std::string& file = std::string());

// Reads a room's physics file (a loose file) into a new manager whose shapes
// bind to the map's nodes while they are read, and makes it current. A file
// that cannot be opened, or that the reader refuses (warned), leaves the
// room without physics: the current worlds are cleared. True when a file
// was read.
bool ReadRoomPhysics(LMap& map, const std::string& physicsFile);

}  // namespace physics_box2d
