#include "LateGame.h"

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

namespace upshot::bench {
namespace {

constexpr float kFrame = 1.0f / 144;
constexpr int kObjectsWanted = 150;
constexpr int kWarmFrames = 2000;  // about 14 s of play: the rain reaches its steady fall

int CountOut() {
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
    for (Collider2D* collider : ball->GetComponentsInChildren<Collider2D>())
        collider->SetEnabled(false);
}

}  // namespace

int PooledObjectsOut() { return CountOut(); }

bool StartLateGame(World& world, int score) {
    Log::SetEcho(false);
    Log::SetKeepLevel(
        LogLevel::Warning);  // as in a player's game: debug traces are neither shown nor kept
    NullAudioDevice::Install();
    Storage::SetPersistentDataPath("/tmp/upshot-bench");
    Input::SetScreenSize({1080, 1920});
    world.Service<InputSystem>();
    world.Service<RenderSystem>().SetEnabled(false);
    world.LoadSceneNow("Level_EnterGame");
    world.Frame(kFrame);
    EventSystem::ClickButton(world.FindByPath("Game/Canvas/StartWnd/BG/Buttons/Start"));
    for (int i = 0; i < 150; ++i) world.Frame(kFrame);

    auto* points = FindObjectOfType<EndlessScore>();
    if (!points || !FindObjectOfType<EndlessSpawner>()) return false;
    ParkTheBall();
    points->currentPoint = score;
    EventHandler::ShowBoss.Raise();  // the boss and its rain, every frame past 1600
    for (int batch = 0; batch < 200 && CountOut() < kObjectsWanted; ++batch) {
        EventHandler::CameraMove.Raise();  // a batch of obstacles, as each glide brings
        world.Frame(kFrame);
    }
    for (int i = 0; i < kWarmFrames; ++i) world.Frame(kFrame);
    return true;
}

}  // namespace upshot::bench
