/*
 * Tests the physics of a room from its file to the sprites on screen. Most tests build worlds,
 * shapes and joints in a Design, turn it into file text, load that with a room of scene nodes and
 * run frames, then look at both the Box2D bodies and the nodes. Shapes meet their nodes by id, and
 * 50 pixels make one physics unit with the vertical axis turned over. Other tests damage the text
 * or the numbers and expect the room to load all the same, with a warning in the log.
 */
#include "physics/support/PhysicsRoom.h"

#include "physics/Lantern.h"
#include "physics/PhysBox.h"
#include "physics/PhysJoint.h"
#include "physics/PhysManager.h"
#include "physics/PhysWorld.h"
#include "scene/MapFileNames.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace physics_box2d;

namespace {

// A manager built in code, to be written as a room's physics file.
struct Design {
    // Must stay declared before the manager, whose initialiser uses it: members are initialised in
    // the order of their declaration.
    PhysWorld* world = new PhysWorld;
    std::unique_ptr<PhysManager> manager = std::make_unique<PhysManager>(world);

    // Makes a shape without a node; the id must equal the name of a node in the room for a body to
    // be made on loading. Without a world given it goes into the design's own.
    template <class Shape>
    Shape* Add(const std::string& id, PhysWorld* into = nullptr)
    {
        into = into ? into : world;
        auto* shape = new Shape(nullptr, into);
        shape->SetId(id);
        into->AddShape(shape);
        return shape;
    }
    // Anchors are in screen pixels, not physics units. The joint goes into the design's own world,
    // even if one of its bodies lives in another. A null body stands for the ground.
    PhysJoint* Join(int type, PhysBody* body1, PhysBody* body2, mathematics::Point2 anchor1,
                    mathematics::Point2 anchor2 = {}, float lower = 0, float upper = 0)
    {
        auto* joint = new PhysJoint(world);
        joint->SetLimits(lower, upper);
        joint->Create(type, body1, body2, anchor1.x, anchor1.y, anchor2.x, anchor2.y);
        world->AddJoint(joint);
        return joint;
    }
    // Takes the state at the time of the call; changes made to the design afterwards are not in a
    // text already taken.
    std::string File() const { return SavedArchive(*manager); }
};

// Name, place and size in pixels. In physics units this is a box of 2 by 0.8 at (4, -6), the
// numbers that the tests below expect.
const PhysicsRoom::Node kCrate{"crate", 200, 300, 100, 40};

class PhysicsRoomTest : public ::testing::Test {
protected:
    // Loads a room of the nodes with the design as its physics file.
    bool Load(const Design& design, const std::vector<PhysicsRoom::Node>& nodes = {kCrate},
              const std::string& name = "room")
    {
        return room.map.LoadRoom(room.WriteRoom(name, nodes, design.File()));
    }
    // Looks in the manager of the room loaded last. A pointer from here must not be kept over
    // another Load, which replaces the manager.
    static PhysShape* Shape(const std::string& id) { return PhysManager::Instance()->FindShape(id); }
    // A frame of 0.02 s is longer than the time step of about 0.0167 s, and the gathered time
    // returns to 0 after a step, so each frame here makes a step.
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            PhysManager::Instance()->Update(0.02f);
    }
    LMapNode* Node(const std::string& name) { return room.map.FindNode(name); }

    PhysicsRoom room;
};

