#include "physics/PhysArchive.h"

#include "physics/PhysFile.h"

#include <fstream>
#include <memory>

#include "core/DebugLog.h"
#include "os/PathResolver.h"
#include "physics/PhysManager.h"

namespace physics_box2d {

bool ReadRoomPhysics(LMap& map, const std::string& physicsFile)
{
    PhysManager* current = PhysManager::Instance();
    current->SetScene(&map);
    std::ifstream in(os::ResolvePath(physicsFile), std::ios::binary);
    if (!in) {
        current->ClearWorlds();
        return false;
    }
    // The archive deletes an object whose reading fails part way, with what
    // it holds; the manager itself only reaches this pointer once whole.
    PhysManager* loaded = nullptr;
    try {
        boost::archive::xml_iarchive archive(in);
        archive >> boost::serialization::make_nvp("phys_manager", loaded);
    } catch (const std::exception& error) {
        DebugLog::Instance()->Warning("Physics: cannot read physics file " + physicsFile + ": " + error.what());
        delete loaded;
        current->ClearWorlds();
        return false;
    }
    if (!loaded) {
        current->ClearWorlds();
        return false;
    }
    PhysManager::Replace(loaded);
    loaded->SetScene(&map);
    return true;
}

}  // namespace physics_box2d
