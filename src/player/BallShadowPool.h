#pragma once
// A pool of afterimage sprites for the ball: eight templates copied under the pool object, handed
// out first in, first out, grown eight at a time and never destroyed. Later children draw over
// earlier ones.
#include <deque>

#include "core/MonoSingleton.h"
#include "platform/scene/GameObject.h"

namespace upshot {

class BallShadowPool : public MonoSingleton<BallShadowPool> {
    UPSHOT_COMPONENT(BallShadowPool, Component)
public:
    Ref<GameObject> preform1;  ///< afterimage templates, copied in this order (scene)
    Ref<GameObject> preform2;
    Ref<GameObject> preform3;
    Ref<GameObject> preform4;
    Ref<GameObject> preform5;
    Ref<GameObject> preform6;
    Ref<GameObject> preform7;
    Ref<GameObject> preform8;
    std::deque<Ref<GameObject>> pool;  ///< inactive afterimages ready to hand out

    /// The next afterimage, activated (eight more are made when none is left).
    GameObject* GetObject();
    /// Deactivates the afterimage and queues it at the back.
    void RetrunPool(GameObject* gameObject);

protected:
    void Start() override;
    void Update() override;

private:
    void EXPool();
    void AdjustingRenderLayers();
};

}  // namespace upshot
