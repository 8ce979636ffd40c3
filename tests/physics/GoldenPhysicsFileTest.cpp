/*
 * Pins the format of the physics files with one that is committed among the test data. WriteGolden
 * builds a world with two shapes and three joints and turns it into text; the test loads the
 * committed text through a room with matching nodes and compares the bodies, joints and limits
 * with what WriteGolden set. Since the two halves meet only in that file, a change to the values
 * in WriteGolden needs the file written anew and the checks below adjusted.
 */
#include "physics/support/PhysicsRoom.h"

#include "physics/Lantern.h"
#include "physics/PhysBox.h"
#include "physics/PhysJoint.h"
#include "physics/PhysManager.h"
#include "physics/PhysWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace physics_box2d;

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/physics/golden_phys.xml";

// The room the golden file was written for: a crate on a vertical rail, a
// lantern hanging from the ceiling in the wind, a rod between them.
std::string WriteGolden()
{
    auto* world = new PhysWorld;
    PhysManager manager(world);
    world->SetGravity({0, -12});
    // Shapes are made without a node. The id is what ties a shape to the scene node of the same
    // name when the room is loaded.
    auto* crate = new PhysBox(nullptr, world);
    crate->SetId("crate");
    crate->SetMass(2, 1);
    world->AddShape(crate);
    auto* lantern = new Lantern(nullptr, world);
    lantern->SetId("lantern");
    Lantern::Wind wind;
    wind.strength = 4;
    wind.strengthRandomness = 0.5f;
    wind.period = 1.5f;
    wind.periodRandomness = 0.25f;
    wind.torqueCoefficient = 0.75f;
    wind.useTorqueCoefficient = true;
    lantern->SetWind(wind);
    world->AddShape(lantern);
    // The order of the entries matters: the test finds the joints by index. The rail's limits are
    // given the wrong way round, 1 and -1, on purpose.
    struct JointEntry {
        int type;
        PhysBody* body1;
        PhysBody* body2;
        mathematics::Point2 anchor1, anchor2;
        float lower, upper;
    } joints[] = {{PhysJoint::kRevolute, lantern, nullptr, {300, 80}, {0, 0}, -0.5f, 0.5f},
                  {PhysJoint::kPrismatic, crate, nullptr, {500, 400}, {0, 0}, 1, -1},
                  {PhysJoint::kDistance, crate, lantern, {500, 400}, {300, 160}, 0, 0}};
    for (const JointEntry& entry : joints) {
        auto* joint = new PhysJoint(world);
        joint->SetLimits(entry.lower, entry.upper);
        joint->Create(entry.type, entry.body1, entry.body2, entry.anchor1.x, entry.anchor1.y, entry.anchor2.x,
                      entry.anchor2.y);
        world->AddJoint(joint);
    }
    return SavedArchive(manager);
}

// The format is pinned by the committed file; OSTREL_WRITE_PHYSICS_GOLDEN=1
// writes it anew from the save side instead of testing.
TEST(GoldenPhysicsFileTest, ReadsBackIntoBodiesAndJoints)
{
    // Skipping after the write keeps a run that only made the file from counting as a passed test.
    if (std::getenv("OSTREL_WRITE_PHYSICS_GOLDEN")) {
        std::ofstream(kGolden, std::ios::binary) << WriteGolden();
        GTEST_SKIP() << "wrote " << kGolden;
    }
    PhysicsRoom room;
    const std::string golden = ReadWholeFile(kGolden);
    ASSERT_FALSE(golden.empty());
    ASSERT_TRUE(room.map.LoadRoom(room.WriteRoom(
        "golden", {{"crate", 500, 400, 60, 60}, {"lantern", 300, 160, 40, 80}}, golden)));

    // Asked for after the load, because loading a room replaces the manager.
    const PhysManager* manager = PhysManager::Instance();
    ASSERT_EQ(manager->GetWorlds().size(), 1u);
    const PhysWorld* world = manager->GetCurrentWorld();
    ASSERT_EQ(world, manager->GetWorlds()[0]);
    EXPECT_EQ(world->GetBox2DWorld()->GetGravity().y, -12.0f);
    // The scale is 50 across and -50 down, and signs that differ give -1.
    EXPECT_EQ(world->GetScaleSign(), -1.0f);

    ASSERT_EQ(world->GetShapes().size(), 2u);
    // Shapes come back in the order in which they were added, and with their own classes, though
    // the world holds them by base pointer.
    auto* crate = dynamic_cast<PhysBox*>(world->GetShapes()[0]);
    auto* lantern = dynamic_cast<Lantern*>(world->GetShapes()[1]);
    ASSERT_TRUE(crate && lantern);
    EXPECT_EQ(crate->GetId(), "crate");
    EXPECT_EQ(lantern->GetId(), "lantern");
    EXPECT_EQ(crate->GetNode(), room.map.FindNode("crate"));
    EXPECT_EQ(lantern->GetNode(), room.map.FindNode("lantern"));
    EXPECT_FLOAT_EQ(crate->GetBody()->GetMass(), 2.0f);
    EXPECT_TRUE(crate->GetBody()->GetFixtureList()->IsSensor());
    EXPECT_FALSE(lantern->GetBody()->GetFixtureList()->IsSensor());

    const b2JointType types[] = {e_revoluteJoint, e_prismaticJoint, e_distanceJoint};
    ASSERT_EQ(world->GetJoints().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const PhysJoint* joint = world->GetJoints()[i];
        ASSERT_TRUE(joint->GetJoint()) << i;
        EXPECT_EQ(joint->GetJoint()->GetType(), types[i]) << i;
        EXPECT_EQ(joint->GetWorld(), world);
    }
    EXPECT_EQ(world->GetJoints()[2]->GetBody1(), crate);
    EXPECT_EQ(world->GetJoints()[2]->GetBody2(), lantern);
    // Written as 1 and -1, the limits must reach Box2D as -1 and 1.
    auto* rail = static_cast<b2PrismaticJoint*>(world->GetJoints()[1]->GetJoint());
    EXPECT_EQ(rail->GetLowerLimit(), -1.0f);
    EXPECT_EQ(rail->GetUpperLimit(), 1.0f);

    // Sixty updates give the wind time to turn the lantern, and the turn must show in the node's
    // sprite as well as in the body.
    for (int frame = 0; frame < 60; ++frame)
        PhysManager::Instance()->Update(0.02f);
    EXPECT_NE(room.map.FindNode("lantern")->Sprite().GetAngleZ(), 0.0f);
}

}  // namespace
