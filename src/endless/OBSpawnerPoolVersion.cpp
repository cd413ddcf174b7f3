/*
 * Fills the course above the ball with pooled objects, driven by events it listens to while
 * enabled. CameraMove brings a batch of spaced obstacles and sometimes extra props, and ShowBoss
 * brings the boss and starts a timed rain of props that Update runs until BossDeath or
 * playerDeath. Start must have built the pools first, one per prefab in the same order, because
 * slot numbers index straight into them. obPos links placing and removal: JudgePos adds a position
 * for each obstacle, and obDeath takes it out through RemovePos.
 */
#include "endless/OBSpawnerPoolVersion.h"

#include "core/EventHandler.h"
#include "endless/MugenUIManager.h"
#include "obstacles_pooled/OB.h"
#include "obstacles_pooled/OBPool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(OBSpawnerPoolVersion) {
    t.Field("obPrefabs", &OBSpawnerPoolVersion::obPrefabs);
    t.Field("playerTrans", &OBSpawnerPoolVersion::playerTrans);
    t.Field("spawnAmountPlus", &OBSpawnerPoolVersion::spawnAmountPlus);
    t.Field("isBoss", &OBSpawnerPoolVersion::isBoss);
    t.Field("bossTime", &OBSpawnerPoolVersion::bossTime);
    t.Field("pointManager", &OBSpawnerPoolVersion::pointManager);
    t.Field("point", &OBSpawnerPoolVersion::point);
    t.Method("Spawn", &OBSpawnerPoolVersion::Spawn);
    t.Method("SpawnBoss", &OBSpawnerPoolVersion::SpawnBoss);
    t.Method("BossDeath", &OBSpawnerPoolVersion::BossDeath);
    t.Method("ClearAllOb", &OBSpawnerPoolVersion::ClearAllOb);
    t.Method("SpawnYLZD", &OBSpawnerPoolVersion::SpawnYLZD);
}

namespace {

constexpr float HALF_WIDTH = 4.5f;      // units either side of the centre line
constexpr float BAND_LOW = 18.0f;       // units above the ball where placements begin
constexpr float BAND_HIGH = 36.0f;      // units above the ball where they end
constexpr float MIN_SPACING = 2.0f;     // units between plain obstacles
constexpr float ABOVE_SCREEN_PX = 200;  // the boss and the rain start this far above the view

/// A whole number from a to b, both possible.
int WholeNumber(int a, int b) { return Random::Range(a, b + 1); }

}  // namespace

void OBSpawnerPoolVersion::OnEnable() {
    EventHandler::CameraMove.Subscribe(this, &OBSpawnerPoolVersion::Spawn);
    EventHandler::ShowBoss.Subscribe(this, &OBSpawnerPoolVersion::SpawnBoss);
    EventHandler::BossDeath.Subscribe(this, &OBSpawnerPoolVersion::BossDeath);
    EventHandler::obDeath.Subscribe(this, &OBSpawnerPoolVersion::RemovePos);
    EventHandler::playerDeath.Subscribe(this, &OBSpawnerPoolVersion::ClearAllOb);
}

void OBSpawnerPoolVersion::OnDisable() {
    EventHandler::CameraMove.Unsubscribe(this, &OBSpawnerPoolVersion::Spawn);
    EventHandler::ShowBoss.Unsubscribe(this, &OBSpawnerPoolVersion::SpawnBoss);
    EventHandler::BossDeath.Unsubscribe(this, &OBSpawnerPoolVersion::BossDeath);
    EventHandler::obDeath.Unsubscribe(this, &OBSpawnerPoolVersion::RemovePos);
    EventHandler::playerDeath.Unsubscribe(this, &OBSpawnerPoolVersion::ClearAllOb);
}

// A missing prefab still gets a pool, so that later slots keep their numbers. Each holder is
// inactive while its pool is added and turned on only once the pool has its prefab.
void OBSpawnerPoolVersion::Start() {
    for (const Ref<OB>& prefab : obPrefabs) {
        std::string name = prefab ? prefab->gameObject()->name : std::string("(missing)");
        GameObject* holder = GameObject::Create("Pool: " + name, transform());
        holder->transform()->SetPosition(transform()->position());
        holder->SetActive(false);
        OBPool* pool = holder->AddComponent<OBPool>();
        pool->SetPrefab(prefab.get());
        holder->SetActive(true);
        obPools.push_back(pool);
    }
}

// The timer returns to 0 after a rain rather than keeping the remainder, so the gap between rains
// is slightly longer than the interval.
void OBSpawnerPoolVersion::Update() {
    if (!isBoss) return;
    bossTime += Time::deltaTime();
    if (bossTime > RainInterval()) {
        SpawnYLZD();
        bossTime = 0;
    }
}

// Returns null, with an error in the log, for a slot that has no pool; callers test the result
// before placing anything.
OB* OBSpawnerPoolVersion::TakeFrom(int slot) {
    if (slot < 0 || slot >= static_cast<int>(obPools.size()) || !obPools[static_cast<size_t>(slot)]) {
        Log::Errorf("The spawner has no pool in slot {}", slot);
        return nullptr;
    }
    return obPools[static_cast<size_t>(slot)]->Get();
}