TEST(PhysWorldTest, ScaleSignTable)
{
    // Signs that agree give 1 and signs that differ give -1. Zero goes with the negative side:
    // (50, 0) gives -1 and (0, 0) gives 1.
    struct Case {
        float x, y;
        int sign;
    } cases[] = {{50, -50, -1}, {-50, -50, 1}, {50, 50, 1}, {-50, 50, -1}, {50, 0, -1}, {0, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PhysWorld::ScaleSign(c.x, c.y), c.sign) << c.x << ", " << c.y;
}

TEST(PhysWorldTest, OneFixedStepOncePerTimeStepGathered)
{
    // One unit in the last place above the float nearest 1/60.
    const float step = PhysWorld().GetTimeStep();
    // The bits are compared because the last one matters: it decides the first pattern in the
    // table below.
    uint32_t bits = 0;
    std::memcpy(&bits, &step, sizeof bits);
    EXPECT_EQ(bits, 0x3C88888Au);

    // A frame of 1/60 s falls just short of the step, so only each second one reaches it. At 0.005
    // s three frames gather 0.015, too little, and the fourth makes 0.02 and steps. A frame of a
    // whole second still leaves nothing gathered.
    struct Case {
        float dt;
        const char* stepped;  // frames 1 to 6
    } cases[] = {{float(1.0 / 60), "-x-x-x"}, {0.02f, "xxxxxx"}, {1.0f, "xxxxxx"}, {0.005f, "---x--"}};
    for (const Case& c : cases) {
        PhysManager manager(new PhysWorld);
        std::string stepped;
        for (int frame = 0; frame < 6; ++frame) {
            manager.Update(c.dt);
            // The gathered time reads 0 right after a step and more than 0 while the world is
            // still waiting for one.
            stepped += manager.GetCurrentWorld()->GetFrameTime() == 0 ? 'x' : '-';
        }
        EXPECT_EQ(stepped, c.stepped) << c.dt;
    }
}

TEST(PhysWorldTest, PhysicsFileIsNamedAfterTheMap)
{
    // The suffix goes in before the last four characters, whatever they are: "map.backup" is cut
    // after "map.ba". Only a three-letter extension gives a natural name.
    struct Case {
        const char* map;
        const char* physics;
    } cases[] = {{"forest.xml", "forest_phys.xml"},
                 {"resources/maps/a.xml", "resources/maps/a_phys.xml"},
                 {"map.backup", "map.ba_physckup"}};
    for (const Case& c : cases)
        EXPECT_EQ(PhysicsFileName(c.map), c.physics);
}

TEST_F(PhysicsRoomTest, BoxTakesItsNodesSizeAndPlaceAndFallsDownTheScreen)
{
    Design design;
    design.Add<PhysBox>("crate");
    ASSERT_TRUE(Load(design));

    PhysShape* crate = Shape("crate");
    ASSERT_TRUE(crate && crate->GetBody());
    EXPECT_EQ(crate->GetNode(), Node("crate"));
    // 200 / 50 = 4 across and 300 / -50 = -6 down.
    EXPECT_FLOAT_EQ(crate->GetBody()->GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(crate->GetBody()->GetPosition().y, -6.0f);
    const b2Fixture* fixture = crate->GetBody()->GetFixtureList();
    ASSERT_TRUE(fixture);
    EXPECT_TRUE(fixture->IsSensor());
    b2AABB box;
    // With no shift and no turn the bounds are those of the shape alone: 100 / 50 = 2 wide and 40
    // / 50 = 0.8 high.
    fixture->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2.0f, 0.02f);  // Box2D adds its polygon skin
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 0.8f, 0.02f);

    // Falling lowers the body's y, and the negative scale turns that into a growing y on the
    // screen.
    Frames(10);
    EXPECT_FLOAT_EQ(Node("crate")->Sprite().GetPosX(), 200.0f);
    EXPECT_GT(Node("crate")->Sprite().GetPosY(), 300.5f);
}

