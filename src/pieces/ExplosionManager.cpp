#include "pieces/ExplosionManager.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/Reflect.h"

namespace upshot {
namespace {
constexpr Vector3 kOutOfSight{0, -1000, 0};  // world units: below every course and camera
}  // namespace

struct ExplosionManagerFields {
    static Ref<Explosion> ExplosionManager::*Prefab() { return &ExplosionManager::explosionPrefab; }
};

UPSHOT_REFLECT(ExplosionManager) {
    t.Field("explosionPrefab", ExplosionManagerFields::Prefab());
    t.Method("ExplodeAtOrigin", &ExplosionManager::ExplodeAtOrigin);
}

void ExplosionManager::Start() {
    if (!explosionPrefab) Log::Error("ExplosionManager has no explosion template");
    explosionPool = gameObject()->AddComponent<ExplosionPool>();
    explosionPool->SetPrefab(explosionPrefab.get());
    // The pool warms up with one explosion; it goes off far below the course, where no one sees
    // a burst of stars that nothing caused.
    if (Explosion* warmUp = explosionPool->Get()) warmUp->transform()->SetPosition(kOutOfSight);
}

void ExplosionManager::Update() {
    if (Application::debugKeys() && Input::GetKeyDown(KeyCode::Space))
        ExplodeAtOrigin();  // --debug
}

void ExplosionManager::ExplodeAtOrigin() {
    if (explosionPool) explosionPool->Get();
}

}  // namespace upshot
