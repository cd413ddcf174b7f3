#pragma once
// The ball gives a little with every knock: on touching an obstacle its pictures squash flat
// across the way it was going and spring back, in real time. Only the pictures change; the
// collider and the flight are the rules' alone.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Rigidbody2D;

class SquashOnContact : public Component {
    UPSHOT_COMPONENT(SquashOnContact, Component)
public:
    std::vector<Ref<Transform>> pictures;  ///< squashed together (the ball's halo, core and shine)
    float squash = 0.25f;                  ///< how much flatter along the way it was going, 0..1
    float springSeconds = 0.18f;           ///< real s back to round

protected:
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    std::vector<Vector3> rest_;  ///< each picture's own scale
};

}  // namespace upshot
