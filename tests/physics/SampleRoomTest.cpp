// The sample game's physics room as the game loads it from the resources
// folder of the source tree.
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

const std::string kSource = std::string(OSTREL_SOURCE_DIR) + "/";
const char* const kBelfry = "resources\\maps\\rooms\\Belfry.xml";

// The belfry's physics: the lantern on a pivot 46 pixels above its centre,
// gusting every two seconds or so; the crate of weights on a rail that lets
// it travel 100 pixels up or down from where it starts.
std::string BelfryPhysics()
{
    auto* world = new PhysWorld;
    PhysManager manager(world);
    auto* lantern = new Lantern(nullptr, world);
    lantern->SetId("bf_lantern");
    Lantern::Wind wind;
    wind.strength = 120;
    wind.strengthRandomness = 0.5f;
    wind.period = 2;
    wind.periodRandomness = 0.5f;
    lantern->SetWind(wind);
    world->AddShape(lantern);
    auto* crate = new PhysBox(nullptr, world);
    crate->SetId("bf_crate");
    world->AddShape(crate);

    auto* pivot = new PhysJoint(world);
    pivot->Create(PhysJoint::kRevolute, lantern, nullptr, 300, 214, 0, 0);
    world->AddJoint(pivot);
    auto* rail = new PhysJoint(world);
    rail->SetLimits(2, -2);
    rail->Create(PhysJoint::kPrismatic, crate, nullptr, 720, 400, 0, 0);
    world->AddJoint(rail);
    return SavedArchive(manager);
}

class SampleRoomTest : public ::testing::Test {
protected:
    SampleRoomTest() : room(kSource) {}
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            PhysManager::Instance()->Update(0.02f);
    }
    const IND_Entity2d& Sprite(const std::string& name) { return room.map.FindNode(name)->Sprite(); }

    PhysicsRoom room;
};

// OSTREL_WRITE_SAMPLE_PHYSICS=1 writes the belfry's physics file anew.
TEST_F(SampleRoomTest, BelfryLanternSwingsAndCrateRidesItsRail)
{
    if (std::getenv("OSTREL_WRITE_SAMPLE_PHYSICS")) {
        std::ofstream(kSource + "resources/maps/rooms/Belfry_phys.xml", std::ios::binary) << BelfryPhysics();
        GTEST_SKIP() << "wrote the belfry's physics file";
    }
    ASSERT_TRUE(room.map.LoadRoom(kBelfry));
    EXPECT_EQ(room.NewLog().find("!Warning"), std::string::npos) << room.NewLog();
    PhysShape* lantern = PhysManager::Instance()->FindShape("bf_lantern");
    PhysShape* crate = PhysManager::Instance()->FindShape("bf_crate");
    ASSERT_TRUE(lantern && lantern->GetBody() && crate && crate->GetBody());
    EXPECT_EQ(lantern->GetNode(), room.map.FindNode("bf_lantern"));
    // The lantern's box is its picture, 48 x 96 pixels.
    EXPECT_NEAR(lantern->GetBody()->GetMass(), 0.96f * 1.92f, 1e-3);

    // The first gust comes within three seconds; the crate slides to the rail's end.
    float widest = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        widest = std::max(widest, std::fabs(Sprite("bf_lantern").GetAngleZ()));
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_NEAR(Sprite("bf_crate").GetPosY(), 500.0f, 2.0f);
    EXPECT_EQ(Sprite("bf_crate").GetPosX(), 720.0f);

    // A push sends the crate up the rail, no further than its other end.
    ASSERT_TRUE(room.physics.ApplyImpulse("bf_crate", 0, 40));
    float highest = 500;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        highest = std::min(highest, Sprite("bf_crate").GetPosY());
    }
    EXPECT_LT(highest, 400.0f);
    EXPECT_GE(highest, 298.0f);
}

}  // namespace
