// Particle objects: emission on the seeded generator and the manual clock,
// stopping at once and smoothly, looping, copies, pausing, the chaotic
// movement over a picture's opaque pixels, and a restart of the particle
// system while objects are held.
#include "support/HeadlessScreen.h"

#include "engine/EngineClock.h"
#include "engine/IND_Entity2d.h"
#include "engine/IND_Entity2dManager.h"
#include "engine/IND_Image.h"
#include "engine/IND_ImageManager.h"
#include "engine/IND_Particle.h"
#include "os/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Gives each test a scratch folder with a small texture, a fixed seed and a manual clock, so that
// particle counts do not depend on the machine's speed.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = ScratchFolder() + "particles/";
        std::filesystem::create_directories(folder_);
        // 16 bytes of 255 are 2 x 2 pixels of four channels: opaque white.
        ASSERT_TRUE(WritePng(folder_ + "dot.png", RgbaImage{2, 2, std::vector<uint8_t>(16, 255)}));
        os::SeedRandom(7);
        EngineClock::UseManual(5000);
    }
    void TearDown() override
    {
        // Pausing and the choice of clock are static and outlast a test. TearDown also runs after
        // a failed ASSERT, so a test that stops while paused does not affect the next one.
        IND_Particle::UnpauseAll();
        EngineClock::UseReal();
    }

    // A definition file of one emitter with the attributes given.
    std::string Define(const std::string& name, const std::string& attributes)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the caller loads the path.
        std::ofstream(folder_ + name) << "<particles><emitter texture=\"dot.png\" " << attributes
                                      << "/></particles>";
        return folder_ + name;
    }

    // Runs the object's clock for `ms` milliseconds in frames of 16 ms.
    static void Run(IND_Particle& particle, int ms)
    {
        // Time is rounded up to whole frames: 200 ms becomes 13 frames or 208 ms, while 96 ms is
        // exactly 6. The clock moves before Update, so each Update sees 16 ms gone by.
        for (int t = 0; t < ms; t += 16) {
            EngineClock::Advance(16);
            particle.Update();
        }
    }

    std::string folder_;
};

TEST_F(ParticleTest, EmissionCountsFollowRateAndLifeAndRepeatWithTheSeed)
{
    IND_Particle steady;
    ASSERT_TRUE(steady.Load(Define("steady.xml", R"(rate="100" max="1000" life="500" speed="0")")));
    steady.Update();
    steady.Start(0);
    Run(steady, 1008);
    // 100 particles a second living half a second leave 50 alive. 1008 ms is about twice the life,
    // so the number has settled by then.
    EXPECT_NEAR(steady.GetNumParticles(), 50, 1);

    auto spread = [&]() {
        // Seeding again here, with a new object, makes both calls draw the same random numbers,
        // whatever was drawn before.
        os::SeedRandom(11);
        IND_Particle particle;
        EXPECT_TRUE(particle.Load(Define("spread.xml", R"(rate="100" max="1000" life="500" lifeSpread="200")")));
        particle.Update();
        particle.Start(0);
        Run(particle, 1008);
        std::vector<float> where;
        // Each position is folded into one number, so two runs can be compared as plain vectors,
        // in order and exactly.
        for (const Particle& p : particle.GetEmitters()[0].GetParticles())
            where.push_back(p.x + 1000 * p.y);
        return where;
    };
    const std::vector<float> first = spread();
    // At 100 a second, lives of 300 ms would leave 30 alive and lives of 700 ms would leave 70,
    // which is 500 give or take the full spread of 200.
    EXPECT_GE(first.size(), 30u);
    EXPECT_LE(first.size(), 70u);
    EXPECT_EQ(spread(), first);

    IND_Particle capped;
    ASSERT_TRUE(capped.Load(Define("capped.xml", R"(rate="1000" max="25" life="5000")")));
    capped.Update();
    capped.Start(0);
    Run(capped, 400);
    // 400 ms at this rate would give some 400 particles and none is old enough to die, so it is
    // max that holds the count at 25.
    EXPECT_EQ(capped.GetNumParticles(), 25);
}

