// The engine's overhead on a game-sized world: 300 trigger bodies and one dynamic ball stepped at
// 0.005 s, compared with stepping the same Box2D world alone; then the same frame with 300
// sprites and 30 UI labels drawn offscreen. Each frame here is exactly one physics step. The ball
// falls through the triggers from rest again and again, so every run of either world does the same
// work per step however long it lasts (a ball that kept its speed would reach Box2D's limit of
// 2 units a step only in long runs, and sweep past more triggers each step then).
#include <benchmark/benchmark.h>

#include <ctime>

#include <box2d/box2d.h>

#include "AllocationCounter.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace upshot {
namespace {

constexpr int kTriggers = 300;
constexpr float kStep = 0.005f;

Vector2 TriggerPlace(int i) {
    return {-5.0f + static_cast<float>(i % 20) * 0.5f, -8.0f + static_cast<float>(i / 20) * 1.1f};
}

void Report(benchmark::State& state, std::uint64_t allocationsBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
}

/// The bare Box2D world of the comparison: 300 sensors and a dynamic ball.
struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ball = nullptr;
    BareWorld();
    void Step() {
        world.Step(kStep, 8, 3);
        if (ball->GetPosition().y >= -9) return;
        ball->SetTransform(b2Vec2(0, 9), 0);
        ball->SetLinearVelocity(b2Vec2(0, 0));
    }
};

BareWorld::BareWorld() {
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.2f);
    for (int i = 0; i < kTriggers; ++i) {
        b2BodyDef def;
        def.position = b2Vec2(TriggerPlace(i).x, TriggerPlace(i).y);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position = b2Vec2(0, 9);
    ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    ball->CreateFixture(&circle, 1.0f);
    for (int i = 0; i < 10; ++i) Step();
}

/// This thread's processor time: ratios are taken of it, so other programs sharing the machine
/// do not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// Seconds one bare step takes, measured here so a frame can be compared with it in one run.
double BareStepSeconds() {
    BareWorld bare;
    constexpr int kSteps = 4000;
    const double start = ThreadSeconds();
    for (int i = 0; i < kSteps; ++i) bare.Step();
    return (ThreadSeconds() - start) / kSteps;
}

void BM_Box2DAlone(benchmark::State& state) {
    BareWorld bare;
    const auto before = bench::AllocationCount();
    for (auto _ : state) bare.Step();
    Report(state, before);
}
BENCHMARK(BM_Box2DAlone)->Unit(benchmark::kMicrosecond);

/// The same world as game objects; with `draw`, also 300 sprites and 30 labels on screen.
void BuildWorld(bool draw) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->orthographicSize = 10;
    for (int i = 0; i < kTriggers; ++i) {
        GameObject* go = GameObject::Create("trigger");
        go->transform()->SetPosition(TriggerPlace(i));
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({0.4f, 0.4f});
        box->SetTrigger(true);
        if (draw) {
            auto* sprite = go->AddComponent<SpriteRenderer>();
            sprite->sprite.name = "RoundedBox";
            sprite->color = Color(0.4f + 0.002f * static_cast<float>(i), 0.7f, 1, 1);
            go->transform()->SetLocalRotation(static_cast<float>(i * 7 % 90));
            go->transform()->SetLocalScale({0.4f, 0.4f, 1});
        }
    }
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 9, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    if (!draw) return;
    GameObject* canvas = GameObject::Create("Canvas", RectTransform::StaticType());
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int i = 0; i < 30; ++i) {
        GameObject* label =
            GameObject::Create("label", RectTransform::StaticType(), canvas->transform());
        auto* rect = static_cast<RectTransform*>(label->transform());
        rect->SetAnchoredPosition({0, -900.0f + 60.0f * static_cast<float>(i)});
        rect->SetSizeDelta({800, 60});
        label->AddComponent<Text>()->text = "最高分: " + std::to_string(1000 + i);
    }
}

void RunEngineFrames(benchmark::State& state, bool draw) {
    Input::SetScreenSize({1080, 1920});
    World world;
    world.Service<RenderSystem>().SetEnabled(draw);
    BuildWorld(draw);
    Rigidbody2D* ball = FindObjectOfType<Rigidbody2D>();
    for (int i = 0; i < 10; ++i) world.Frame(kStep);
    const double bareStep = BareStepSeconds();
    const auto before = bench::AllocationCount();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        world.Frame(kStep);  // one fixed step per frame
        if (ball->transform()->position().y >= -9) continue;
        ball->transform()->SetPosition({0, 9, 0});
        ball->SetVelocity({0, 0});
    }
    const double frame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
    Report(state, before);
    state.counters["x_box2d_alone"] = frame / bareStep;  // the engine's overhead ratio
}

void BM_EngineFramePhysics(benchmark::State& state) { RunEngineFrames(state, false); }
BENCHMARK(BM_EngineFramePhysics)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameDrawn(benchmark::State& state) { RunEngineFrames(state, true); }
BENCHMARK(BM_EngineFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace upshot

BENCHMARK_MAIN();
