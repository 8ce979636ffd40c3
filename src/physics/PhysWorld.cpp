/*
 * Keeps one Box2D world together with the settings that shape it and the shapes and joints it owns
 * through plain pointers. The constructor builds the Box2D world at once, Step advances it and
 * lets the shapes write back, and Clear empties and rebuilds it. Loading works on that already
 * built world: settings are read, checked and pushed into it, and only then are shapes and joints
 * read.
 */
#include "physics/PhysArchive.h"

#include "physics/PhysWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "physics/PhysJoint.h"
#include "physics/PhysShape.h"

namespace physics_box2d {

namespace {

// Beyond these a file's values are refused: more iterations only stall the
// frame, and stronger gravity overflows velocities within a few steps.
constexpr int32_t kMaxIterations = 1000;
constexpr float kMaxGravity = 1000;
// A scale this close to 0 puts every body out of reach of the floats.
constexpr float kMinScale = 0.001f;

bool Finite(float value) { return std::isfinite(value); }

}  // namespace

PhysWorld::PhysWorld() { Create(); }

// The contents are deleted while m_world still exists; the member itself is released after this
// body.
PhysWorld::~PhysWorld() { DeleteContents(); }

PhysWorld* PhysWorld::GetDefault()
{
    // A static object, so callers must not delete the pointer they get.
    static PhysWorld world;
    return &world;
}

int8_t PhysWorld::ScaleSign(float scaleX, float scaleY)
{
    // The default scales 50 and -50 give 1 * -1 = -1.
    return static_cast<int8_t>((scaleY > 0 ? 1 : -1) * (scaleX > 0 ? 1 : -1));
}

void PhysWorld::Create()
{
    // Box2D frees its bodies with their world, so no shape or joint may still be held here. The
    // ground body goes the same way, hence the cleared pointer.
    m_world.reset();
    m_ground = nullptr;
    m_scale_sign = ScaleSign(m_scale_x, m_scale_y);
    m_world = std::make_unique<b2World>(b2Vec2(m_gravity.x, m_gravity.y));
    m_world->SetAllowSleeping(m_do_sleep);
    m_world->SetWarmStarting(m_warm_starting);
    b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
}

void PhysWorld::Step()
{
    if (!m_paused)
        m_world->Step(m_time_step, m_velocity_iterations, m_position_iterations);
    for (PhysShape* shape : m_shapes) {
        if (shape)
            shape->Update();
    }
}

void PhysWorld::Clear()
{
    // Must come before Create, which destroys the Box2D world the old bodies live in.
    DeleteContents();
    Create();
}

void PhysWorld::DeleteContents()
{
    // A null entry is harmless to delete, but a pointer held twice would be deleted twice;
    // DropEntriesSeen removes such repeats.
    for (PhysShape* shape : m_shapes)
        delete shape;
    m_shapes.clear();
    for (PhysJoint* joint : m_joints)
        delete joint;
    m_joints.clear();
}

PhysShape* PhysWorld::FindShape(const std::string& id) const
{
    // Ids need not be unique: the earliest shape in the list wins.
    for (PhysShape* shape : m_shapes) {
        if (shape && shape->GetId() == id)
            return shape;
    }
    return nullptr;
}

void PhysWorld::AddShape(PhysShape* shape) { m_shapes.push_back(shape); }

void PhysWorld::AddJoint(PhysJoint* joint) { m_joints.push_back(joint); }

void PhysWorld::SetScale(float scaleX, float scaleY)
{
    // The stored sign stays as it was until Create works it out again from both scales.
    m_scale_x = scaleX;
    m_scale_y = scaleY;
}

void PhysWorld::DropEntriesSeen(std::unordered_set<const void*>& seen)
{
    // insert reports false for a pointer already in the set, so A, null, B, A becomes A, B.
    // Dropped entries are not deleted, since the kept one is the same object.
    auto repeated = [&seen](const void* entry) { return !entry || !seen.insert(entry).second; };
    m_shapes.erase(std::remove_if(m_shapes.begin(), m_shapes.end(), repeated), m_shapes.end());
    m_joints.erase(std::remove_if(m_joints.begin(), m_joints.end(), repeated), m_joints.end());
}

void PhysWorld::RefuseUnusableSettings()
{
    // Its constructor has run Create, so its sign is the -1 that fits 50 and -50, not the 1 of the
    // field's initialiser.
    const PhysWorld defaults;
    auto refuse = [](const char* what) {
        DebugLog::Instance()->Warning(std::string("Physics: unusable world value ") + what + ", default taken");
    };
    // NaN fails every ordered comparison, so `<= 0` alone would let it through.
    if (!Finite(m_time_step) || m_time_step <= 0) {
        refuse("m_time_step");
        m_time_step = defaults.m_time_step;
    }
    if (!Finite(m_world_frame_time)) {
        refuse("m_world_frame_time");
        m_world_frame_time = 0;
    }
    if (m_position_iterations < 0 || m_position_iterations > kMaxIterations) {
        refuse("m_position_iterations");
        m_position_iterations = defaults.m_position_iterations;
    }
    if (m_velocity_iterations < 0 || m_velocity_iterations > kMaxIterations) {
        refuse("m_velocity_iterations");
        m_velocity_iterations = defaults.m_velocity_iterations;
    }
    // Both components fall back together, even if one was usable; exactly 1000 still passes.
    if (!Finite(m_gravity.x) || !Finite(m_gravity.y) || std::fabs(m_gravity.x) > kMaxGravity ||
        std::fabs(m_gravity.y) > kMaxGravity) {
        refuse("m_gravity");
        m_gravity = defaults.m_gravity;
    }
    // Shapes divide pixel sizes by these, so values near 0 are refused whichever their sign. The
    // scales and their sign are replaced as a set to stay consistent.
    if (!Finite(m_scale_x) || std::fabs(m_scale_x) < kMinScale || !Finite(m_scale_y) ||
        std::fabs(m_scale_y) < kMinScale) {
        refuse("m_scale_x/m_scale_y");
        m_scale_x = defaults.m_scale_x;
        m_scale_y = defaults.m_scale_y;
        m_scale_sign = defaults.m_scale_sign;
    }
}

void PhysWorld::ApplyLoadedSettings()
{
    // The constructor built the Box2D world from the defaults, so values read later must be handed
    // over.
    m_world->SetGravity(b2Vec2(m_gravity.x, m_gravity.y));
    m_world->SetAllowSleeping(m_do_sleep);
    m_world->SetWarmStarting(m_warm_starting);
}

template <class Archive>
void PhysWorld::serialize(Archive& ar, unsigned /*version*/)
{
    ar & BOOST_SERIALIZATION_NVP(m_time_step);
    ar & BOOST_SERIALIZATION_NVP(m_world_frame_time);
    ar & BOOST_SERIALIZATION_NVP(m_position_iterations);
    ar & BOOST_SERIALIZATION_NVP(m_velocity_iterations);
    // Each element is named after its member, so correcting this spelling would change the file
    // layout.
    ar & BOOST_SERIALIZATION_NVP(m_bounds_bootom_left);
    ar & BOOST_SERIALIZATION_NVP(m_bounds_top_right);
    ar & BOOST_SERIALIZATION_NVP(m_gravity);
    ar & BOOST_SERIALIZATION_NVP(m_gravity_radial);
    ar & BOOST_SERIALIZATION_NVP(m_warm_starting);
    ar & BOOST_SERIALIZATION_NVP(m_do_sleep);
    ar & BOOST_SERIALIZATION_NVP(m_scale_x);
    ar & BOOST_SERIALIZATION_NVP(m_scale_y);
    ar & BOOST_SERIALIZATION_NVP(m_paused);
    ar & BOOST_SERIALIZATION_NVP(m_scale_sign);
    if (Archive::is_loading::value) {
        // The shapes below make their bodies while they are read, so the
        // world must be set up before them.
        RefuseUnusableSettings();
        ApplyLoadedSettings();
    }
    ar & BOOST_SERIALIZATION_NVP(m_shapes);
    ar & BOOST_SERIALIZATION_NVP(m_joints);
}

// The template's body is visible only in this source file, so each archive type used elsewhere
// needs its instantiation here.
template void PhysWorld::serialize(SerializationXmlReader&, unsigned);
template void PhysWorld::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
