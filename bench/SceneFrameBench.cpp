// One frame of a busy scene: 2,000 objects with an Update each and 200 with a FixedUpdate, at the
// game's 144 Hz frame and 0.005 s physics step. Reports time per frame and heap allocations per
// frame once warm (target: 0).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {

class Spinner : public Component {
    UPSHOT_COMPONENT(Spinner, Component)
public:
    float speed = 90;

protected:
    void Update() override {
        transform()->SetLocalRotation(transform()->localRotation() + speed * Time::deltaTime());
    }
};
UPSHOT_REFLECT(Spinner) { t.Field("speed", &Spinner::speed); }

class Faller : public Component {
    UPSHOT_COMPONENT(Faller, Component)
public:
    float velocity = 0;

protected:
    void FixedUpdate() override {
        velocity -= 9.81f * Time::deltaTime();
        Vector3 p = transform()->localPosition();
        p.y += velocity * Time::deltaTime();
        if (p.y < -10) {
            p.y = 10;
            velocity = 0;
        }
        transform()->SetLocalPosition(p);
    }
};
UPSHOT_REFLECT(Faller) { t.Field("velocity", &Faller::velocity); }

namespace {

void BM_SceneFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 2000; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) GameObject::Create("faller")->AddComponent<Faller>();
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 144);  // warm: Starts, vector capacities
    const auto before = bench::AllocationCount();
    for (auto _ : state) world.Frame(1.0f / 144);
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(allocations / static_cast<double>(state.iterations()));
    state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
