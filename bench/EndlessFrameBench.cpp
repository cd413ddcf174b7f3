// Endless mode at a late-game load: the real game started from its first scene, the score past
// 1600 with a boss out (so the attractor rain falls every frame) and well over 150 pooled objects
// out. Reports the median and 99th-percentile frame cost (processor time of the frame), its share
// of the 144 Hz budget (6.94 ms), heap allocations per frame once the pools are warm (counted at
// malloc, Box2D's included), and the frame as a ratio to bare Box2D stepping a world of the same
// bodies in the same run (x_bare_box2d). Drawing is off, as in headless runs: this is the game's
// own cost per frame. BM_EndlessRainScaling grows the rain to about 1,500, 3,000 and 8,000
// objects out and reports the cost per object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <box2d/box2d.h>

#include "AllocationCounter.h"
#include "LateGame.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

constexpr float kFrame = 1.0f / 144;

/// This thread's processor time: frames are timed by it, so other programs sharing the machine
/// do not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// Seconds one bare Box2D step takes over a world of the same bodies as the game's now (the rain
/// included, as it would be without the crowd), stepped as the game steps its own.
double BareBox2DStepSeconds() {
    PhysicsWorld& physics = World::Current()->Service<PhysicsWorld>();
    b2World bare(b2Vec2(physics.gravity().x, physics.gravity().y));
    bare.SetAllowSleeping(false);
    auto copy = [&](b2World& from, bool crowd) {
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            if (!crowd && !b->IsEnabled()) continue;
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            if (crowd) {
                const Vector2 at =
                    reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)->position();
                def.position = b2Vec2(at.x, at.y);
            }
            def.linearVelocity = b->GetLinearVelocity();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            def.linearDamping = b->GetLinearDamping();
            b2Body* twin = bare.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fixture;
                fixture.shape = f->GetShape();
                fixture.isSensor = f->IsSensor();
                fixture.filter = f->GetFilterData();
                fixture.density = f->GetDensity();
                twin->CreateFixture(&fixture);
            }
        }
    };
    copy(physics.box2d(), false);
    copy(physics.idleWorld(), true);
    const float dt = Time::fixedDeltaTime();
    for (int i = 0; i < 20; ++i)
        bare.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    constexpr int kSteps = 200;
    const double start = ThreadSeconds();
    for (int i = 0; i < kSteps; ++i)
        bare.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    return (ThreadSeconds() - start) / kSteps;
}

void MeasureFrames(benchmark::State& state, World& world) {
    std::vector<double> frames;
    frames.reserve(1 << 20);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        const double start = ThreadSeconds();
        world.Frame(kFrame);
        frames.push_back(1000.0 * (ThreadSeconds() - start));
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    const int objects = bench::PooledObjectsOut();
    const double stepsPerFrame = kFrame / Time::fixedDeltaTime();
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["budget_share_144Hz"] = median / (1000.0 / 144);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["objects_out"] = objects;
    state.counters["us_per_object"] = 1000.0 * median / std::max(objects, 1);
    state.counters["x_bare_box2d"] = median / (1000.0 * BareBox2DStepSeconds() * stepsPerFrame);
}

void BM_EndlessLateGame(benchmark::State& state) {
    World world;
    if (!bench::StartLateGame(world, 1700)) {
        state.SkipWithError("the endless level did not load");
        return;
    }
    MeasureFrames(state, world);
}
BENCHMARK(BM_EndlessLateGame)->Unit(benchmark::kMillisecond)->Iterations(3000);

/// The same frame as the rain grows (the argument is the score): about 1,500, 3,000 and 8,000
/// objects out. Cost per object should stay flat.
void BM_EndlessRainScaling(benchmark::State& state) {
    World world;
    if (!bench::StartLateGame(world, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the endless level did not load");
        return;
    }
    MeasureFrames(state, world);
}
BENCHMARK(BM_EndlessRainScaling)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500)
    ->Arg(1700)
    ->Arg(3400)
    ->Arg(8000);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
