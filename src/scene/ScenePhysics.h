#pragma once
#include <string>

class LMap;
class LMapNode;

// What a room's scene map needs of the physics layer, which sits above the
// scene and implements this. Physics shapes keep pointers to scene nodes, so
// the map unbinds nodes before it destroys them.
class ScenePhysics {
public:
    virtual ~ScenePhysics() = default;

    // Loads the room's physics file (a loose file, never from the archive)
    // and binds its objects to the map's nodes; a file that cannot be opened
    // clears the current physics worlds.
    virtual void LoadRoomPhysics(LMap& map, const std::string& physicsFile) = 0;

    // The node is about to be destroyed: nothing may refer to it afterwards.
    virtual void UnbindNode(const LMapNode& node) = 0;
    // Every node of the map is about to be destroyed.
    virtual void UnbindMap(const LMap& map) = 0;
};