TEST_F(PhysicsRoomTest, MassRules)
{
    // A static body has no mass, a mass of 0 becomes a tiny one so that the body still falls, and
    // a negative one leaves the mass to the fixture: 2 x 0.8 x 1 = 1.6. A positive mass is taken
    // as given.
    struct Case {
        bool isStatic;
        float mass;
        float bodyMass;  // negative: the mass of the fixture (2 x 0.8 units at density 1)
        bool falls;
    } cases[] = {{true, -1, 0, false}, {false, 0, 0.0001f, true}, {false, -1, 1.6f, true}, {false, 3, 3, true}};
    for (const Case& c : cases) {
        Design design;
        PhysBox* crate = design.Add<PhysBox>("crate");
        crate->SetStatic(c.isStatic);
        crate->SetMass(c.mass, 1);
        PhysicsRoom::Node node = kCrate;
        node.angle = 30;
        ASSERT_TRUE(Load(design, {node}));

        PhysShape* loaded = Shape("crate");
        ASSERT_TRUE(loaded && loaded->GetBody());
        EXPECT_NEAR(loaded->GetBody()->GetMass(), c.bodyMass, 1e-5) << c.mass;
        if (c.isStatic) {
            EXPECT_EQ(loaded->GetMass(), 0.0f);
        }
        Frames(5);
        EXPECT_EQ(Node("crate")->Sprite().GetPosY() > 300.5f, c.falls) << c.mass;
        // A node turned by 30 degrees keeps them through the steps of a body that does not turn.
        EXPECT_NEAR(Node("crate")->Sprite().GetAngleZ(), 30.0f, 1e-3) << c.mass;
    }
}

TEST_F(PhysicsRoomTest, PausedWorldHoldsItsBodiesButStillPlacesTheirNodes)
{
    Design design;
    design.world->SetPaused(true);
    design.Add<PhysBox>("crate");
    ASSERT_TRUE(Load(design));
    Frames(5);
    EXPECT_EQ(Node("crate")->Sprite().GetPosY(), 300.0f);
    // The node is moved by hand while the world is paused. The next update must put it back on its
    // body, so a paused body still decides where its node is.
    Node("crate")->SetPosition(10, 10, -1);
    Frames(1);
    EXPECT_EQ(Node("crate")->Sprite().GetPosX(), 200.0f);
    EXPECT_EQ(Node("crate")->Sprite().GetPosY(), 300.0f);
}

TEST_F(PhysicsRoomTest, BoxOnARevoluteJointToTheGroundSwings)
{
    Design design;
    PhysBox* crate = design.Add<PhysBox>("crate");
    // The pivot above and to the left of the box, so it swings from the start.
    design.Join(PhysJoint::kRevolute, crate, nullptr, {120, 200});
    ASSERT_TRUE(Load(design));

    // The same pivot in physics units, (2.4, -4). The box starts at (4, -6), so its distance from
    // the pivot is about 2.56 and must stay so on each frame, give or take the solver's error.
    const b2Vec2 pivot(120.0f / 50, 200.0f / -50);
    const float reach = (Shape("crate")->GetBody()->GetPosition() - pivot).Length();
    float leftmost = 200;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        leftmost = std::min(leftmost, Node("crate")->Sprite().GetPosX());
        EXPECT_NEAR((Shape("crate")->GetBody()->GetPosition() - pivot).Length(), reach, 0.05f);
    }
    EXPECT_LT(leftmost, 120.0f);  // it swung past under the pivot
    EXPECT_NE(Node("crate")->Sprite().GetAngleZ(), 0.0f);
}

TEST_F(PhysicsRoomTest, DistanceJointToTheGroundIsARigidRod)
{
    Design design;
    PhysBox* crate = design.Add<PhysBox>("crate");
    // The rod runs from the box's centre to a ground point 100 pixels straight above, which is 2
    // units. Gravity pulls along the rod, so any give would show as a greater length.
    design.Join(PhysJoint::kDistance, crate, nullptr, {100, 100}, {100, 0});
    ASSERT_TRUE(Load(design, {{"crate", 100, 100, 20, 20}}));
    Frames(60);
    const b2Vec2 anchor(2, 0);
    EXPECT_NEAR((Shape("crate")->GetBody()->GetPosition() - anchor).Length(), 2.0f, 0.01f);
}

