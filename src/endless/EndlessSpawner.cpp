/*
 * Turns the spawn table into pools and answers game events by taking objects from them and placing
 * them above the ball or the view. Start builds the pools in table order, so one index from
 * DrawEntry fits both lists, and TakeFrom does the drawing for batches, props, bosses and rain
 * alike. Spawn records where each plain obstacle went, and RemovePos and ForgetPositions drop
 * those records. SpawnBoss sets isBoss and stores the score in point; Update then times the rain
 * from it until the boss or the ball dies.
 */
#include "endless/EndlessSpawner.h"

#include "core/EventHandler.h"
#include "endless/EndlessScore.h"
#include "endless_pieces/EndlessObstacle.h"
#include "endless_pieces/EndlessObstaclePool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace upshot {

// The quoted names are what lookups by name use, so changing one breaks whatever still holds the
// old name. pools and takenPositions are run-time state and are not listed.
UPSHOT_REFLECT(EndlessSpawner) {
    t.Field("spawns", &EndlessSpawner::spawns);
    t.Field("playerTrans", &EndlessSpawner::playerTrans);
    t.Field("spawnAmountPlus", &EndlessSpawner::spawnAmountPlus);
    t.Field("isBoss", &EndlessSpawner::isBoss);
    t.Field("bossTime", &EndlessSpawner::bossTime);
    t.Field("pointManager", &EndlessSpawner::pointManager);
    t.Field("point", &EndlessSpawner::point);
    t.Method("Spawn", &EndlessSpawner::Spawn);
    t.Method("SpawnBoss", &EndlessSpawner::SpawnBoss);
    t.Method("BossDeath", &EndlessSpawner::BossDeath);
    t.Method("ForgetPositions", &EndlessSpawner::ForgetPositions);
    t.Method("SpawnAttractorRain", &EndlessSpawner::SpawnAttractorRain);
}

namespace {

constexpr float kHalfWidth = 4.5f;         // units either side of the centre line
constexpr float kBandLow = 18.0f;          // units above the ball where placements begin
constexpr float kBandHigh = 36.0f;         // units above the ball where they end
constexpr float kMinSpacing = 2.0f;        // units between plain obstacles
constexpr float kAboveScreenPixels = 200;  // the boss and the rain start this far above the view

/// A whole number from a to b, both possible.
int WholeNumber(int a, int b) { return Random::Range(a, b + 1); }

}  // namespace

void EndlessSpawner::OnEnable() {
    EventHandler::CameraMove.Subscribe(this, &EndlessSpawner::Spawn);
    EventHandler::ShowBoss.Subscribe(this, &EndlessSpawner::SpawnBoss);
    EventHandler::BossDeath.Subscribe(this, &EndlessSpawner::BossDeath);
    EventHandler::ObstacleDeath.Subscribe(this, &EndlessSpawner::RemovePos);
    EventHandler::PlayerDeath.Subscribe(this, &EndlessSpawner::ForgetPositions);
}

// Mirrors OnEnable pair by pair: an event added there needs its line here too, or it would stay
// subscribed after the spawner is disabled.
void EndlessSpawner::OnDisable() {
    EventHandler::CameraMove.Unsubscribe(this, &EndlessSpawner::Spawn);
    EventHandler::ShowBoss.Unsubscribe(this, &EndlessSpawner::SpawnBoss);
    EventHandler::BossDeath.Unsubscribe(this, &EndlessSpawner::BossDeath);
    EventHandler::ObstacleDeath.Unsubscribe(this, &EndlessSpawner::RemovePos);
    EventHandler::PlayerDeath.Unsubscribe(this, &EndlessSpawner::ForgetPositions);
}

void EndlessSpawner::Start() {
    for (const SpawnEntry& entry : spawns) {
        GameObject* holder = GameObject::Create("Pool: " + entry.Name(), transform());
        holder->transform()->SetPosition(transform()->position());
        // The holder is inactive while the pool is added and given its prefab, so the pool first
        // becomes active with its prefab in place.
        holder->SetActive(false);
        EndlessObstaclePool* pool = holder->AddComponent<EndlessObstaclePool>();
        pool->SetPrefab(entry.prefab.get());
        holder->SetActive(true);
        pools.push_back(pool);
    }
}

void EndlessSpawner::Update() {
    if (!isBoss) return;
    bossTime += Time::deltaTime();
    // With point at 400 the interval is 4 - 400 / 400 = 3 seconds, and the rain falls on the first
    // frame past that.
    if (bossTime > RainInterval()) {
        SpawnAttractorRain();
        bossTime = 0;
    }
}

// A draw of a whole number below the group's total weight, walked through the entries in table
// order: with weights of 1 each entry is as likely as the others.
int EndlessSpawner::DrawEntry(SpawnGroup group) const {
    int total = 0, only = -1, count = 0;
    for (size_t i = 0; i < spawns.size(); ++i)
        if (spawns[i].group == group) {
            total += spawns[i].weight;
            only = static_cast<int>(i);
            ++count;
        }
    // A single entry needs no draw. With no entry, only is still -1, which TakeFrom turns into a
    // logged error and a null.
    if (count <= 1) return only;
    int r = Random::Range(0, total);
    for (size_t i = 0; i < spawns.size(); ++i) {
        if (spawns[i].group != group) continue;
        if (r < spawns[i].weight) return static_cast<int>(i);
        // Weights 1, 2, 1 give r from 0 to 3. r = 2 is not below the first weight, drops to 1 and
        // is below the second, so index 1 comes out for r = 1 and r = 2.
        r -= spawns[i].weight;
    }
    return only;
}

