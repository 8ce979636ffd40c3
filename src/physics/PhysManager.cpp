#include "physics/PhysArchive.h"

#include "physics/PhysManager.h"

#include <algorithm>
#include <unordered_set>

#include "physics/Lantern.h"
#include "physics/PhysBox.h"
#include "physics/PhysJoint.h"
#include "physics/PhysShape.h"
#include "physics/PhysWorld.h"

// Every class a physics file may hold registers here under its key, beside
// the manager that every program using the layer links, so that none is left
// out of a program that never names it.
BOOST_CLASS_EXPORT_IMPLEMENT(physics_box2d::PhysWorld)
BOOST_CLASS_EXPORT_IMPLEMENT(physics_box2d::PhysBody)
BOOST_CLASS_EXPORT_IMPLEMENT(physics_box2d::PhysShape)
BOOST_CLASS_EXPORT_IMPLEMENT(physics_box2d::PhysBox)
BOOST_CLASS_EXPORT_IMPLEMENT(physics_box2d::Lantern)
BOOST_CLASS_EXPORT_IMPLEMENT(physics_box2d::PhysJoint)

namespace physics_box2d {

namespace {

PhysManager* BuiltInManager()
{
    static PhysManager manager;
    return &manager;
}

PhysManager* current = nullptr;

}  // namespace

PhysManager::PhysManager() : m_worlds{PhysWorld::GetDefault()}, m_current_world(PhysWorld::GetDefault()) {}

PhysManager::PhysManager(PhysWorld* world) : m_worlds{world}, m_current_world(world) {}

PhysManager::~PhysManager()
{
    // A file may list one world twice; a partly read one is not yet deduplicated.
    std::unordered_set<PhysWorld*> owned(m_worlds.begin(), m_worlds.end());
    owned.erase(PhysWorld::GetDefault());
    for (PhysWorld* world : owned)
        delete world;
}

PhysManager* PhysManager::Instance()
{
    if (!current)
        current = BuiltInManager();
    return current;
}

void PhysManager::Replace(PhysManager* manager)
{
    PhysManager* previous = Instance();
    if (manager == previous)
        return;
    previous->ClearWorlds();
    current = manager ? manager : BuiltInManager();
    if (previous != BuiltInManager())
        delete previous;
}

void PhysManager::Update(float dt)
{
    for (PhysWorld* world : m_worlds) {
        world->SetFrameTime(world->GetFrameTime() + dt);
        if (world->GetFrameTime() >= world->GetTimeStep()) {
            world->SetFrameTime(0);
            world->Step();
        }
    }
}

PhysShape* PhysManager::FindShape(const std::string& id, PhysWorld* world) const
{
    PhysWorld* where = world ? world : m_current_world;
    return where ? where->FindShape(id) : nullptr;
}

void PhysManager::ClearWorlds()
{
    for (PhysWorld* world : m_worlds)
        world->Clear();
}

void PhysManager::DropRepeatedEntries()
{
    std::unordered_set<PhysWorld*> worlds;
    m_worlds.erase(std::remove_if(m_worlds.begin(), m_worlds.end(),
                                  [&worlds](PhysWorld* world) { return !world || !worlds.insert(world).second; }),
                   m_worlds.end());
    // The current world is one of the manager's own, so that it is stepped and deleted.
    if (m_current_world && !worlds.count(m_current_world))
        m_worlds.push_back(m_current_world);
    std::unordered_set<const void*> entries;
    for (PhysWorld* world : m_worlds)
        world->DropEntriesSeen(entries);
}

template <class Archive>
void PhysManager::serialize(Archive& ar, unsigned /*version*/)
{
    if (Archive::is_loading::value) {
        // Shapes bind to the nodes of the map being loaded, which the current
        // manager holds; every world comes from the file.
        m_scene = Instance()->GetScene();
        m_worlds.clear();
        m_current_world = nullptr;
    }
    ar & BOOST_SERIALIZATION_NVP(m_worlds);
    ar & BOOST_SERIALIZATION_NVP(m_current_world);
    if (Archive::is_loading::value)
        DropRepeatedEntries();
}

template void PhysManager::serialize(SerializationXmlReader&, unsigned);
template void PhysManager::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
