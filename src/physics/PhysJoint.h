#pragma once
#include <cstdint>

#include <boost/serialization/export.hpp>

#include "physics/PhysMath.h"

class b2Joint;

namespace physics_box2d {

class PhysBody;
class PhysWorld;

// Ties two bodies of one world, or a body and the world's ground, with a
// Box2D joint. Its Box2D joint goes with the world's Box2D world.
class PhysJoint {
public:
    enum JointType : int32_t { kDistance = 1, kRevolute = 2, kPrismatic = 4 };

    // No world: the default world.
    explicit PhysJoint(PhysWorld* world = nullptr);
    PhysJoint(const PhysJoint&) = delete;
    PhysJoint& operator=(const PhysJoint&) = delete;

    // A missing body stands for the ground; anchors in scene pixels. A type
    // other than the three above makes no Box2D joint; so does a joint whose
    // ends are one body, have no Box2D body, or lie in another world (warned).
    void Create(int32_t type, PhysBody* body1, PhysBody* body2, float anchor1x, float anchor1y, float anchor2x,
                float anchor2y);

    // Revolute: angles in radians (no limit is enabled). Prismatic: the
    // translations, taken crossed.
    void SetLimits(float lower, float upper);

    b2Joint* GetJoint() const { return m_joint; }
    PhysWorld* GetWorld() const { return m_world; }
    PhysBody* GetBody1() const { return m_body1; }
    PhysBody* GetBody2() const { return m_body2; }

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

private:
    bool EndsAreUsable() const;
    void RefuseUnusableValues();

    float m_lower_limit = 0;
    float m_upper_limit = 0;
    // m_strength to m_speed2, the limit and motor flags and the spring values
    // are kept for the file and used by nothing.
    float m_strength = 0;
    float m_speed1 = 0;
    float m_speed2 = 0;
    // The distance joint's damping; with no spring the rod stays rigid.
    float m_angular_damping = 0;
    bool m_limit_enable = false;
    bool m_motor_enable = false;
    bool m_collide_connected = false;
    int32_t m_type = 0;
    bool m_spring = false;
    bool m_spring_constant = false;
    float m_spring_damping = 0;
    PhysWorld* m_world;
    PhysBody* m_body1 = nullptr;
    PhysBody* m_body2 = nullptr;
    mathematics::Point2 m_anchor1;
    mathematics::Point2 m_anchor2;
    b2Joint* m_joint = nullptr;
};

}  // namespace physics_box2d

BOOST_CLASS_EXPORT_KEY2(physics_box2d::PhysJoint, "physics_box2d::PhysJoint")
