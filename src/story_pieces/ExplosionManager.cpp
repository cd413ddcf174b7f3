/*
 * Builds an explosion pool on its own object at start and takes one explosion from it at once,
 * then another for each ExplodeAtOrigin call.
 */
#include "story_pieces/ExplosionManager.h"

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Application.h"
#include "platform/scene/Reflect.h"

namespace upshot {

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
    // The template has to be set before the first Get, which may need to copy it.
    explosionPool->SetPrefab(explosionPrefab.get());
    explosionPool->Get();
}

void ExplosionManager::Update() {
    if (Application::debugKeys() && Input::GetKeyDown(KeyCode::Space)) ExplodeAtOrigin();  // --debug
}

void ExplosionManager::ExplodeAtOrigin() {
    // The pool exists only once Start has run; an earlier call does nothing.
    if (explosionPool) explosionPool->Get();
}

}  // namespace upshot
