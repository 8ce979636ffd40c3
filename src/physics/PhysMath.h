#pragma once
#include <boost/serialization/nvp.hpp>

// The small value types of the physics layer and its files. Plain and
// copyable; written as their components' elements.
namespace mathematics {

// The two components Point2 and Vector2 share; they stay types of their own
// so a place never takes one for the other.
struct Components2 {
    Components2() = default;
    Components2(float x, float y) : x(x), y(y) {}

    float GetX() const { return x; }
    float GetY() const { return y; }
    void SetX(float value) { x = value; }
    void SetY(float value) { y = value; }

    template <class Archive>
    void serialize(Archive& ar, unsigned /*version*/)
    {
        ar & BOOST_SERIALIZATION_NVP(x);
        ar & BOOST_SERIALIZATION_NVP(y);
    }

    float x = 0;
    float y = 0;
};

struct Point2 : Components2 {
    using Components2::Components2;
};

struct Vector2 : Components2 {
    using Components2::Components2;
};

struct Vector3 {
    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetZ() const { return z; }
    void SetX(float value) { x = value; }
    void SetY(float value) { y = value; }
    void SetZ(float value) { z = value; }

    template <class Archive>
    void serialize(Archive& ar, unsigned /*version*/)
    {
        ar & BOOST_SERIALIZATION_NVP(x);
        ar & BOOST_SERIALIZATION_NVP(y);
        ar & BOOST_SERIALIZATION_NVP(z);
    }

    float x = 0;
    float y = 0;
    float z = 0;
};

}  // namespace mathematics
