#include "physics/PhysArchive.h"

#include "physics/PhysFile.h"

#include <memory>

#include "core/DebugLog.h"
#include "os/PathResolver.h"
#include "os/RegularFile.h"
#include "physics/Lantern.h"
#include "physics/PhysBox.h"
#include "physics/PhysJoint.h"
#include "physics/PhysManager.h"
#include "physics/PhysWorld.h"

namespace physics_box2d {

namespace {

// The classes a pointer in a physics file may hold under the names the
// library's writer gives them.
void RegisterClasses(SerializationXmlReader& archive)
{
    archive.RegisterClass<PhysManager>("physics_box2d::PhysManager");
    archive.RegisterClass<PhysWorld>("physics_box2d::PhysWorld");
    archive.RegisterClass<PhysJoint>("physics_box2d::PhysJoint");
    archive.RegisterClass<PhysBody>("physics_box2d::PhysBody");
    archive.RegisterClass<PhysShape, PhysBody>("physics_box2d::PhysShape");
    archive.RegisterClass<PhysBox, PhysShape, PhysBody>("physics_box2d::PhysBox");
    archive.RegisterClass<Lantern, PhysShape, PhysBody>("physics_box2d::Lantern");
}

}  // namespace

void* PhysFileContext::Key()
{
    static char key;
    return &key;
}

PhysManager* ReadPhysicsText(const std::string& text, const std::string& file)
{
    // The new manager owns every object read into it from the moment each
    // exists, so a text refused part way is freed with it.
    PhysManager* loaded = nullptr;
    try {
        SerializationXmlReader archive(text);
        RegisterClasses(archive);
        archive.get_helper<PhysFileContext>(PhysFileContext::Key()).file = file;
        archive >> boost::serialization::make_nvp("phys_manager", loaded);
        archive.Finish();
    } catch (...) {
        delete loaded;
        throw;
    }
    return loaded;
}

bool ReadRoomPhysics(LMap& map, const std::string& physicsFile)
{
    PhysManager* current = PhysManager::Instance();
    current->SetScene(&map);
    std::string text;
    if (!os::ReadRegularFile(os::ResolvePath(physicsFile), text)) {
        current->ClearWorlds();
        return false;
    }
    PhysManager* loaded = nullptr;
    try {
        loaded = ReadPhysicsText(text, physicsFile);
    } catch (const std::exception& error) {
        DebugLog::Instance()->Warning("Physics: cannot read physics file " + physicsFile + ": " + error.what() +
                                      "; the room goes on without physics");
        current->ClearWorlds();
        return false;
    }
    PhysManager::Replace(loaded);
    loaded->SetScene(&map);
    return true;
}

}  // namespace physics_box2d
