/*
 * Swings a box-shaped body with random gusts. Wind settings come from SetWind or from an archive,
 * and both paths replace unusable numbers before Update reads them. Update runs a timer on the
 * world's time step and calls ApplyWind when a gust is due. Loading also rebuilds the fixture,
 * which is not stored itself.
 */
#include "physics/PhysArchive.h"

#include "physics/Lantern.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "core/TextUtils.h"
#include "physics/PhysWorld.h"

namespace physics_box2d {

namespace {

// Wind values beyond this only spin a lantern past any visible speed, and a
// torque from them could overflow Box2D's floats.
constexpr float kMaxWind = 1e6f;

// NaN and both infinities become 0, since clamping alone would let NaN through.
float Usable(float value) { return std::isfinite(value) ? std::clamp(value, -kMaxWind, kMaxWind) : 0.0f; }

}  // namespace

void Lantern::SetWind(const Wind& wind)
{
    m_wind_strenght = wind.strength;
    m_wind_strenght_rand = wind.strengthRandomness;
    m_wind_period = wind.period;
    m_wind_period_rand = wind.periodRandomness;
    m_torque_koeff = wind.torqueCoefficient;
    m_use_torque_koeff = wind.useTorqueCoefficient;
    RefuseUnusableWind();
}

void Lantern::Update()
{
    if (!m_body)
        return;
    PhysShape::Update();
    // Without positive strength the timer stands still too.
    if (m_wind_strenght <= 0)
        return;
    m_last_time += m_world->GetTimeStep();
    if (m_last_time < m_wind_period)
        return;
    // The next gust comes after a random interval around the period.
    const float interval = float(
        RandomRange((1 - m_wind_period_rand) * m_wind_period, (1 + m_wind_period_rand) * m_wind_period));
    // The timer starts off zero so that reaching the period takes exactly the interval. With
    // period 4 and randomness 0.5 the interval lies in 2 to 6; drawing 6 sets the timer to -2, and
    // 6 more units bring it to 4.
    m_last_time = m_wind_period - interval;
    ApplyWind(m_wind_strenght, m_use_torque_koeff, m_wind_strenght_rand);
}

void Lantern::ApplyWind(float strength, bool useCoefficient, float randomness)
{
    if (!m_body)
        return;
    // Strength 10 with randomness 0.2 gives 8 to 12, before the optional coefficient.
    const float torque = float(RandomRange((1 - randomness) * strength, (1 + randomness) * strength)) *
                         (useCoefficient ? m_torque_koeff : 1.0f);
    // The flag wakes a sleeping body, which would otherwise ignore the gust.
    m_body->ApplyTorque(torque, true);
}

b2Fixture* Lantern::Create(const b2FixtureDef& /*ignored*/)
{
    b2PolygonShape box;
    MakeBoxDef(mathematics::Point2(-1, -1), mathematics::Point2(0, 0), 0, box);
    b2FixtureDef def;
    FillFixtureDef(def);
    def.shape = &box;
    b2Fixture* fixture = PhysShape::Create(def);
    if (fixture)
        PostCreate();
    return fixture;
}

void Lantern::RefuseUnusableWind()
{
    m_wind_strenght = Usable(m_wind_strenght);
    m_wind_strenght_rand = Usable(m_wind_strenght_rand);
    m_wind_period = Usable(m_wind_period);
    m_wind_period_rand = Usable(m_wind_period_rand);
    m_torque_koeff = Usable(m_torque_koeff);
    // A timer of minus infinity would never reach the period.
    m_last_time = Usable(m_last_time);
}

template <class Archive>
void Lantern::serialize(Archive& ar, unsigned /*version*/)
{
    ar & boost::serialization::make_nvp("Base", boost::serialization::base_object<PhysShape>(*this));
    ar & BOOST_SERIALIZATION_NVP(m_wind_strenght);
    ar & BOOST_SERIALIZATION_NVP(m_wind_strenght_rand);
    ar & BOOST_SERIALIZATION_NVP(m_wind_period);
    ar & BOOST_SERIALIZATION_NVP(m_wind_period_rand);
    ar & BOOST_SERIALIZATION_NVP(m_torque_koeff);
    ar & BOOST_SERIALIZATION_NVP(m_use_torque_koeff);
    ar & BOOST_SERIALIZATION_NVP(m_last_time);
    if (Archive::is_loading::value) {
        RefuseUnusableWind();
        // The id read from the file is put back after Create, so it holds whatever building the
        // fixture does to it.
        const std::string id = m_id;
        Create(b2FixtureDef());
        m_id = id;
    }
}

template void Lantern::serialize(SerializationXmlReader&, unsigned);
template void Lantern::serialize(boost::archive::xml_oarchive&, unsigned);

}  // namespace physics_box2d
