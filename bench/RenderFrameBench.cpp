// Drawing frames offscreen at the game's 1080 × 1920 through the main camera: a busy course of
// 300 sprites of the base shapes in a few sorting orders (some of them off screen), and four
// particle streams on their own. Reports time per frame and heap allocations per frame once warm
// (target: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "LateGame.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/base/MemoryReuse.h"
#include "platform/base/Storage.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {
constexpr float kFrame = 1.0f / 144;  // seconds: the game's frame

/// Processor time of the whole process (all its threads), seconds.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>()->orthographicSize = 12.5f;
}

void MakeCourse() {
    const char* shapes[] = {"Circle", "Box", "RoundedBox", "Glow", "Star", "Arrow"};
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(
            {static_cast<float>(i % 7) * 2 - 6, static_cast<float>(i) * 0.15f - 15, 0});
        go->transform()->SetRotation(static_cast<float>(i * 17 % 360));
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = {shapes[i % 6], nullptr, nullptr, 0};
        renderer->sortingOrder = i % 3;
        renderer->color = {0.3f + 0.1f * static_cast<float>(i % 7), 0.8f, 1, 0.9f};
        renderer->size = {1.5f, 1.5f};
    }
}

void MakeStreams() {
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("Stream");
        go->transform()->SetPosition({static_cast<float>(i) * 3 - 4.5f, -5, 0});
        auto* stream = go->AddComponent<ParticleSystem>();
        stream->emissionRate = 60;
        stream->lifetime = 1.5f;
        stream->startSize = 0.6f;
    }
}

/// Runs `warmFrames` frames (sprites loaded, every picture size seen), then measures.
void MeasureFrames(benchmark::State& state, World& world, int warmFrames) {
    for (int i = 0; i < warmFrames; ++i) world.Frame(kFrame);
    const auto before = bench::AllocationCount();
    for (auto _ : state) world.Frame(kFrame);
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(allocations / static_cast<double>(state.iterations()));
    state.counters["errors"] = Log::ErrorCount();
}

void BM_RenderCourse(benchmark::State& state) {
    ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
    Input::SetScreenSize({1080, 1920});
    World world;
    world.Service<RenderSystem>();
    MakeCamera();
    MakeCourse();
    MeasureFrames(state, world, 5);
}
BENCHMARK(BM_RenderCourse)->Unit(benchmark::kMillisecond);

void BM_RenderParticles(benchmark::State& state) {
    ContentPaths::SetContentRoot(UPSHOT_CONTENT_DIR);
    Input::SetScreenSize({1080, 1920});
    World world;
    world.Service<RenderSystem>();
    MakeCamera();
    MakeStreams();
    MeasureFrames(state, world,
                  2 * 144);  // a whole particle lifetime: every size they shrink through
}
BENCHMARK(BM_RenderParticles)->Unit(benchmark::kMillisecond);

/// The late game of the endless benchmark (about 1,560 objects out, the rain falling), drawn at
/// 1080 × 1920 on SDL's software renderer: the frame a machine without a GPU shows. Target:
/// inside 16.7 ms (60 Hz).
void BM_RenderLateGame(benchmark::State& state) {
    World world;
    if (!bench::StartLateGame(world, 1700)) {
        state.SkipWithError("the endless level did not load");
        return;
    }
    world.Service<RenderSystem>().SetEnabled(true);
    for (int i = 0; i < 5; ++i) world.Frame(kFrame);
    std::vector<double> frames, processorTimes;
    RenderSystem& renderer = world.Service<RenderSystem>();
    const int rasterizedBefore = renderer.sprites().RasterizeCount();
    const int textBefore = renderer.text().RenderCount();
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = ProcessSeconds();
        world.Frame(kFrame);
        processorTimes.push_back(1000.0 * (ProcessSeconds() - processorStart));
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    std::sort(frames.begin(), frames.end());
    std::sort(processorTimes.begin(), processorTimes.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    // Summed over every thread of the process: what the frame costs a laptop's battery.
    state.counters["processor_ms"] = processorTimes[processorTimes.size() / 2];
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    const double frameCount = static_cast<double>(state.iterations());
    state.counters["shapes_per_frame"] =
        (renderer.sprites().RasterizeCount() - rasterizedBefore) / frameCount;
    state.counters["texts_per_frame"] = (renderer.text().RenderCount() - textBefore) / frameCount;
}
BENCHMARK(BM_RenderLateGame)->Unit(benchmark::kMillisecond)->Iterations(30);

/// The first picture of a headless run (`upshot --headless --screenshot`): the start window after
/// 144 frames, drawn by a render system of its own, so every sprite is rasterized and every text
/// set from nothing. Target: under 100 ms.
void BM_RenderFirstFrame(benchmark::State& state) {
    ReuseFreedMemory();  // as the game's own start does
    Log::SetEcho(false);
    NullAudioDevice::Install();
    Storage::SetPersistentDataPath("/tmp/upshot-bench");
    Input::SetScreenSize({1080, 1920});
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->Service<RenderSystem>().SetEnabled(false);
        world->LoadSceneNow("Level_EnterGame");
        for (int i = 0; i < 144; ++i) world->Frame(kFrame);
        state.ResumeTiming();
        world->Service<RenderSystem>().Render();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
