#pragma once
// A pool of afterimage sprites for the ball: eight templates copied under the pool object, handed
// out first in, first out, grown eight at a time and never destroyed. Later children draw over
// earlier ones.
#include <memory>

#include "core/SceneObjectQueue.h"

#include "core/MonoSingleton.h"
#include "platform/scene/GameObject.h"

namespace upshot {

class AfterimagePool : public MonoSingleton<AfterimagePool> {
    UPSHOT_COMPONENT(AfterimagePool, Component)
public:
    Ref<GameObject> afterimage1;  ///< afterimage templates, copied in this order (scene)
    Ref<GameObject> afterimage2;
    Ref<GameObject> afterimage3;
    Ref<GameObject> afterimage4;
    Ref<GameObject> afterimage5;
    Ref<GameObject> afterimage6;
    Ref<GameObject> afterimage7;
    Ref<GameObject> afterimage8;

    /// The next afterimage, activated (eight more are made when none is left).
    GameObject* Get();
    /// Deactivates the afterimage and queues it at the back; false when it already waits.
    bool Release(GameObject* gameObject);
    /// Afterimages waiting in the queue now.
    int InactiveCount() const { return queue_ ? queue_->Count() : 0; }

protected:
    void Start() override;
    void Update() override;

private:
    void Grow();
    void OrderRenderLayers();
    std::unique_ptr<SceneObjectQueue>
        queue_;             ///< inactive afterimages ready to hand out; made on Start
    int nextTemplate_ = 0;  ///< the template the next copy is made from
};

}  // namespace upshot
