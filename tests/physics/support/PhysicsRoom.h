#pragma once
#include "core/SharedResources.h"
#include "engine/IND_Render.h"
#include "engine/IND_Window.h"
#include "physics/RoomPhysics.h"
#include "scene/LMap.h"
#include "support/EngineManagers.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

// A room map on a headless engine whose physics goes through the physics
// layer, over a program folder of its own. Each picture-node line is
// <node item_id x y z layer file_surface>, the picture written beside.
class PhysicsRoom {
public:
    // The program folder is `root`, or a fresh one of its own when empty.
    explicit PhysicsRoom(const std::string& root = "");
    // Makes the built-in manager current again, so no test sees another's worlds.
    ~PhysicsRoom();

    struct Node {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int angle = 0;
    };
    // Writes resources/maps/<name>.xml with the nodes (and their pictures)
    // and, when `physics` is not empty, the physics file beside it; returns
    // the map's path as the game names it.
    std::string WriteRoom(const std::string& name, const std::vector<Node>& nodes, const std::string& physics);

    // The log lines written since the room was made.
    std::string NewLog() const;

    TempFolder folder;
    std::string programFolder;
    IND_Window window;
    IND_Render render;
    EngineManagers managers;
    SharedResources resources;
    SceneServices services;
    physics_box2d::RoomPhysics physics;
    LMap map;

private:
    std::string previousProgramFolder_;
    std::string::size_type logStart_ = 0;
};

namespace physics_box2d {
class PhysManager;
}

// The manager as the physics file holds it, written by the save side.
std::string SavedArchive(const physics_box2d::PhysManager& manager);
