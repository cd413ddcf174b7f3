/*
 * Adds a BoomPool to its own object, whose Awake publishes it as the instance breaking obstacles
 * use, and takes one explosion at once; Space or OnBoom takes further ones.
 */
#include "obstacles_level/PSManager.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"

namespace upshot {

struct PSManagerFields {
    static Ref<Boom> PSManager::*Prefab() { return &PSManager::boomPrefabs; }
};

UPSHOT_REFLECT(PSManager) {
    t.Field("boomPrefabs", PSManagerFields::Prefab());
    t.Method("OnBoom", &PSManager::OnBoom);
}

void PSManager::Start() {
    if (!boomPrefabs) Log::Error("PSManager has no explosion template");
    boomPool = gameObject()->AddComponent<BoomPool>();
    // Set before the first Get, so the pool has its template when asked for an item.
    boomPool->SetPrefab(boomPrefabs.get());
    boomPool->Get();
}

void PSManager::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) OnBoom();
}

void PSManager::OnBoom() {
    // Does nothing until Start has created the pool.
    if (boomPool) boomPool->Get();
}

}  // namespace upshot
