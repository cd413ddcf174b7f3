/*
 * Wires each explosion the pool creates to release itself here, and puts each one it hands out at
 * the origin.
 */
#include "pieces/ExplosionPool.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(ExplosionPool) {
    t.Method("ActiveCount", &ExplosionPool::ActiveCount);
    t.Method("InactiveCount", &ExplosionPool::InactiveCount);
    t.Method("TotalCount", &ExplosionPool::TotalCount);
}

void ExplosionPool::Awake() {
    Instance = this;
    defaultSize = 10;  // a few explosions are out at once
    Initialize(true);
}

Explosion* ExplosionPool::OnCreatePoolItem() {
    Explosion* boom = ComponentPool::OnCreatePoolItem();
    // Set once at creation: the same action serves every later use of the item.
    if (boom) boom->SetDeactivateAction([this](Explosion* b) { Release(b); });
    return boom;
}

void ExplosionPool::OnGetPoolItem(Explosion* boom) {
    ComponentPool::OnGetPoolItem(boom);
    // A reused explosion would otherwise keep its last place; a caller wanting another sets it
    // after Get.
    if (boom) boom->transform()->SetPosition({0, 0, 0});
}

}  // namespace upshot
