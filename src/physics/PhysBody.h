#pragma once
#include <boost/serialization/export.hpp>

#include "physics/PhysMath.h"

class b2Body;

namespace physics_box2d {

class PhysWorld;

// A Box2D body of a world, in physics units. Its Box2D body belongs to the
// world's Box2D world and goes with it.
class PhysBody {
public:
    // No world: the default world.
    explicit PhysBody(PhysWorld* world = nullptr);
    virtual ~PhysBody() = default;
    PhysBody(const PhysBody&) = delete;
    PhysBody& operator=(const PhysBody&) = delete;

    // Copies the Box2D body's position and angle unless the world is paused.
    virtual void Update();

    // Builds the Box2D body at a position in pixels, turned by angle radians:
    // dynamic, or static when the body has no mass.
    void CreateBody(const mathematics::Vector3& pixels, float angle);
    // The mass rules, once the fixtures exist.
    void UpdateMass();

    b2Body* GetBody() const { return m_body; }
    float GetAngle() const { return m_angle; }
    PhysWorld* GetWorld() const { return m_world; }
    float GetMass() const { return m_mass; }
    float GetInertia() const { return m_inertia; }

    void SetStatic(bool isStatic) { m_is_static = isStatic; }
    // A negative mass takes the mass from the fixtures.
    void SetMass(float mass, float inertia);

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

protected:
    // Values from a file that Box2D cannot take are replaced before the body is made.
    void RefuseUnusableValues();

    mathematics::Vector3 m_position;
    float m_angle = 0;
    // Read from files but never given to Box2D: the body's linear damping stays 0.
    float m_linear_damping = 0;
    float m_angular_damping = 0.5f;
    bool m_allow_sleep = true;
    bool m_is_sleeping = false;
    bool m_fixed_rotation = false;
    bool m_is_bullet = false;
    // Read from files; gravity acts on every dynamic body.
    bool m_applay_gravity = true;
    bool m_is_static = false;
    float m_mass = -1;
    float m_inertia = -1;
    b2Body* m_body = nullptr;
    PhysWorld* m_world;
};

}  // namespace physics_box2d

BOOST_CLASS_EXPORT_KEY2(physics_box2d::PhysBody, "physics_box2d::PhysBody")