TEST_F(ParticleTest, StopEndsParticlesAtOnceAndStopSmoothlyLetsThemDie)
{
    const std::string path = Define("stop.xml", R"(rate="50" life="300")");
    IND_Particle hard, soft;
    ASSERT_TRUE(hard.Load(path));
    ASSERT_TRUE(soft.Load(path));
    for (IND_Particle* particle : {&hard, &soft}) {
        particle->Update();
        particle->Start(0);
    }
    Run(hard, 200);
    Run(soft, 200);
    // About 10 are expected after 208 ms at 50 a second. Without some live particles the checks on
    // the smooth stop would prove nothing.
    ASSERT_GT(soft.GetNumParticles(), 5);

    hard.Stop(0);
    // There is no Update in between, so the particles must be gone when Stop returns.
    EXPECT_EQ(hard.GetNumParticles(), 0);
    EXPECT_FALSE(hard.IsEmitting(0));

    const int live = soft.GetNumParticles();
    soft.StopSmoothly(0);
    EXPECT_FALSE(soft.IsEmitting(0));
    // The oldest particles are at most 256 ms old after this, short of their 300 ms, so some must
    // still live.
    Run(soft, 48);
    EXPECT_GT(soft.GetNumParticles(), 0);
    EXPECT_LE(soft.GetNumParticles(), live);
    // 368 ms have now passed since the stop, longer than a life, so the last one born is dead too.
    Run(soft, 320);
    EXPECT_EQ(soft.GetNumParticles(), 0);

    // Emitters the object lacks are ignored.
    soft.Start(3);
    soft.Stop(-1);
    EXPECT_FALSE(soft.IsEmitting(3));
}

TEST_F(ParticleTest, EmissionCyclesEndUnlessTheEmitterLoops)
{
    const std::string path = Define("cycle.xml", R"(rate="100" duration="200" life="100")");
    IND_Particle once, looping;
    ASSERT_TRUE(once.Load(path));
    ASSERT_TRUE(looping.Load(path));
    // Both objects come from the same definition, and this call is the one difference between
    // them.
    looping.SetLoop(0, true);
    for (IND_Particle* particle : {&once, &looping}) {
        particle->Update();
        particle->Start(0);
    }
    // The cycle ends at 200 ms and its last particles die by about 300 ms, so at 400 ms the object
    // without a loop is empty while the other is in a later cycle.
    Run(once, 400);
    Run(looping, 400);
    EXPECT_FALSE(once.IsEmitting(0));
    EXPECT_EQ(once.GetNumParticles(), 0);
    EXPECT_TRUE(looping.IsEmitting(0));
    EXPECT_GT(looping.GetNumParticles(), 0);
}

TEST_F(ParticleTest, ACopyIsIndependentOfItsSource)
{
    IND_Particle source;
    ASSERT_TRUE(source.Load(Define("copy.xml", R"(rate="50" life="1000")")));
    IND_Particle::LoadTextures();
    source.SetLoop(0, true);
    source.SetPosition(30, 40);
    source.Update();
    source.Start(0);
    Run(source, 200);

    // A copy takes over the settings, here position, texture and loop, but not the running state:
    // it starts with no particles and not emitting, although the source is doing both.
    IND_Particle copy(source);
    EXPECT_EQ(copy.GetNumEmitters(), 1);
    EXPECT_EQ(copy.GetNumParticles(), 0);
    EXPECT_FALSE(copy.IsEmitting(0));
    EXPECT_EQ(copy.GetPosX(), 30);
    EXPECT_EQ(copy.GetEmitters()[0].GetTexture(), source.GetEmitters()[0].GetTexture());
    EXPECT_TRUE(copy.GetEmitters()[0].IsLoop());

    copy.Update();
    copy.Start(0);
    // The source stops while the copy runs, so emitter state shared between them would show in the
    // checks below.
    source.Stop(0);
    Run(copy, 200);
    source.Update();
    EXPECT_EQ(source.GetNumParticles(), 0);
    EXPECT_GT(copy.GetNumParticles(), 0);
    EXPECT_TRUE(copy.IsEmitting(0));
}

