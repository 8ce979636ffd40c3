#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/serialization/export.hpp>

#include "physics/PhysBody.h"

class LMapNode;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class b2PolygonShape;

namespace physics_box2d {

// A body bound by id to a scene node, with one fixture. Every step it moves
// and turns its node to where Box2D put the body.
class PhysShape : public PhysBody {
public:
    // The node may be none; the world none means the default world.
    explicit PhysShape(LMapNode* node = nullptr, PhysWorld* world = nullptr);

    void Update() override;
    // Makes the Box2D body at the node on first use, then the fixture.
    virtual b2Fixture* Create(const b2FixtureDef& def);
    // Mass rules, then the id becomes the node's name.
    void PostCreate();

    void FillFixtureDef(b2FixtureDef& def);
    // size.x < 0 takes the node's picture, centred on the body and not turned.
    void MakeBoxDef(const mathematics::Point2& size, const mathematics::Point2& centre, float angle,
                    b2PolygonShape& polygon) const;
    mathematics::Vector2 ToWorld(float x, float y) const;
    // Impulse and point in physics units; wakes the body.
    void ApplyImpulse(const mathematics::Vector2& impulse, const mathematics::Point2& point);

    const std::string& GetId() const { return m_id; }
    void SetId(const std::string& id) { m_id = id; }
    LMapNode* GetNode() const { return m_node; }
    // A node about to be destroyed is let go, so no step writes into it.
    void UnbindNode() { m_node = nullptr; }

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

protected:
    // The node's picture size in pixels, its position and start angle.
    bool NodeFrame(float& width, float& height, mathematics::Vector3& position, float& angle) const;
    void RefuseUnusableFixtureValues();

    float m_friction = 0.2f;
    float m_restitution = 0;
    float m_density = 1;
    bool m_sensor = false;
    int32_t m_group_index = 0;
    bool m_self_body = true;
    std::string m_id;
    // Part of the file layout only; always empty.
    std::vector<b2Shape*> m_shapes;
    LMapNode* m_node;
};

}  // namespace physics_box2d

BOOST_CLASS_EXPORT_KEY2(physics_box2d::PhysShape, "physics_box2d::PhysShape")
