// One frame of the motion services under load: 300 tweens (floats, colour fades, shakes), 100
// animators playing looping tracks and 20 particle streams. Reports time per frame and heap
// allocations per frame once warm (target: 0).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"

namespace upshot {

/// Something with a reflected colour, as sprites and labels have.
class BenchTint : public Component {
    UPSHOT_COMPONENT(BenchTint, Component)
public:
    Color color{1, 1, 1, 1};
};
UPSHOT_REFLECT(BenchTint) { t.Field("color", &BenchTint::color); }

namespace {

constexpr float kFrame = 1.0f / 144;
constexpr float kLong = 1e6f;  // seconds: the tweens outlast the benchmark

void StartTweens(std::vector<float>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Tweener::To([v] { return *v; }, [v](float x) { *v = x; }, 1, kLong).OnUpdate([] {});
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("faded");
        Tweener::DOColor(go->AddComponent<BenchTint>(), {0, 0, 0, 0}, kLong);
        Tweener::DOShakePosition(GameObject::Create("shaken")->transform(), 100, 0.5f, 20, 100);
    }
}

void StartAnimators() {
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("rocket");
        go->AddComponent<BenchTint>();
        auto* animator = go->AddComponent<Animator>();
        animator->controller = "Rocket";
        animator->SetBool("up", true);
    }
}

void StartParticles() {
    for (int i = 0; i < 20; ++i) {
        auto* ps = GameObject::Create("trail")->AddComponent<ParticleSystem>();
        ps->emissionRate = 60;
        ps->lifetime = 1;
        ps->simulationSpace = ParticleSpace::World;
    }
}

void BM_MotionFrame(benchmark::State& state) {
    World world;
    std::vector<float> values(100);
    StartTweens(values);
    StartAnimators();
    StartParticles();
    for (int i = 0; i < 300; ++i)
        world.Frame(kFrame);  // warm: state entries, full particle buffers
    const auto before = bench::AllocationCount();
    for (auto _ : state) world.Frame(kFrame);
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(allocations / static_cast<double>(state.iterations()));
    state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_MotionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
