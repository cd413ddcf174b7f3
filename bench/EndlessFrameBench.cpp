// Endless mode at a late-game load: the real game started from its first scene, the score past
// 1600 with a boss out (so the attractor rain falls every frame) and well over 150 pooled objects
// out. Reports the median and 99th-percentile frame cost, its share of the 144 Hz budget
// (6.94 ms), and heap allocations per frame once the pools are warm. Drawing is off, as in
// headless runs: this is the game's own cost per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "core/EventHandler.h"
#include "endless/EndlessScore.h"
#include "endless/EndlessSpawner.h"
#include "endless_pieces/EndlessObstacle.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"

namespace upshot {
namespace {

constexpr float kFrame = 1.0f / 144;
constexpr int kObjectsWanted = 150;
constexpr int kWarmFrames = 2000;  // about 14 s of play: the rain reaches its steady fall

int PooledObjectsOut() {
    int out = 0;
    World::Current()->ForEachObject([&](GameObject* go) {
        if (go->activeInHierarchy() && go->GetComponent<EndlessObstacle>()) ++out;
        return true;
    });
    return out;
}

/// The ball hovers out of play (no contacts, no fall onto the death line), so the run and the
/// boss's rain never end while the course is measured.
void ParkTheBall() {
    GameObject* ball = GameObject::FindWithTag("Player");
    if (!ball) return;
    if (auto* body = ball->GetComponent<Rigidbody2D>()) {
        body->gravityScale = 0;
        body->SetVelocity({0, 0});
    }
    for (Collider2D* collider : ball->GetComponentsInChildren<Collider2D>()) collider->SetEnabled(false);
}

void BM_EndlessLateGame(benchmark::State& state) {
    Log::SetEcho(false);
    NullAudioDevice::Install();
    Storage::SetPersistentDataPath("/tmp/upshot-bench");
    Input::SetScreenSize({1080, 1920});
    World world;
    world.Service<InputSystem>();
    world.Service<RenderSystem>().SetEnabled(false);
    world.LoadSceneNow("Level_EnterGame");
    world.Frame(kFrame);
    EventSystem::ClickButton(world.FindByPath("Game/Canvas/StartWnd/BG/Buttons/Start"));
    for (int i = 0; i < 150; ++i) world.Frame(kFrame);

    auto* score = FindObjectOfType<EndlessScore>();
    if (!score || !FindObjectOfType<EndlessSpawner>()) {
        state.SkipWithError("the endless level did not load");
        return;
    }
    ParkTheBall();
    score->currentPoint = 1700;
    EventHandler::CallShowBossEvent(0);  // the boss and its rain, every frame at this score
    for (int batch = 0; batch < 200 && PooledObjectsOut() < kObjectsWanted; ++batch) {
        EventHandler::CallCameraMoveEvent();  // a batch of obstacles, as each glide brings
        world.Frame(kFrame);
    }
    for (int i = 0; i < kWarmFrames; ++i) world.Frame(kFrame);

    std::vector<double> frames;
    frames.reserve(1 << 20);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(kFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["budget_share_144Hz"] = median / (1000.0 / 144);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    state.counters["objects_out"] = PooledObjectsOut();
}
BENCHMARK(BM_EndlessLateGame)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
