#include "player/AfterimagePool.h"

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(AfterimagePool) {
    t.Field("afterimage1", &AfterimagePool::afterimage1);
    t.Field("afterimage2", &AfterimagePool::afterimage2);
    t.Field("afterimage3", &AfterimagePool::afterimage3);
    t.Field("afterimage4", &AfterimagePool::afterimage4);
    t.Field("afterimage5", &AfterimagePool::afterimage5);
    t.Field("afterimage6", &AfterimagePool::afterimage6);
    t.Field("afterimage7", &AfterimagePool::afterimage7);
    t.Field("afterimage8", &AfterimagePool::afterimage8);
}

void AfterimagePool::Start() {
    pool.clear();
    Grow();
}

void AfterimagePool::Grow() {
    std::vector<GameObject*> made;
    for (const Ref<GameObject>* preform : {&afterimage1, &afterimage2, &afterimage3, &afterimage4, &afterimage5,
                                           &afterimage6, &afterimage7, &afterimage8}) {
        GameObject* copy = *preform ? Instantiate(preform->get(), transform()) : nullptr;
        if (copy) made.push_back(copy);
    }
    for (GameObject* shadow : made) ReturnToPool(shadow);
}

GameObject* AfterimagePool::GetObject() {
    if (pool.empty()) Grow();
    while (!pool.empty()) {
        GameObject* shadow = pool.front().get();
        pool.pop_front();
        if (!shadow) continue;  // destroyed by someone else
        shadow->SetActive(true);
        return shadow;
    }
    return nullptr;
}

void AfterimagePool::ReturnToPool(GameObject* gameObject) {
    if (!gameObject) return;
    gameObject->SetActive(false);
    pool.emplace_back(gameObject);
}

void AfterimagePool::Update() { OrderRenderLayers(); }

void AfterimagePool::OrderRenderLayers() {
    const auto& children = transform()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* sprite = children[i]->GetComponent<SpriteRenderer>()) sprite->sortingOrder = static_cast<int>(i);
}

}  // namespace upshot