// With spawnAmountPlus at 0 the bound is 2, 3 or 4 on each test. Two passes are certain, a third
// needs a bound of 3 or 4, a fourth needs a 4, and a fifth cannot happen.
void OBSpawnerPoolVersion::Spawn() {
    // The bound is drawn anew before every placement.
    for (int i = 0; i < WholeNumber(spawnAmountPlus + 2, spawnAmountPlus + 4); ++i) {
        int a = WholeNumber(0, 3);
        // Draws 0 to 2 are used as slots directly and 3 stands for slot 9. JudgePos runs only when
        // an obstacle was obtained, so a failed take leaves no position behind in obPos.
        if (OB* ob = TakeFrom(a == 3 ? 9 : a)) ob->transform()->SetPosition(JudgePos());
    }
    // Index 0, 1, 2 of the draw mean one, two or three extra props; index 3 means none.
    int draw = rand({10, 5, 1, 84}, 100);
    int extras = draw < 3 ? draw + 1 : 0;
    for (int k = 0; k < extras; ++k) SpawnExtraProp();
}

// Draws 3 to 6 are slots as they stand, and 7 is turned into slot 10. The place is neither checked
// against obPos nor recorded there, so props may sit close to obstacles.
void OBSpawnerPoolVersion::SpawnExtraProp() {
    int a = WholeNumber(3, 7);
    if (OB* prop = TakeFrom(a == 7 ? 10 : a)) prop->transform()->SetPosition(DrawCandidate());
}

// With the ball at height 100 the candidate lies between 118 and 136; without a ball the band is
// measured from 0.
Vector3 OBSpawnerPoolVersion::DrawCandidate() const {
    float ballY = playerTrans ? playerTrans->position().y : 0.0f;
    return {Random::Range(-HALF_WIDTH, HALF_WIDTH), Random::Range(ballY + BAND_LOW, ballY + BAND_HIGH), 0};
}

// The vector recorded is the very one returned, and it has to be used unchanged, because RemovePos
// looks for an exact match.
Vector3 OBSpawnerPoolVersion::JudgePos() {
    Vector3 candidate = DrawCandidate();
    // A redraw is tested against this entry and the later ones only, as the walk goes on.
    for (const Vector3& p : obPos)
        for (int redraws = 0; (candidate - p).magnitude() < MIN_SPACING && redraws < MAX_REDRAWS_PER_ENTRY; ++redraws)
            candidate = DrawCandidate();
    obPos.push_back(candidate);
    return candidate;
}

// The weights should add up to total. For {10, 5, 1, 84} and 100, a draw of 1 to 9 gives index 0,
// 10 to 14 gives 1, 15 gives 2 and 16 to 99 gives 3. A draw of 100 is below no sum and falls
// through to 0, which brings index 0 up to its full 10 in 100.
int OBSpawnerPoolVersion::rand(const std::vector<int>& rate, int total) {
    int r = WholeNumber(1, total);
    int sum = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        sum += rate[i];
        if (r < sum) return static_cast<int>(i);
    }
    return 0;
}

// Compares without tolerance and removes one entry at most. A position that was never recorded,
// such as a prop's, changes nothing unless it equals an entry.
void OBSpawnerPoolVersion::RemovePos(Vector3 pos) {
    for (auto it = obPos.begin(); it != obPos.end(); ++it)
        if (it->x == pos.x && it->y == pos.y && it->z == pos.z) {
            obPos.erase(it);
            return;
        }
}

void OBSpawnerPoolVersion::ClearAllOb() {
    obPos.clear();
    isBoss = false;
}

// The margin is added in pixels before the conversion, so its size in world units depends on the
// camera. Without a camera the spawner's own height is used.
float OBSpawnerPoolVersion::TopOfViewHeight() const {
    Camera* camera = Camera::main();
    if (!camera) return transform()->position().y;
    return camera->ScreenToWorldPoint({0, Input::screenSize().y + ABOVE_SCREEN_PX, 0}).y;
}

// The spawner moves before the boss is placed; the other way round, the move would carry the boss
// away from h. The score is copied into point once, so later awards do not alter it until the next
// boss.
void OBSpawnerPoolVersion::SpawnBoss(float /*bossHigh*/) {
    OB* boss = TakeFrom(BOSS_SLOT);
    float h = TopOfViewHeight();
    // Everything that is out rides along: the pools are our children.
    transform()->SetPosition({transform()->position().x, h, 0});
    if (boss) boss->transform()->SetPosition({0, h, 0});
    isBoss = true;
    auto* score = pointManager ? pointManager->GetComponent<MugenUIManager>() : nullptr;
    if (score) point = score->currentPoint;
    else Log::Error("The spawner's pointManager carries no MugenUIManager");
}

// Props start 2 units below the height used for the boss, each at its own random x.
void OBSpawnerPoolVersion::SpawnYLZD() {
    float h = TopOfViewHeight();
    for (int i = 0; i < RainCount(); ++i)
        if (OB* prop = TakeFrom(YLZD_SLOT)) prop->transform()->SetPosition({Random::Range(-HALF_WIDTH, HALF_WIDTH), h - 2, 0});
}

}  // namespace upshot
