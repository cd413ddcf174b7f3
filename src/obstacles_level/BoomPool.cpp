/*
 * Ties explosions to this pool: a new Boom gets an action that releases it here when its time is
 * up, and one being handed out starts at the origin until its taker moves it.
 */
#include "obstacles_level/BoomPool.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(BoomPool) {
    t.Method("ActiveCount", &BoomPool::ActiveCount);
    t.Method("InactiveCount", &BoomPool::InactiveCount);
    t.Method("TotalCount", &BoomPool::TotalCount);
}

void BoomPool::Awake() {
    Instance = this;
    Initialize(true);
}

Boom* BoomPool::OnCreatPoolItem() {
    Boom* boom = BaseBoomPool::OnCreatPoolItem();
    if (boom) boom->SetDeactivateAction([this](Boom* b) { Release(b); });
    return boom;
}

void BoomPool::OnGetPoolItem(Boom* boom) {
    BaseBoomPool::OnGetPoolItem(boom);
    if (boom) boom->transform()->SetPosition({0, 0, 0});
}

}  // namespace upshot