EndlessObstacle* EndlessSpawner::TakeFrom(SpawnGroup group) {
    const int entry = DrawEntry(group);
    if (entry < 0 || entry >= static_cast<int>(pools.size()) ||
        !pools[static_cast<size_t>(entry)]) {
        Log::Errorf("The spawner's table has no entry of the group \"{}\"", SpawnGroupName(group));
        return nullptr;
    }
    return pools[static_cast<size_t>(entry)]->Get();
}

void EndlessSpawner::Spawn() {
    // The bound is drawn anew before every placement.
    for (int i = 0; i < WholeNumber(spawnAmountPlus + 2, spawnAmountPlus + 4); ++i)
        if (EndlessObstacle* ob = TakeFrom(SpawnGroup::Obstacle))
            ob->transform()->SetPosition(PickFreePosition());
    // Index 0, 1, 2 of the draw mean one, two or three extra props; index 3 means none.
    int draw = rand({10, 5, 1, 84}, 100);
    int extras = draw < 3 ? draw + 1 : 0;
    for (int k = 0; k < extras; ++k) SpawnExtraProp();
}

// Extra props skip the spacing test and are not recorded, so they may land close to an obstacle
// and later placements take no account of them.
void EndlessSpawner::SpawnExtraProp() {
    if (EndlessObstacle* prop = TakeFrom(SpawnGroup::Prop))
        prop->transform()->SetPosition(DrawCandidate());
}

// With the ball at y = 50 the place lies between 68 and 86. Without a ball the band is measured
// from height 0.
Vector3 EndlessSpawner::DrawCandidate() const {
    float ballY = playerTrans ? playerTrans->position().y : 0.0f;
    return {Random::Range(-kHalfWidth, kHalfWidth),
            Random::Range(ballY + kBandLow, ballY + kBandHigh), 0};
}

Vector3 EndlessSpawner::PickFreePosition() {
    Vector3 candidate = DrawCandidate();
    // A redraw is tested against this entry and the later ones only, as the walk goes on.
    for (const Vector3& p : takenPositions)
        for (int redraws = 0;
             (candidate - p).magnitude() < kMinSpacing && redraws < kMaxRedrawsPerEntry; ++redraws)
            candidate = DrawCandidate();
    // Recorded even when the redraws ran out, and exactly as returned, because RemovePos finds it
    // again by exact comparison.
    takenPositions.push_back(candidate);
    return candidate;
}

int EndlessSpawner::rand(const std::vector<int>& rate, int total) {
    int r = WholeNumber(1, total);
    int sum = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        sum += rate[i];
        if (r < sum) return static_cast<int>(i);
    }
    // Reached when r equals the total. For {10, 5, 1, 84} index 0 gets r = 1 to 9 from the loop
    // and r = 100 from here, which makes its full 10 in 100; index 1 gets 10 to 14 and index 2
    // only 15.
    return 0;
}

void EndlessSpawner::RemovePos(Vector3 pos) {
    for (auto it = takenPositions.begin(); it != takenPositions.end(); ++it)
        if (it->x == pos.x && it->y == pos.y && it->z == pos.z) {
            // Erasing invalidates the iterator, so the walk must end here. A position that was
            // never recorded leaves the list unchanged.
            takenPositions.erase(it);
            return;
        }
}

void EndlessSpawner::ForgetPositions() {
    takenPositions.clear();
    isBoss = false;
}

float EndlessSpawner::TopOfViewHeight() const {
    Camera* camera = Camera::main();
    if (!camera) return transform()->position().y;
    return camera->ScreenToWorldPoint({0, Input::screenSize().y + kAboveScreenPixels, 0}).y;
}

void EndlessSpawner::SpawnBoss() {
    EndlessObstacle* boss = TakeFrom(SpawnGroup::Boss);
    float h = TopOfViewHeight();
    // Everything that is out rides along: the pools are our children.
    transform()->SetPosition({transform()->position().x, h, 0});
    // Placed after the spawner has moved, since that move would carry the boss along with the
    // pools and leave it off this height.
    if (boss) boss->transform()->SetPosition({0, h, 0});
    isBoss = true;
    // The score is read once per boss, so points earned during the fight change neither the
    // interval nor the size of the rain. A point of 500 gives two props every 2.75 seconds or so.
    auto* score = pointManager ? pointManager->GetComponent<EndlessScore>() : nullptr;
    if (score)
        point = score->currentPoint;
    else
        Log::Error("The spawner's pointManager carries no EndlessScore");
}

void EndlessSpawner::SpawnAttractorRain() {
    float h = TopOfViewHeight();
    for (int i = 0; i < RainCount(); ++i)
        if (EndlessObstacle* prop = TakeFrom(SpawnGroup::Rain))
            prop->transform()->SetPosition({Random::Range(-kHalfWidth, kHalfWidth), h - 2, 0});
}

}  // namespace upshot
