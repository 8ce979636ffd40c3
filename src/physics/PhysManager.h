#pragma once
#include <string>
#include <vector>

class LMap;

namespace physics_box2d {

class PhysShape;
class PhysWorld;

// Owns the worlds of one room's physics and steps them. One manager is
// current for the process: a built-in one until a room's physics file is
// loaded, then the loaded one until the next room load replaces it.
// Lifetimes: the built-in manager and the default world are made on first
// use and end with the process; a loaded manager is made by the physics file
// reader and ended by the next Replace (Replace(nullptr) at shutdown ends the
// last one). Main thread only.
class PhysManager {
public:
    // A new manager holds the default world (which it never deletes).
    PhysManager();
    // A manager built in code, owning `world` as its only and current world.
    explicit PhysManager(PhysWorld* world);
    // Takes ownership of one more world.
    void AddWorld(PhysWorld* world) { m_worlds.push_back(world); }
    // Deletes the worlds it owns.
    ~PhysManager();
    PhysManager(const PhysManager&) = delete;
    PhysManager& operator=(const PhysManager&) = delete;

    // The current manager, never null.
    static PhysManager* Instance();
    // Makes `manager` current; the one it replaces has its worlds cleared and
    // is deleted unless it is the built-in manager. None: the built-in one.
    static void Replace(PhysManager* manager);

    // Each world gathers dt and takes one fixed step once a whole time step
    // has gathered; the rest is dropped (no catch-up).
    void Update(float dt);
    // No world: the current world.
    PhysShape* FindShape(const std::string& id, PhysWorld* world = nullptr) const;
    void ClearWorlds();

    void SetScene(LMap* scene) { m_scene = scene; }
    LMap* GetScene() const { return m_scene; }
    const std::vector<PhysWorld*>& GetWorlds() const { return m_worlds; }
    PhysWorld* GetCurrentWorld() const { return m_current_world; }

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

private:
    // A file may name a world, shape or joint twice; each is kept once so
    // that it is stepped once and deleted once.
    void DropRepeatedEntries();

    std::vector<PhysWorld*> m_worlds;
    PhysWorld* m_current_world;
    LMap* m_scene = nullptr;
};

}  // namespace physics_box2d
