/*
 * Links one template's copies to the pool that hands them out. Creation gives each copy a callback
 * to Release, so an obstacle's Deactivate ends here without knowing the pool's type. Each time a
 * copy is taken out, it is placed afresh around the pool.
 */
#include "endless_pieces/EndlessObstaclePool.h"

#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr float kScatterRadius = 2;  // units around the pool where an item comes out
}

UPSHOT_REFLECT(EndlessObstaclePool) {
    t.Field("prefab", &EndlessObstaclePool::prefab);
    t.Field("defaultSize", &EndlessObstaclePool::defaultSize);
    t.Field("maxSize", &EndlessObstaclePool::maxSize);
    t.Method("ActiveCount", &EndlessObstaclePool::ActiveCount);
    t.Method("InactiveCount", &EndlessObstaclePool::InactiveCount);
    t.Method("TotalCount", &EndlessObstaclePool::TotalCount);
}

void EndlessObstaclePool::Awake() { Initialize(true); }

EndlessObstacle* EndlessObstaclePool::OnCreatePoolItem() {
    EndlessObstacle* ob = ComponentPool::OnCreatePoolItem();
    // Holds a bare pointer to this pool, which must outlive any item that can still call it. The
    // returned bool matters: on false, EndlessObstacle::Death stops before awarding points.
    if (ob) ob->SetDeactivateAction([this](EndlessObstacle* item) { return Release(item); });
    return ob;
}

void EndlessObstaclePool::OnGetPoolItem(EndlessObstacle* ob) {
    ComponentPool::OnGetPoolItem(ob);
    // The offset covers z too: a pool at (0, 5, 0) and a random (0.5, -0.5, 0) give (1, 4, 0).
    if (ob)
        ob->transform()->SetPosition(transform()->position() +
                                     Random::insideUnitSphere() * kScatterRadius);
}

}  // namespace upshot
