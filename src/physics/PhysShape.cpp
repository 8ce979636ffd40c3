#include "physics/PhysArchive.h"

#include "physics/PhysShape.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/DebugLog.h"
#include "engine/IND_Surface.h"
#include "physics/PhysManager.h"
#include "physics/PhysWorld.h"
#include "scene/LMap.h"
#include "scene/LMapNode.h"

namespace boost {
namespace serialization {

// Box2D's shapes are never written: the sequence that would hold them stays
// empty, and a file that fills it is refused by the reader (the type is
// abstract and has no export key).
template <class Archive>
void serialize(Archive&, b2Shape&, unsigned)
{
}

}  // namespace serialization
}  // namespace boost

namespace physics_box2d {

namespace {

// The nodes' own degree-radian constant, so that a turned node keeps its angle
// exactly through a step of a body at rest.
constexpr float kNodePi = 3.1415f;
// A box thinner than this has no area to compute a mass from; Box2D's own
// tolerance for contacts is 0.005 units.
constexpr float kMinHalfExtent = 0.01f;
constexpr float kMaxDensity = 1e6f;

float HalfExtent(float pixels, float scale)
{
    return std::max(std::fabs(pixels) * 0.5f / std::fabs(scale), kMinHalfExtent);
}

}  // namespace

PhysShape::PhysShape(LMapNode* node, PhysWorld* world) : PhysBody(world), m_node(node) {}

void PhysShape::Update()
{
    if (!m_body)
        return;
    PhysBody::Update();
    if (!m_node)
        return;
    m_node->SetPosition(m_position.x * m_world->GetScaleX(), m_position.y * m_world->GetScaleY(), -1);
    m_node->SetAngleRad(m_angle * m_world->GetScaleSign());
}

bool PhysShape::NodeFrame(float& width, float& height, mathematics::Vector3& position, float& angle) const
{
    if (!m_node || !m_world)
        return false;
    const IND_Surface* picture = m_node->GetSurface();
    width = picture ? float(picture->GetWidth()) : 0.0f;
    height = picture ? float(picture->GetHeight()) : 0.0f;
    const IND_Entity2d& sprite = m_node->Sprite();
    position = mathematics::Vector3(sprite.GetPosX(), sprite.GetPosY(), 0);
    // The inverse of the write-back, so a body made from a turned node keeps its angle.
    angle = sprite.GetAngleZ() * kNodePi / 180.0f * m_world->GetScaleSign();
    return true;
}

b2Fixture* PhysShape::Create(const b2FixtureDef& def)
{
    if (!m_body) {
        float width = 0, height = 0, angle = 0;
        mathematics::Vector3 position;
        // A shape without a node was warned of as it was read; a body read
        // has a world.
        if (!NodeFrame(width, height, position, angle))
            return nullptr;
        CreateBody(position, angle);
    }
    return m_body->CreateFixture(&def);
}

void PhysShape::PostCreate()
{
    UpdateMass();
    if (m_node)
        m_id = m_node->GetName();
}

void PhysShape::FillFixtureDef(b2FixtureDef& def)
{
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.friction = m_friction;
    def.restitution = m_restitution;
    def.density = m_density;
    def.filter.groupIndex = static_cast<int16_t>(m_group_index);
    def.isSensor = m_sensor;
}

void PhysShape::MakeBoxDef(const mathematics::Point2& size, const mathematics::Point2& centre, float angle,
                           b2PolygonShape& polygon) const
{
    const float scaleX = m_world->GetScaleX();
    const float scaleY = m_world->GetScaleY();
    if (size.x < 0) {
        float width = 0, height = 0, nodeAngle = 0;
        mathematics::Vector3 position;
        NodeFrame(width, height, position, nodeAngle);
        polygon.SetAsBox(HalfExtent(width, scaleX), HalfExtent(height, scaleY));
        return;
    }
    const mathematics::Vector2 middle = ToWorld(centre.x, centre.y);
    polygon.SetAsBox(HalfExtent(size.x, scaleX), HalfExtent(size.y, scaleY), b2Vec2(middle.x, middle.y), angle);
}

mathematics::Vector2 PhysShape::ToWorld(float x, float y) const
{
    if (!m_self_body)
        return mathematics::Vector2(0, 0);
    return mathematics::Vector2(x / m_world->GetScaleX(), y / m_world->GetScaleY());
}

void PhysShape::ApplyImpulse(const mathematics::Vector2& impulse, const mathematics::Point2& point)
{
    if (m_body)
        m_body->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), b2Vec2(point.x, point.y), true);
}

void PhysShape::RefuseUnusableFixtureValues()
{
    auto refuse = [this](const char* what) {
        DebugLog::Instance()->Warning("Physics: unusable value " + std::string(what) + " of shape \"" + m_id +
                                      "\", default taken");
    };
    if (!std::isfinite(m_friction) || m_friction < 0) {
        refuse("m_friction");
        m_friction = 0.2f;
    }
    if (!std::isfinite(m_restitution) || m_restitution < 0) {
        refuse("m_restitution");
        m_restitution = 0;
    }
    if (!std::isfinite(m_density) || m_density < 0) {
        refuse("m_density");
        m_density = 1;
    }
    m_density = std::min(m_density, kMaxDensity);
}

template <class Archive>
void PhysShape::serialize(Archive& ar, unsigned /*version*/)
{
    ar & boost::serialization::make_nvp("Base", boost::serialization::base_object<PhysBody>(*this));
    ar & BOOST_SERIALIZATION_NVP(m_id);
    [[maybe_unused]] int idLine = 0;
    if constexpr (Archive::is_loading::value)
        idLine = ar.Line();
    ar & BOOST_SERIALIZATION_NVP(m_friction);
    ar & BOOST_SERIALIZATION_NVP(m_restitution);
    ar & BOOST_SERIALIZATION_NVP(m_density);
    ar & BOOST_SERIALIZATION_NVP(m_sensor);
    ar & BOOST_SERIALIZATION_NVP(m_group_index);
    ar & BOOST_SERIALIZATION_NVP(m_self_body);
    ar & BOOST_SERIALIZATION_NVP(m_shapes);
    if constexpr (Archive::is_loading::value) {
        RefuseUnusableFixtureValues();
        // The map being loaded is the current manager's scene while its file is read.
        const LMap* scene = PhysManager::Instance()->GetScene();
        m_node = scene ? scene->FindNode(m_id) : nullptr;
        if (!m_node) {
            const std::string& file = ar.template get_helper<PhysFileContext>(PhysFileContext::Key()).file;
            DebugLog::Instance()->Warning("Physics: " + (file.empty() ? std::string() : file + ": ") + "line " +
                                          std::to_string(idLine) + ": shape \"" + m_id +
                                          "\" names no node of the scene, no body made");
        }
    }
}

template void PhysShape::serialize(SerializationXmlReader&, unsigned);
template void PhysShape::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
