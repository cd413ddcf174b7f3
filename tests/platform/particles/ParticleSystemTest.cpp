// Particle systems: bursts, the stream's rate, lifetime, Stop and Clear, the particle cap, and
// world versus local simulation.
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

// Runs emitters at a fixed 144 frames a second and compares particle counts, positions, sizes and
// colours with values worked out from the settings. Make configures an emitter while its object is
// inactive and then activates it, which starts playback; particles first appear in a later world
// frame. That gap lets a test still change settings, or stop the system, before anything is
// emitted.
constexpr float kFrame = 1.0f / 144.0f;

struct ParticleSystemTest : ::testing::Test {
    World world;
    ParticleSystem* Make(int burst, float rate, float lifetime, bool loop = false) {
        GameObject* go = GameObject::Create("Emitter");
        go->SetActive(false);  // set up before playOnAwake runs
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burstCount = burst;
        ps->emissionRate = rate;
        ps->lifetime = lifetime;
        ps->loop = loop;
        go->SetActive(true);
        return ps;
    }
    void Run(float seconds) {
        // Run(0.5f) takes 72 frames. The small margin keeps a sum that rounds just short of the
        // target from costing an extra frame.
        for (float t = 0; t < seconds - 1e-6f; t += kFrame) world.Frame(kFrame);
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenTheSystemIsDone) {
    ParticleSystem* ps = Make(12, 0, 0.5f);
    EXPECT_TRUE(ps->isPlaying());
    world.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 12);
    // One frame plus 65 here gives about 0.458 s, just under the lifetime of 0.5 s; the 15 frames
    // of the next run bring it to about 0.56 s, past it.
    Run(0.45f);
    EXPECT_EQ(ps->particleCount(), 12);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.5f);  // past the one-second cycle
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, TheStreamEmitsItsRatePerSecond) {
    struct Case {
        float rate;
        bool loop;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {50, true, 1.0f, 50},
        {50, true, 2.0f, 100},
        {30, false, 2.0f, 30},  // one one-second cycle, then no more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // A lifetime of ten seconds outlasts the longest run, so the number alive equals the
        // number emitted, such as 50 × 2 = 100.
        ParticleSystem* ps = Make(0, c.rate, 10, c.loop);
        Run(c.seconds);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1);
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesTheParticles) {
    ParticleSystem* ps = Make(5, 20, 1, true);
    Run(0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int alive = ps->particleCount();
    // Half a second at 20 a second adds about ten particles to the burst of five.
    EXPECT_GT(alive, 5);
    Run(0.2f);
    EXPECT_LE(ps->particleCount(), alive);  // no new ones, the old ones still age
    Run(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();  // stop, then play: a fresh burst
    world.Frame(kFrame);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StoppedBeforeTheFirstFrameEmitsNothing) {
    ParticleSystem* ps = Make(12, 10, 1);
    // Activation has already started playback. Stop leaves living particles alone, so a burst
    // emitted before it would still show in the count.
    ps->Stop();
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, NeverMoreThanMaxParticles) {
    ParticleSystem* ps = Make(0, 1000, 10, true);
    // The rate asks for about 500 particles in half a second and none expire, so the cap alone
    // sets the count.
    ps->maxParticles = 40;
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        SCOPED_TRACE(space == ParticleSpace::World ? "world" : "local");
        ParticleSystem* ps = Make(1, 0, 5);
        ps->simulationSpace = space;
        // With no speed of its own, a particle can change place only by following the emitter.
        ps->startSpeed = 0;
        world.Frame(kFrame);
        ASSERT_EQ(ps->particleCount(), 1);
        ps->transform()->SetPosition({3, 4, 0});
        world.Frame(kFrame);
        const Vector3 expected = space == ParticleSpace::World ? Vector3{} : Vector3{3, 4, 0};
        EXPECT_NEAR(Vector3::Distance(ps->particles()[0].position, expected), 0, 1e-5f);
        Destroy(ps->gameObject());
        world.Frame(kFrame);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveGrowAndFadeOverTheirLife) {
    ParticleSystem* ps = Make(1, 0, 1);
    ps->startSpeed = 2;
    ps->spreadAngle = 0;
    ps->direction = {1, 0};
    ps->startSize = 1;
    ps->endSize = 3;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 0, 0, 0};
    world.Frame(kFrame);
    Run(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // Half of a one-second life at speed 2 gives x = 1, size halfway from 1 to 3, and alpha 0.5.
    // The tolerances cover the one extra frame run before.
    EXPECT_NEAR(p.position.x, 1.0f, 0.02f);
    EXPECT_NEAR(p.size, 2.0f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
}

}  // namespace
}  // namespace upshot