TEST_F(ParticleTest, PausedObjectsStandStillAndGoOnWithoutAJump)
{
    IND_Particle particle;
    ASSERT_TRUE(particle.Load(Define("pause.xml", R"(rate="100" life="10000" speed="0")")));
    particle.Update();
    particle.Start(0);
    Run(particle, 96);
    const int before = particle.GetNumParticles();
    IND_Particle::PauseAll();
    // Clock and Update go on during the pause. At 100 a second these 2000 ms would add 200
    // particles if the pause were ignored.
    Run(particle, 2000);
    EXPECT_EQ(particle.GetNumParticles(), before);
    IND_Particle::UnpauseAll();
    Run(particle, 96);
    // 96 ms give about 10 more. Paused time made up for afterwards would add some 200 on top.
    EXPECT_NEAR(particle.GetNumParticles(), before + 10, 1);
}

TEST_F(ParticleTest, ChaoticMovementKeepsToTheOpaquePixels)
{
    // A 10 x 10 picture with one opaque pixel at (7, 3).
    RgbaImage mask{10, 10, std::vector<uint8_t>(400, 0)};
    // Row 3, column 7, four bytes a pixel, and 3 more to reach the alpha byte. The colour stays 0,
    // so alpha alone marks the pixel.
    mask.pixels[(3 * 10 + 7) * 4 + 3] = 255;
    ASSERT_TRUE(WritePng(folder_ + "mask.png", mask));
    IND_ImageManager images;
    IND_Image area;
    ASSERT_TRUE(images.Add(&area, folder_ + "mask.png"));

    IND_Particle particle;
    ASSERT_TRUE(particle.Load(Define("chaos.xml", R"(rate="200" life="10000" speed="0")")));
    particle.SetPosition(100, 50);
    particle.Update();
    particle.StartChaoticMovement(0, 0, 10, 10, 10, &area);
    particle.Start(0);
    Run(particle, 300);
    images.Delete(&area);  // the movement keeps its own copy of the picture
    particle.StartChaoticMovement(0, 0, 10, 10, 10, &area);  // asked again each frame: goes on
    Run(particle, 300);
    ASSERT_GT(particle.GetNumParticles(), 50);
    for (const Particle& p : particle.GetEmitters()[0].GetParticles()) {
        // The object stands at (100, 50) and the one opaque pixel lies at (7, 3), hence (107, 53).
        // With speed 0 the particles stay where they were born.
        EXPECT_FLOAT_EQ(p.x, 107.0f);
        EXPECT_FLOAT_EQ(p.y, 53.0f);
    }

    // Given 1, the call ends emission but lets the particles live on; given 0, as below, it
    // removes them at once.
    particle.StopChaoticMovement(1);
    EXPECT_FALSE(particle.IsEmitting(0));
    EXPECT_GT(particle.GetNumParticles(), 0);
    particle.Start(0);
    particle.StopChaoticMovement(0);
    EXPECT_EQ(particle.GetNumParticles(), 0);
}

