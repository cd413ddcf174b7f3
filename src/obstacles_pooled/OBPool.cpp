/*
 * Ties items to this pool at both ends of their use. Creation gives an item the action that
 * releases it here, and each time one is taken out it is moved to a random point around the pool.
 */
#include "obstacles_pooled/OBPool.h"

#include "platform/base/Random.h"
#include "platform/scene/Reflect.h"

namespace upshot {

namespace {
constexpr float kScatterRadius = 2;  // units around the pool where an item comes out
}

UPSHOT_REFLECT(OBPool) {
    t.Field("prefab", &OBPool::prefab);
    t.Field("defaultSize", &OBPool::defaultSize);
    t.Field("maxSize", &OBPool::maxSize);
    t.Method("ActiveCount", &OBPool::ActiveCount);
    t.Method("InactiveCount", &OBPool::InactiveCount);
    t.Method("TotalCount", &OBPool::TotalCount);
}

void OBPool::Awake() { Initialize(true); }

OB* OBPool::OnCreatPoolItem() {
    OB* ob = BasePool::OnCreatPoolItem();
    // The action holds a bare pointer to this pool, so it may run only while the pool exists.
    if (ob) ob->SetDeactivateAction([this](OB* item) { return Release(item); });
    return ob;
}

void OBPool::OnGetPoolItem(OB* ob) {
    BasePool::OnGetPoolItem(ob);
    if (ob) ob->transform()->SetPosition(transform()->position() + Random::insideUnitSphere() * kScatterRadius);
}

}  // namespace upshot