TEST_F(PhysicsRoomTest, LimitsReachBox2DInOrder)
{
    // Limits given in reverse are put in order for both kinds of joint, but only the prismatic one
    // has them switched on. A revolute joint carries its limits without being held by them.
    struct Case {
        int type;
        float lower, upper;
        float box2dLower, box2dUpper;
        bool limited;
    } cases[] = {{PhysJoint::kPrismatic, 1, -1, -1, 1, true},
                 {PhysJoint::kPrismatic, -1, 1, -1, 1, true},
                 {PhysJoint::kPrismatic, 0.5f, 2, 0.5f, 2, true},
                 {PhysJoint::kRevolute, 0.5f, -0.5f, -0.5f, 0.5f, false},
                 {PhysJoint::kRevolute, -0.5f, 0.5f, -0.5f, 0.5f, false}};
    for (const Case& c : cases) {
        Design design;
        PhysBox* crate = design.Add<PhysBox>("crate");
        design.Join(c.type, crate, nullptr, {200, 300}, {}, c.lower, c.upper);
        ASSERT_TRUE(Load(design));

        const PhysJoint* joint = PhysManager::Instance()->GetCurrentWorld()->GetJoints().at(0);
        ASSERT_TRUE(joint->GetJoint());
        if (c.type == PhysJoint::kPrismatic) {
            auto* prismatic = static_cast<b2PrismaticJoint*>(joint->GetJoint());
            EXPECT_EQ(prismatic->GetLowerLimit(), c.box2dLower);
            EXPECT_EQ(prismatic->GetUpperLimit(), c.box2dUpper);
            EXPECT_EQ(prismatic->IsLimitEnabled(), c.limited);
            // Enough steps for the box to reach a stop. In the third case the joint starts at 0,
            // below its lower limit of 0.5, and must be pushed into the range.
            Frames(200);
            const float travel = prismatic->GetJointTranslation();
            EXPECT_GE(travel, c.box2dLower - 0.05f);
            EXPECT_LE(travel, c.box2dUpper + 0.05f);
        } else {
            auto* revolute = static_cast<b2RevoluteJoint*>(joint->GetJoint());
            EXPECT_EQ(revolute->GetLowerLimit(), c.box2dLower);
            EXPECT_EQ(revolute->GetUpperLimit(), c.box2dUpper);
            EXPECT_EQ(revolute->IsLimitEnabled(), c.limited);
        }
    }
}

TEST_F(PhysicsRoomTest, JointsWhoseEndsCannotBeJoinedAreSkipped)
{
    // The four joints fail in turn for one body at both ends, no body at all, ends in two worlds,
    // and a type that is none of the known kinds.
    Design design;
    PhysBox* crate = design.Add<PhysBox>("crate");
    PhysWorld* other = new PhysWorld;
    // The second world has to be added to the manager, or it would not be part of the saved file.
    design.manager->AddWorld(other);
    PhysBox* stranger = design.Add<PhysBox>("stranger", other);
    design.Join(PhysJoint::kRevolute, crate, crate, {200, 300});
    design.Join(PhysJoint::kRevolute, nullptr, nullptr, {200, 300});
    design.Join(PhysJoint::kDistance, crate, stranger, {200, 300}, {50, 50});
    design.Join(3, crate, nullptr, {200, 300});
    ASSERT_TRUE(Load(design, {kCrate, {"stranger", 50, 50, 10, 10}}));

    // A skipped joint must have no Box2D joint, and the frames at the end must cope with that.
    for (const PhysJoint* joint : PhysManager::Instance()->GetCurrentWorld()->GetJoints())
        EXPECT_EQ(joint->GetJoint(), nullptr);
    EXPECT_NE(room.NewLog().find("joins a body to itself, skipped"), std::string::npos);
    EXPECT_NE(room.NewLog().find("end lies in another world, skipped"), std::string::npos);
    Frames(3);
}

