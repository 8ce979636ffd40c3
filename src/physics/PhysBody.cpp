#include "physics/PhysArchive.h"

#include "physics/PhysBody.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "core/DebugLog.h"
#include "physics/PhysWorld.h"

namespace physics_box2d {

namespace {

// A file's mass or inertia above this is taken as this: heavier bodies only
// overflow the impulses that joints pass between them.
constexpr float kMaxMass = 1e6f;
// What a body given mass 0 gets, so that it stays dynamic yet weighs nothing
// worth speaking of (Box2D would make a massless dynamic body weigh 1).
constexpr float kMassOfZero = 0.0001f;

}  // namespace

PhysBody::PhysBody(PhysWorld* world) : m_world(world ? world : PhysWorld::GetDefault()) {}

void PhysBody::Update()
{
    if (!m_body || m_world->IsPaused())
        return;
    const b2Vec2& position = m_body->GetPosition();
    m_position = mathematics::Vector3(position.x, position.y, 0);
    m_angle = m_body->GetAngle();
}

void PhysBody::CreateBody(const mathematics::Vector3& pixels, float angle)
{
    m_position = mathematics::Vector3(pixels.x / m_world->GetScaleX(), pixels.y / m_world->GetScaleY(), pixels.z);
    m_angle = angle;

    b2BodyDef def;
    def.type = m_is_static ? b2_staticBody : b2_dynamicBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.position.Set(m_position.x, m_position.y);
    def.angle = angle;
    def.angularDamping = m_angular_damping;
    def.allowSleep = m_allow_sleep;
    def.awake = !m_is_sleeping;
    def.fixedRotation = m_fixed_rotation;
    def.bullet = m_is_bullet;
    m_body = m_world->GetBox2DWorld()->CreateBody(&def);
}

void PhysBody::UpdateMass()
{
    if (!m_body)
        return;
    if (m_is_static) {
        m_mass = 0;
        m_inertia = 0;
        return;
    }
    m_body->ResetMassData();
    if (m_mass < 0) {
        m_mass = m_body->GetMass();
        m_inertia = m_body->GetInertia();
        return;
    }
    if (m_mass == m_body->GetMass())
        return;
    b2MassData mass;
    mass.center.SetZero();
    if (m_mass == 0) {
        mass.mass = kMassOfZero;
        mass.I = kMassOfZero;
    } else {
        mass.mass = m_mass;
        mass.I = m_inertia;
    }
    m_body->SetMassData(&mass);
}

void PhysBody::SetMass(float mass, float inertia)
{
    m_mass = mass;
    m_inertia = inertia;
}

void PhysBody::RefuseUnusableValues()
{
    auto refuse = [](const char* what) {
        DebugLog::Instance()->Warning(std::string("Physics: unusable body value ") + what + ", replaced");
    };
    if (!std::isfinite(m_angular_damping) || m_angular_damping < 0) {
        refuse("m_angular_damping");
        m_angular_damping = 0.5f;
    }
    if (!std::isfinite(m_mass)) {
        refuse("m_mass");
        m_mass = -1;
    }
    if (!std::isfinite(m_inertia)) {
        refuse("m_inertia");
        m_inertia = -1;
    }
    if (m_mass > kMaxMass)
        m_mass = kMaxMass;
    if (m_inertia > kMaxMass)
        m_inertia = kMaxMass;
    // A positive mass or inertia below the one a mass of 0 gets divides
    // Box2D's impulses into infinities.
    if (m_mass > 0 && m_mass < kMassOfZero) {
        refuse("m_mass");
        m_mass = kMassOfZero;
    }
    if (m_inertia > 0 && m_inertia < kMassOfZero) {
        refuse("m_inertia");
        m_inertia = kMassOfZero;
    }
    if (!std::isfinite(m_angle)) {
        refuse("m_angle");
        m_angle = 0;
    }
}

template <class Archive>
void PhysBody::serialize(Archive& ar, unsigned /*version*/)
{
    ar & BOOST_SERIALIZATION_NVP(m_position);
    ar & BOOST_SERIALIZATION_NVP(m_angle);
    ar & BOOST_SERIALIZATION_NVP(m_linear_damping);
    ar & BOOST_SERIALIZATION_NVP(m_angular_damping);
    ar & BOOST_SERIALIZATION_NVP(m_allow_sleep);
    ar & BOOST_SERIALIZATION_NVP(m_is_sleeping);
    ar & BOOST_SERIALIZATION_NVP(m_fixed_rotation);
    ar & BOOST_SERIALIZATION_NVP(m_is_bullet);
    ar & BOOST_SERIALIZATION_NVP(m_applay_gravity);
    ar & BOOST_SERIALIZATION_NVP(m_is_static);
    ar & BOOST_SERIALIZATION_NVP(m_mass);
    ar & BOOST_SERIALIZATION_NVP(m_inertia);
    ar & BOOST_SERIALIZATION_NVP(m_world);
    if (Archive::is_loading::value) {
        // The body's place and shape are measured in its world's scale.
        if (!m_world)
            throw ArchiveDamaged("a body without a world");
        RefuseUnusableValues();
    }
}

template void PhysBody::serialize(SerializationXmlReader&, unsigned);
template void PhysBody::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
