#pragma once
// DriftingBlock: a one-hit obstacle pushed sideways and down when it comes out; it bounces off the
// side bounds and leaves silently at the death line.
#include "endless_pieces/EndlessObstacle.h"

namespace upshot {

class DriftingBlock : public EndlessObstacle {
    UPSHOT_COMPONENT(DriftingBlock, EndlessObstacle)
public:
    Ref<class Rigidbody2D> rb;  ///< its body, found on creation

    void Init() override;

protected:
    void Awake() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace upshot