TEST_F(PhysicsRoomTest, GravitySleepAndWarmStartFromTheFileReachBox2D)
{
    Design design;
    design.world->SetGravity({0, -20});
    design.Add<PhysBox>("crate");
    std::string file = design.File();
    // No setter for these two: the file says no.
    for (const char* flag : {"<m_warm_starting>1</m_warm_starting>", "<m_do_sleep>1</m_do_sleep>"}) {
        std::string off = flag;
        off.replace(off.find(">1<") + 1, 1, "0");
        file.replace(file.find(flag), off.size(), off);
    }
    ASSERT_TRUE(room.map.LoadRoom(room.WriteRoom("room", {kCrate}, file)));

    const b2World* world = PhysManager::Instance()->GetCurrentWorld()->GetBox2DWorld();
    EXPECT_EQ(world->GetGravity().y, -20.0f);
    EXPECT_FALSE(world->GetAllowSleeping());
    EXPECT_FALSE(world->GetWarmStarting());
    Frames(1);
    // From rest, one step gives gravity times the step: -20 / 60, about -0.333.
    EXPECT_NEAR(Shape("crate")->GetBody()->GetLinearVelocity().y, -20 * 0.01666667f, 1e-4);
}

TEST_F(PhysicsRoomTest, UnusableNumbersNeverReachBox2D)
{
    Design design;
    design.world->SetGravity({0, 1e30f});
    design.world->SetScale(0, -50);
    PhysBox* crate = design.Add<PhysBox>("crate");
    crate->SetMass(1e30f, 1e30f);
    ASSERT_TRUE(Load(design));

    const PhysWorld* world = PhysManager::Instance()->GetCurrentWorld();
    // Each unusable number is replaced by itself: gravity falls back to -10, the scale of 0 to 50,
    // and the mass is held to a million at most.
    EXPECT_EQ(world->GetBox2DWorld()->GetGravity().y, -10.0f);
    EXPECT_EQ(world->GetScaleX(), 50.0f);
    EXPECT_LE(Shape("crate")->GetBody()->GetMass(), 1e6f);
    Frames(30);
    EXPECT_TRUE(std::isfinite(Node("crate")->Sprite().GetPosY()));
    EXPECT_NE(room.NewLog().find("Physics: unusable world value m_gravity"), std::string::npos);
}

TEST_F(PhysicsRoomTest, LanternGetsGustsOnlyWhenThereIsWind)
{
    for (float strength : {0.0f, 5.0f}) {
        Design design;
        Lantern* lantern = design.Add<Lantern>("crate");
        Lantern::Wind wind;
        wind.strength = strength;
        // A short period, so that a gust can begin within the ten steps. Without strength the
        // lantern must not turn at all, however long it hangs.
        wind.period = 0.05f;
        lantern->SetWind(wind);
        ASSERT_TRUE(Load(design));
        Frames(10);
        EXPECT_EQ(Shape("crate")->GetBody()->GetAngularVelocity() != 0, strength > 0) << strength;
    }
}

TEST_F(PhysicsRoomTest, ScriptsPushShapesByIdInPhysicsUnits)
{
    Design design;
    design.Add<PhysBox>("crate");
    ASSERT_TRUE(Load(design));
    EXPECT_FALSE(room.physics.ApplyImpulse("nothing", 1, 0));
    // The push changes the velocity at once, so no frame is run before looking.
    ASSERT_TRUE(room.physics.ApplyImpulse("crate", 3.2f, 0));
    // Mass 1.6: an impulse of 3.2 gives 2 units per second, at the origin so no turn.
    EXPECT_FLOAT_EQ(Shape("crate")->GetBody()->GetLinearVelocity().x, 2.0f);
    EXPECT_EQ(Shape("crate")->GetBody()->GetAngularVelocity(), 0.0f);
}

TEST_F(PhysicsRoomTest, RoomWithoutPhysicsFileClearsTheWorlds)
{
    Design design;
    design.Add<PhysBox>("crate");
    ASSERT_TRUE(Load(design));
    // Empty text makes a room with no physics file at all. The node is the same as before, so a
    // shape still found here could only be left over from the first room.
    ASSERT_TRUE(room.map.LoadRoom(room.WriteRoom("plain", {kCrate}, "")));
    EXPECT_EQ(Shape("crate"), nullptr);
    Frames(3);
}

