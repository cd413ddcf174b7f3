/*
 * Runs the boss from its appearance to its reward. While enabled it is the one Active returns, and
 * Update pins it above the view every frame. Death runs the base death, raises BossDeath, which
 * ends the spawner's rain, and then asks the score keeper whether the target was reached. If so,
 * GiveReward takes props from the spawner's own pools and stacks them above the ball. The score
 * keeper and the spawner are reached through reflection, so the method and field names used here
 * must match the ones they publish.
 */
#include "endless_pieces/Boss.h"

#include <algorithm>

#include "core/EventHandler.h"
#include "endless_pieces/EndlessObstaclePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/PlayerBall.h"

namespace upshot {

namespace {
constexpr int kBossHits = 15;
constexpr float kAboveViewPixels = 200;  // the boss sits this far above the top of the view
constexpr int kRewardCount = 3;
constexpr float kRewardStep = 18;  // units: rewards at 18, 27 and 36 above the ball

// The score manager and the spawner live in the endless mode's own code; the boss reaches them
// by their type names and the operations they publish.
Component* FindComponentNamed(std::string_view typeName) {
    Component* found = nullptr;
    if (World* world = World::Current())
        world->ForEachObject([&](GameObject* go) {
            // Objects inactive in the hierarchy are passed over, and the walk goes on only while
            // nothing has been found, so the first match wins.
            if (go->activeInHierarchy()) found = go->GetComponent(typeName);
            return found == nullptr;
        });
    return found;
}

// Calls a published method that takes no arguments. A null component, an unknown name or a method
// with parameters is logged and gives a null JSON value.
Json CallByName(Component* component, std::string_view method) {
    const MethodInfo* m = component ? component->GetType().FindMethod(method) : nullptr;
    if (!m || m->arity != 0) {
        Log::Errorf("The boss needs {} on {}", method,
                    component ? component->GetType().name : "nothing");
        return nullptr;
    }
    ReadContext ctx;
    ctx.file = "Boss";
    return m->call(*component, Json::array(), ctx);
}

// The manager's "target reached" flag: its published operation, or else its field.
bool TargetReached(Component* score) {
    if (score->GetType().FindMethod("IsArriveTargetScore")) {
        const Json arrived = CallByName(score, "IsArriveTargetScore");
        // The type is checked first because a failed call returns null, which then counts as not
        // reached.
        return arrived.is_boolean() && arrived.get<bool>();
    }
    const FieldInfo* field = score->GetType().FindField("isArriveTargetScore");
    if (!field) {
        Log::Error("The boss needs IsArriveTargetScore on EndlessScore");
        return false;
    }
    const Json arrived = field->write(*score);
    return arrived.is_boolean() && arrived.get<bool>();
}

float AboveViewHeight() {
    Camera* camera = Camera::main();
    if (!camera) return 0;
    const float top = static_cast<float>(camera->pixelHeight()) + kAboveViewPixels;
    return camera->ScreenToWorldPoint({0, top, 0}).y;
}
}  // namespace

UPSHOT_REFLECT(Boss) {
    t.Field("rewards", &Boss::rewards);
    t.Method("Death", &Boss::Death);
    t.Method("HitsLeft", &Boss::HitsLeft);
}

void Boss::Init() {
    SetRequiredCount(kBossHits);
    EndlessObstacle::Init();
}

void Boss::OnEnable() {
    EndlessObstacle::OnEnable();
    active_ = this;
    score_ = FindComponentNamed("EndlessScore");
    spawner_ = FindComponentNamed("EndlessSpawner");
    ball_ = FindObjectOfType<PlayerBall>();  // each looked up again at its death if gone by then
}

void Boss::OnDisable() {
    // Cleared only if it still points here: a boss enabled later has already taken the place and
    // must keep it.
    if (active_.get() == this) active_ = nullptr;
    EndlessObstacle::OnDisable();
}

int Boss::HitsLeft() const { return std::max(0, RequiredCount() - HitCount()); }

void Boss::Update() {
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, AboveViewHeight(), 0});
}

void Boss::Death() {
    EndlessObstacle::Death();
    EventHandler::BossDeath.Raise();
    UpdateTargetScore();
}

void Boss::UpdateTargetScore() {
    // The reference from OnEnable may be empty by now, so the world is searched again before
    // giving up.
    Component* score = score_ ? score_.get() : FindComponentNamed("EndlessScore");
    if (!score) {
        Log::Error("The boss died without an EndlessScore in the scene");
        return;
    }
    CallByName(score, "SetTargetScoreText");
    if (!TargetReached(score)) return;
    CallByName(score, "MoveTargetScore");
    Log::Info("BOSS打败, 生成奖励");
    GiveReward();
}

// The spawner's pools are its children, one per entry of its table, each copying one template.
EndlessObstaclePool* Boss::RewardPool(Component* spawner, const std::string& name) {
    // Inactive children are included, and a pool without a prefab is skipped before its name is
    // read.
    for (EndlessObstaclePool* pool : spawner->GetComponentsInChildren<EndlessObstaclePool>(true))
        if (pool->prefab && pool->prefab->gameObject()->name == name) return pool;
    return nullptr;
}

void Boss::GiveReward() {
    Component* spawner = spawner_ ? spawner_.get() : FindComponentNamed("EndlessSpawner");
    if (!spawner) {
        Log::Error("The boss's reward needs an EndlessSpawner in the scene");
        return;
    }
    if (rewards.empty()) {
        Log::Error("The boss has no rewards to drop (its template's \"rewards\" list is empty)");
        return;
    }
    PlayerBall* ball = ball_ ? ball_.get() : FindObjectOfType<PlayerBall>();
    const float playerHeight =
        ball ? ball->transform()->position().y : spawner->transform()->position().y;
    for (int i = 0; i < kRewardCount; ++i) {
        // The upper end of the range is excluded, so size() keeps the index valid, and the empty
        // list was turned away above. Each draw is independent, so the same prop can come more
        // than once.
        const std::string& name =
            rewards[static_cast<size_t>(Random::Range(0, static_cast<int>(rewards.size())))];
        EndlessObstaclePool* pool = RewardPool(spawner, name);
        if (!pool) {
            Log::Errorf("The spawner has no pool of {} for the boss's reward", name);
            // The other rewards still drop at their own heights, as the rise depends on i alone.
            continue;
        }
        EndlessObstacle* prop = pool->Get();
        if (!prop) continue;
        Log::Infof("奖励{0}: {1}", i + 1, prop->GetType().name);
        // For i = 1 this is 18 + 18 * 0.5 = 27. The cap holds the rise at 36 from i = 2 on, so a
        // larger kRewardCount would put the extra props on the same spot.
        const float rise = kRewardStep + kRewardStep * std::min(i * 0.5f, 1.0f);
        prop->transform()->SetPosition({0, playerHeight + rise, 0});
    }
}

}  // namespace upshot
