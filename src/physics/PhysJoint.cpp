#include "physics/PhysArchive.h"

#include "physics/PhysJoint.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "physics/PhysBody.h"
#include "physics/PhysWorld.h"

namespace physics_box2d {

namespace {

void Warn(const std::string& text) { DebugLog::Instance()->Warning("Physics: joint " + text); }

// Anchors and limits are scene pixels; beyond this (a hundred times the
// world bounds' reach) Box2D's positions lose every digit after the point
// and its solver turns to NaN.
constexpr float kFarthestPixel = 1e7f;

// A value from the file, or `fallback` with a warning when it is not finite
// or lies farther out than any scene.
float Usable(float value, float fallback, const char* what)
{
    if (std::isfinite(value) && std::fabs(value) <= kFarthestPixel)
        return value;
    Warn(std::string("value ") + what + " unusable, " + std::to_string(fallback) + " taken");
    return fallback;
}

}  // namespace

PhysJoint::PhysJoint(PhysWorld* world) : m_world(world ? world : PhysWorld::GetDefault()) {}

void PhysJoint::SetLimits(float lower, float upper)
{
    m_lower_limit = lower;
    m_upper_limit = upper;
}

bool PhysJoint::EndsAreUsable() const
{
    if (!m_world) {
        Warn("has no world, skipped");
        return false;
    }
    for (PhysBody* body : {m_body1, m_body2}) {
        if (!body)
            continue;
        if (body->GetWorld() != m_world) {
            Warn("end lies in another world, skipped");
            return false;
        }
        if (!body->GetBody()) {
            Warn("end has no body, skipped");
            return false;
        }
    }
    // Both ends on the ground count as one body too.
    if (m_body1 == m_body2) {
        Warn("joins a body to itself, skipped");
        return false;
    }
    return true;
}

void PhysJoint::Create(int32_t type, PhysBody* body1, PhysBody* body2, float anchor1x, float anchor1y,
                       float anchor2x, float anchor2y)
{
    m_type = type;
    m_body1 = body1;
    m_body2 = body2;
    m_anchor1 = mathematics::Point2(anchor1x, anchor1y);
    m_anchor2 = mathematics::Point2(anchor2x, anchor2y);
    if (m_type != kDistance && m_type != kRevolute && m_type != kPrismatic)
        return;
    if (!EndsAreUsable())
        return;

    b2Body* bodyA = m_body1 ? m_body1->GetBody() : m_world->GetGroundBody();
    b2Body* bodyB = m_body2 ? m_body2->GetBody() : m_world->GetGroundBody();
    const b2Vec2 anchorA(m_anchor1.x / m_world->GetScaleX(), m_anchor1.y / m_world->GetScaleY());
    const b2Vec2 anchorB(m_anchor2.x / m_world->GetScaleX(), m_anchor2.y / m_world->GetScaleY());
    b2World* world = m_world->GetBox2DWorld();

    if (m_type == kDistance) {
        b2DistanceJointDef def;
        def.Initialize(bodyA, bodyB, anchorA, anchorB);
        // No stiffness: a rigid rod, which the damping does not soften.
        def.damping = m_angular_damping;
        def.collideConnected = m_collide_connected;
        m_joint = world->CreateJoint(&def);
    } else if (m_type == kRevolute) {
        b2RevoluteJointDef def;
        def.Initialize(bodyA, bodyB, anchorA);
        // The limit stays off; the angles are only kept, in an order Box2D accepts.
        def.lowerAngle = std::min(m_lower_limit, m_upper_limit);
        def.upperAngle = std::max(m_lower_limit, m_upper_limit);
        def.collideConnected = m_collide_connected;
        m_joint = world->CreateJoint(&def);
    } else {
        b2PrismaticJointDef def;
        // Vertical: up in physics units, which the default y scale shows as up.
        def.Initialize(bodyA, bodyB, anchorA, b2Vec2(0, 1));
        def.enableLimit = true;
        // The file's limits are taken crossed (its upper is the lower
        // translation), then put in order, as Box2D stops on a reversed pair.
        def.lowerTranslation = std::min(m_upper_limit, m_lower_limit);
        def.upperTranslation = std::max(m_upper_limit, m_lower_limit);
        def.collideConnected = m_collide_connected;
        m_joint = world->CreateJoint(&def);
    }
}

void PhysJoint::RefuseUnusableValues()
{
    m_lower_limit = Usable(m_lower_limit, 0, "m_lower_limit");
    m_upper_limit = Usable(m_upper_limit, 0, "m_upper_limit");
    m_angular_damping = std::max(Usable(m_angular_damping, 0, "m_angular_damping"), 0.0f);
    m_anchor1 = mathematics::Point2(Usable(m_anchor1.x, 0, "anchor1"), Usable(m_anchor1.y, 0, "anchor1"));
    m_anchor2 = mathematics::Point2(Usable(m_anchor2.x, 0, "anchor2"), Usable(m_anchor2.y, 0, "anchor2"));
}

template <class Archive>
void PhysJoint::serialize(Archive& ar, unsigned /*version*/)
{
    ar & BOOST_SERIALIZATION_NVP(m_lower_limit);
    ar & BOOST_SERIALIZATION_NVP(m_upper_limit);
    ar & BOOST_SERIALIZATION_NVP(m_strength);
    ar & BOOST_SERIALIZATION_NVP(m_speed1);
    ar & BOOST_SERIALIZATION_NVP(m_speed2);
    ar & BOOST_SERIALIZATION_NVP(m_angular_damping);
    ar & BOOST_SERIALIZATION_NVP(m_limit_enable);
    ar & BOOST_SERIALIZATION_NVP(m_motor_enable);
    ar & BOOST_SERIALIZATION_NVP(m_collide_connected);
    ar & BOOST_SERIALIZATION_NVP(m_type);
    ar & BOOST_SERIALIZATION_NVP(m_spring);
    ar & BOOST_SERIALIZATION_NVP(m_spring_constant);
    ar & BOOST_SERIALIZATION_NVP(m_spring_damping);
    ar & BOOST_SERIALIZATION_NVP(m_world);
    ar & BOOST_SERIALIZATION_NVP(m_body1);
    ar & BOOST_SERIALIZATION_NVP(m_body2);
    ar & boost::serialization::make_nvp("anchor1", m_anchor1);
    ar & boost::serialization::make_nvp("anchor2", m_anchor2);
    if (Archive::is_loading::value) {
        RefuseUnusableValues();
        Create(m_type, m_body1, m_body2, m_anchor1.x, m_anchor1.y, m_anchor2.x, m_anchor2.y);
    }
}

template void PhysJoint::serialize(SerializationXmlReader&, unsigned);
template void PhysJoint::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