TEST_F(PhysicsRoomTest, DamagedOrForeignFileLeavesTheRoomWithoutPhysics)
{
    Design design;
    design.Add<PhysBox>("crate");
    design.Join(PhysJoint::kRevolute, design.world->GetShapes()[0], nullptr, {120, 200});
    const std::string good = design.File();
    // Changes the first match only. The text must occur in the good file: otherwise replace throws
    // and the test fails, which shows that the format has moved on.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The cases go from files cut short, through wrong names and classes, to ids and counts that
    // do not fit together. The zero byte in the last one needs a string built with a length, as a
    // plain literal would end there.
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),
        good.substr(0, good.rfind("<m_joints")),
        replaced("serialization::archive", "serialization::archivist"),
        replaced("physics_box2d::PhysBox", "physics_box2d::Crate"),
        // A Box2D shape where none may be.
        replaced("<count>0</count>\n\t\t\t\t\t\t\t<item_version>0</item_version>",
                 "<count>1</count><item_version>0</item_version><item class_id=\"13\" "
                 "class_name=\"b2PolygonShape\" tracking_level=\"1\" version=\"0\" object_id=\"_9\"></item>"),
        replaced("<m_density>1.000000000e+00", "<m_density>heavy"),
        "<map><nodes/></map>",
        "",
        // Each of these once crashed, hung or aborted in the library's reader.
        replaced("<m_world class_id_reference=\"2\" object_id_reference=\"_1\">", "<m_world class_id=\"-1\">"),
        replaced("<m_world class_id_reference=\"2\" object_id_reference=\"_1\">",
                 "<m_world class_id_reference=\"2\" object_id_reference=\"_2\">"),
        replaced("object_id=\"_1\"", "object_id=\"_0\""),
        replaced("<item class_id=\"2\" ", "<item "),
        replaced("<item class_id=\"2\" ", "<item class_id=\"99999\" "),
        replaced("<count>1</count>", "<count>1000000000</count>"),
        good.substr(0, good.rfind("</boost_serialization>")) + "</boost_serializatio",
        replaced("</m_world>", "</m_world_and_a_good_deal_more>"),
        replaced("<m_id>crate", std::string("<m_id>cr\0ate", 11)),
    };
    for (const std::string& file : damaged) {
        // A good room comes first each time, so the empty result below proves that the old shapes
        // were cleared and not merely that none were made.
        ASSERT_TRUE(Load(design, {kCrate}, "good"));
        ASSERT_NE(Shape("crate"), nullptr);
        // The room itself still loads. An empty text is written as a blank, because WriteRoom
        // takes an empty one to mean no file.
        EXPECT_TRUE(room.map.LoadRoom(room.WriteRoom("bad", {kCrate}, file.empty() ? " " : file)));
        EXPECT_EQ(Shape("crate"), nullptr) << file.substr(0, 2000);
        EXPECT_EQ(PhysManager::Instance()->GetCurrentWorld()->GetShapes().size(), 0u);
        Frames(3);
    }
    EXPECT_NE(room.NewLog().find("!Warning: Physics: cannot read physics file resources/maps/bad_phys.xml"),
              std::string::npos);
}

