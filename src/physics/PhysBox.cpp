/*
 * Builds a body's fixture as a box that detects overlaps without colliding, both on request and
 * after loading, when the base part has been read.
 */
#include "physics/PhysArchive.h"

#include "physics/PhysBox.h"

#include <box2d/box2d.h>

namespace physics_box2d {

b2Fixture* PhysBox::Create(const b2FixtureDef& /*ignored*/)
{
    b2PolygonShape box;
    MakeBoxDef(mathematics::Point2(-1, -1), mathematics::Point2(0, 0), 0, box);
    b2FixtureDef def;
    FillFixtureDef(def);
    // Set after FillFixtureDef so that it overrides whatever sensor flag that call left.
    def.isSensor = true;
    def.shape = &box;
    b2Fixture* fixture = PhysShape::Create(def);
    if (fixture)
        PostCreate();
    return fixture;
}

template <class Archive>
void PhysBox::serialize(Archive& ar, unsigned /*version*/)
{
    ar & boost::serialization::make_nvp("Base", boost::serialization::base_object<PhysShape>(*this));
    if (Archive::is_loading::value) {
        // Keeps the file's id across Create.
        const std::string id = m_id;
        Create(b2FixtureDef());
        m_id = id;
    }
}

template void PhysBox::serialize(SerializationXmlReader&, unsigned);
template void PhysBox::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
