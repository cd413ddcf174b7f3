/*
 * Keeps inactive shadow copies in a deque: GetObject takes from the front, RetrunPool adds at the
 * back, and EXPool makes a new batch from the templates when the deque is empty. Update renumbers
 * the sprites by their place under the pool object.
 */
#include "player/BallShadowPool.h"

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(BallShadowPool) {
    t.Field("preform1", &BallShadowPool::preform1);
    t.Field("preform2", &BallShadowPool::preform2);
    t.Field("preform3", &BallShadowPool::preform3);
    t.Field("preform4", &BallShadowPool::preform4);
    t.Field("preform5", &BallShadowPool::preform5);
    t.Field("preform6", &BallShadowPool::preform6);
    t.Field("preform7", &BallShadowPool::preform7);
    t.Field("preform8", &BallShadowPool::preform8);
}

void BallShadowPool::Start() {
    pool.clear();
    EXPool();
}

void BallShadowPool::EXPool() {
    std::vector<GameObject*> made;
    for (const Ref<GameObject>* preform : {&preform1, &preform2, &preform3, &preform4, &preform5, &preform6,
                                           &preform7, &preform8}) {
        // An unset template is skipped, so with three of them missing a batch holds five copies.
        GameObject* copy = *preform ? Instantiate(preform->get(), transform()) : nullptr;
        if (copy) made.push_back(copy);
    }
    for (GameObject* shadow : made) RetrunPool(shadow);
}

GameObject* BallShadowPool::GetObject() {
    // If no template is set, the refill adds nothing and the result is null.
    if (pool.empty()) EXPool();
    while (!pool.empty()) {
        GameObject* shadow = pool.front().get();
        // The entry is removed before it is checked, so references to destroyed objects leave the
        // deque too.
        pool.pop_front();
        if (!shadow) continue;  // destroyed by someone else
        shadow->SetActive(true);
        return shadow;
    }
    return nullptr;
}

// A shadow should come back once per outing: duplicates are not filtered, and a second entry would
// hand the same object out twice.
void BallShadowPool::RetrunPool(GameObject* gameObject) {
    if (!gameObject) return;
    gameObject->SetActive(false);
    pool.emplace_back(gameObject);
}

void BallShadowPool::Update() { AdjustingRenderLayers(); }

void BallShadowPool::AdjustingRenderLayers() {
    const auto& children = transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* sprite = children[i]->GetComponent<SpriteRenderer>()) sprite->sortingOrder = static_cast<int>(i);
}

}  // namespace upshot