// A file is read as written: a refused one is named with the line where the
// reader stopped, counted as an editor counts it (a text's own line break
// too), and a shape whose id names no node with its file and line.
TEST_F(PhysicsRoomTest, RefusedFilesAndShapesWithoutNodeNameTheirLine)
{
    Design design;
    design.Add<PhysBox>("crate");
    design.Add<PhysBox>("barrel");
    const std::string good = design.File();
    // Counts the line breaks before the first match and adds one, so a match on the first line
    // gives 1. A text that is not there gives -1, which no message contains.
    auto lineOf = [](const std::string& text, const std::string& what) {
        const size_t at = text.find(what);
        return at == std::string::npos ? -1 : 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
    };
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };

    ASSERT_TRUE(Load(design));
    EXPECT_NE(room.NewLog().find("!Warning: Physics: resources/maps/room_phys.xml: line " +
                                 std::to_string(lineOf(good, "<m_id>barrel")) +
                                 ": shape \"barrel\" names no node of the scene, no body made"),
              std::string::npos)
        << room.NewLog();

    // Both tags are renamed, so the XML stays well-formed and only the unexpected name can be the
    // reason for the refusal.
    const std::string grip = replaced(replaced(good, "<m_friction>", "<m_grip>"), "</m_friction>", "</m_grip>");
    // The break inside the id moves everything after it down by one line, and the line in the
    // warning must move with it.
    const std::string brokenName = replaced(good, "<m_id>crate</m_id>", "<m_id>cr\nate</m_id>");
    struct Case {
        std::string file;
        std::string at;  // the text the reader stops at
        std::string why;
    } cases[] = {
        {grip, "<m_grip>", "another element where <m_friction> belongs"},
        {replaced(good, "</m_friction>", "</m_frictio>"), "</m_frictio>", "not well-formed XML"},
        {replaced(brokenName, "<m_friction>", "<m_friction a=\"1\">"), "<m_friction a=", "attributes on <m_friction>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // NewLog returns the whole log of this room again on each call, so the part already seen
        // is cut off to leave the messages of this case.
        const std::string before = room.NewLog();
        EXPECT_TRUE(room.map.LoadRoom(room.WriteRoom("bad", {kCrate}, c.file)));
        const std::string log = room.NewLog().substr(before.size());
        EXPECT_NE(log.find("!Warning: Physics: cannot read physics file resources/maps/bad_phys.xml: line " +
                           std::to_string(lineOf(c.file, c.at)) + ": " + c.why),
                  std::string::npos)
            << log;
    }
}

// A mass of 1e-30 or an anchor of 3e38 passes the file's form, yet would turn
// the simulation, and the nodes it moves, to NaN.
TEST_F(PhysicsRoomTest, MassesAndAnchorsBox2DCannotUseAreReplacedWithAWarning)
{
    Design design;
    PhysBox* crate = design.Add<PhysBox>("crate");
    crate->SetMass(1e-30f, 1e-30f);
    // The anchor still fits a float, whose limit is about 3.4e38. Divided by 50 it is 6e36, and
    // the square of that no longer fits.
    design.Join(PhysJoint::kRevolute, crate, nullptr, {3e38f, 200});
    ASSERT_TRUE(Load(design));
    Frames(60);
    const b2Vec2 position = Shape("crate")->GetBody()->GetPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
    EXPECT_TRUE(std::isfinite(Node("crate")->Sprite().GetPosX()));
    const std::string log = room.NewLog();
    EXPECT_NE(log.find("unusable body value m_mass"), std::string::npos) << log;
    EXPECT_NE(log.find("value anchor1 unusable"), std::string::npos) << log;
}

TEST_F(PhysicsRoomTest, NoStepWritesIntoARemovedOrClearedNode)
{
    Design design;
    design.Add<PhysBox>("crate");
    design.Add<PhysBox>("barrel");
    const std::vector<PhysicsRoom::Node> nodes = {kCrate, {"barrel", 400, 100, 30, 30}};

    ASSERT_TRUE(Load(design, nodes));
    // The shape outlives its node here, so its pointer must be cleared; otherwise the next frame
    // would write the body's place into freed memory.
    room.map.RemoveNode(Node("crate"));
    EXPECT_EQ(Shape("crate")->GetNode(), nullptr);
    EXPECT_NE(Shape("barrel")->GetNode(), nullptr);
    Frames(3);

    ASSERT_TRUE(Load(design, nodes));
    // Clearing the map removes the nodes while the shapes stay with the manager, so they must let
    // go of them in the same way.
    room.map.Clear();
    EXPECT_EQ(Shape("barrel")->GetNode(), nullptr);
    Frames(3);

    // Reloading the room again and again replaces the manager each time.
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(Load(design, nodes));
        Frames(3);
    }
    // After the last load the barrel moves again, so the new shapes are tied to the new nodes.
    EXPECT_GT(Node("barrel")->Sprite().GetPosY(), 100.0f);
}

}  // namespace