TEST_F(ParticleTest, HeldObjectsSurviveARestartOfTheParticleSystem)
{
    HeadlessScreen screen(64, 48);
    ASSERT_TRUE(screen.ok);
    ASSERT_TRUE(IND_Particle::InitClass(&screen.window, &screen.render, false));
    IND_Particle held;
    ASSERT_TRUE(held.Load(Define("held.xml", R"(rate="100" life="2000" speed="0" sizeStart="4" sizeEnd="4")")));
    IND_Particle::LoadTextures();
    held.SetLoop(0, true);
    IND_Entity2d sprite;
    // The sprite refers to the object itself, so drawing the sprite after the restart reaches the
    // same particles.
    sprite.SetParticle(&held);
    sprite.SetPosition(32, 24, 0);
    held.Update();
    held.Start(0);
    Run(held, 100);

    // A room change: the system ends and starts again; a new room's object loads.
    IND_Particle::EndClass();
    ASSERT_TRUE(IND_Particle::InitClass(&screen.window, &screen.render, false));
    IND_Particle fresh;
    // This overwrites held.xml with other attributes. The held object has already read its own and
    // is not loaded again.
    ASSERT_TRUE(fresh.Load(Define("held.xml", R"(rate="100" life="2000")")));
    IND_Particle::LoadTextures();
    ASSERT_NE(fresh.GetEmitters()[0].GetTexture(), nullptr);

    // Nothing calls held.Update after this. Its first 112 ms gave about 11 particles, so more than
    // 15 below means that drawing the sprite moved the object on by these 100 ms.
    EngineClock::Advance(100);
    IND_Entity2dManager sprites;
    ASSERT_TRUE(sprites.Init(&screen.render));
    sprites.Add(0, &sprite);
    screen.render.ClearViewPort(0, 0, 0);
    sprites.RenderEntities2d(0);
    EXPECT_TRUE(held.IsEmitting(0));
    EXPECT_GT(held.GetNumParticles(), 15);
    EXPECT_EQ(screen.render.GetNumRenderedObjectsInt(), 1);
    const RgbaImage frame = ReadFrame(screen.render);
    EXPECT_GT(frame.pixels[(24 * 64 + 32) * 4], 200);  // lit where the particles stand
    EXPECT_EQ(frame.pixels[0], 0);
    // Both particle objects are still alive here; their destructors run after the system has
    // ended.
    IND_Particle::EndClass();
}

TEST_F(ParticleTest, DamagedDefinitionsFailAndLeaveNoEmitters)
{
    // Each text spoils one thing. The speed of 1e300 is a valid double but far beyond the range of
    // a float, about 3.4e38.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not_xml.xml", "<particles><emitter"},
        {"no_root.xml", "<emitters/>"},
        {"no_emitter.xml", "<particles/>"},
        {"no_texture.xml", R"(<particles><emitter rate="5"/></particles>)"},
        {"gone_texture.xml", R"(<particles><emitter texture="gone.png"/></particles>)"},
        {"no_life.xml", R"(<particles><emitter texture="dot.png" life="0"/></particles>)"},
        {"no_room.xml", R"(<particles><emitter texture="dot.png" max="0"/></particles>)"},
        {"bad_colour.xml", R"(<particles><emitter texture="dot.png" colorStart="12345678"/></particles>)"},
        {"far.xml", R"(<particles><emitter texture="dot.png" speed="1e300"/></particles>)"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder_ + c.name) << c.text;
        IND_Particle particle;
        EXPECT_FALSE(particle.Load(folder_ + c.name)) << c.name;
        EXPECT_EQ(particle.GetNumEmitters(), 0) << c.name;
        // An object whose Load failed can still be started and updated; it has no emitters to act
        // on.
        particle.Start(0);
        particle.Update();
    }
    IND_Particle particle;
    EXPECT_FALSE(particle.Load(folder_ + "absent.xml"));
}

// Loads a definition from the source tree rather than one written by the test, and does so without
// a screen or InitClass.
TEST(ParticleSampleTest, TheSparkleLoads)
{
    IND_Particle sparkle;
    ASSERT_TRUE(sparkle.Load(std::string(OSTREL_SOURCE_DIR) + "/resources/particles/sparkle.xml"));
    IND_Particle::LoadTextures();
    ASSERT_EQ(sparkle.GetNumEmitters(), 1);
    EXPECT_NE(sparkle.GetEmitters()[0].GetTexture(), nullptr);
}

}  // namespace
