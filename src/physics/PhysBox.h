#pragma once
#include <boost/serialization/export.hpp>

#include "physics/PhysShape.h"

namespace physics_box2d {

// A shape whose fixture is a sensor box the size of its node's picture:
// boxes never collide, they move under gravity, impulses and joints only.
class PhysBox : public PhysShape {
public:
    using PhysShape::PhysShape;

    // The definition is ignored: the box comes from the node. None when no
    // node is bound.
    b2Fixture* Create(const b2FixtureDef& ignored) override;

    template <class Archive>
    void serialize(Archive& ar, unsigned version);
};

}  // namespace physics_box2d

BOOST_CLASS_EXPORT_KEY2(physics_box2d::PhysBox, "physics_box2d::PhysBox")
