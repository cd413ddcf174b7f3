/*
 * Lends out copies of eight template objects through a queue that Start creates. Get adds another
 * set when the queue is empty, and Release puts an object back. Before Start has run, Get returns
 * nullptr and Release returns false. Every Update renumbers the sprites by their place among the
 * children.
 */
#include "player/AfterimagePool.h"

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
    queue_ = std::make_unique<SceneObjectQueue>([this]() -> GameObject* {
        const Ref<GameObject>* templates[] = {&afterimage1, &afterimage2, &afterimage3,
                                              &afterimage4, &afterimage5, &afterimage6,
                                              &afterimage7, &afterimage8};
        const Ref<GameObject>& original = *templates[nextTemplate_];
        // Advances before the template is checked, so an unset one is passed over rather than met
        // again; after index 7 it wraps to 0.
        nextTemplate_ = (nextTemplate_ + 1) % 8;
        return original ? Instantiate(original.get(), transform()) : nullptr;
    });
    Grow();
}

// One copy of each template, in order (a missing template is skipped).
void AfterimagePool::Grow() {
    nextTemplate_ = 0;
    queue_->Fill(8);
}

GameObject* AfterimagePool::Get() {
    if (!queue_) return nullptr;
    if (queue_->Count() == 0) Grow();
    return queue_->Get();
}

bool AfterimagePool::Release(GameObject* gameObject) {
    return queue_ && queue_->Release(gameObject);
}

void AfterimagePool::Update() { OrderRenderLayers(); }

void AfterimagePool::OrderRenderLayers() {
    const auto& children = transform()->children();
    // A child without a sprite still uses up its number: if the second of three has none, the
    // others get 0 and 2.
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* sprite = children[i]->GetComponent<SpriteRenderer>())
            sprite->sortingOrder = static_cast<int>(i);
}

}  // namespace upshot
