#pragma once
#include <boost/serialization/export.hpp>

#include "physics/PhysShape.h"

namespace physics_box2d {

// A box (colliding unless its file says sensor) that gusts of a random wind
// twist: after a random interval around the wind period it gets a torque of
// random strength around the wind strength.
class Lantern : public PhysShape {
public:
    using PhysShape::PhysShape;

    void Update() override;
    // The definition is ignored: the box comes from the node.
    b2Fixture* Create(const b2FixtureDef& ignored) override;
    void ApplyWind(float strength, bool useCoefficient, float randomness);

    struct Wind {
        float strength = 0;
        float strengthRandomness = 0;
        float period = 0;
        float periodRandomness = 0;
        float torqueCoefficient = 0;
        bool useTorqueCoefficient = false;
    };
    void SetWind(const Wind& wind);

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

private:
    void RefuseUnusableWind();

    float m_wind_strenght = 0;
    float m_wind_strenght_rand = 0;
    float m_wind_period = 0;
    float m_wind_period_rand = 0;
    float m_torque_koeff = 0;
    bool m_use_torque_koeff = false;
    float m_last_time = 0;
};

}  // namespace physics_box2d

BOOST_CLASS_EXPORT_KEY2(physics_box2d::Lantern, "physics_box2d::Lantern")
