#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <boost/serialization/export.hpp>

#include "physics/PhysMath.h"

class b2Body;
class b2World;

namespace physics_box2d {

class PhysJoint;
class PhysShape;

// One Box2D world with its settings, its shapes and its joints. Physics
// units relate to scene pixels through the two scales; y is flipped by the
// default negative y scale, and angles turn by the scale sign on their way
// back to the nodes.
class PhysWorld {
public:
    PhysWorld();
    ~PhysWorld();
    PhysWorld(const PhysWorld&) = delete;
    PhysWorld& operator=(const PhysWorld&) = delete;

    // The process-wide world of bodies and joints made without one.
    static PhysWorld* GetDefault();

    // sign(scaleX) * sign(scaleY), a scale of exactly 0 counting as negative.
    static int8_t ScaleSign(float scaleX, float scaleY);

    // (Re)builds the Box2D world from the present settings, with an empty
    // ground body for joints to the ground. The world bounds have no
    // counterpart in this Box2D (its worlds are unbounded); they are kept.
    void Create();
    // One fixed step unless paused; then every shape writes back, paused or not.
    void Step();
    // Deletes every shape and joint, then builds a fresh Box2D world.
    void Clear();

    PhysShape* FindShape(const std::string& id) const;
    // Takes ownership; the file reader fills the sequences itself.
    void AddShape(PhysShape* shape);
    void AddJoint(PhysJoint* joint);
    const std::vector<PhysShape*>& GetShapes() const { return m_shapes; }
    const std::vector<PhysJoint*>& GetJoints() const { return m_joints; }
    // Removes empty entries and the shapes and joints already in `seen`, and
    // adds the others, so that a file naming one twice has it stepped and
    // deleted once.
    void DropEntriesSeen(std::unordered_set<const void*>& seen);

    float GetScaleX() const { return m_scale_x; }
    float GetScaleY() const { return m_scale_y; }
    float GetScaleSign() const { return m_scale_sign; }
    bool IsPaused() const { return m_paused; }
    float GetTimeStep() const { return m_time_step; }
    float GetFrameTime() const { return m_world_frame_time; }
    void SetFrameTime(float time) { m_world_frame_time = time; }

    // Settings for worlds built in code; gravity and scales take effect at the
    // next Create.
    void SetPaused(bool paused) { m_paused = paused; }
    void SetGravity(const mathematics::Vector2& gravity) { m_gravity = gravity; }
    void SetScale(float scaleX, float scaleY);

    b2World* GetBox2DWorld() const { return m_world.get(); }
    b2Body* GetGroundBody() const { return m_ground; }

    template <class Archive>
    void serialize(Archive& ar, unsigned version);

private:
    void DeleteContents();
    // Values from a file that Box2D cannot take are replaced before any body exists.
    void RefuseUnusableSettings();
    // Gravity, sleeping and warm starting read from a file reach the Box2D world.
    void ApplyLoadedSettings();

    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;
    bool m_paused = false;
    // One unit in the last place above the float nearest 1/60, so that at
    // exactly 60 frames per second the world steps every second frame.
    float m_time_step = 0.01666667f;
    float m_world_frame_time = 0;
    int32_t m_position_iterations = 10;
    int32_t m_velocity_iterations = 60;
    mathematics::Point2 m_bounds_bootom_left{-100000, -100000};
    mathematics::Point2 m_bounds_top_right{100000, 100000};
    mathematics::Vector2 m_gravity{0, -10};
    float m_gravity_radial = 0;
    bool m_do_sleep = true;
    bool m_warm_starting = true;
    float m_scale_x = 50;
    float m_scale_y = -50;
    int8_t m_scale_sign = 1;
    std::vector<PhysShape*> m_shapes;
    std::vector<PhysJoint*> m_joints;
};

}  // namespace physics_box2d

BOOST_CLASS_EXPORT_KEY2(physics_box2d::PhysWorld, "physics_box2d::PhysWorld")
