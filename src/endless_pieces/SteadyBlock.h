#pragma once
// SteadyBlock: a still three-hit obstacle; it leaves silently at the death line.
#include "endless_pieces/EndlessObstacle.h"

namespace upshot {

class SteadyBlock : public EndlessObstacle {
    UPSHOT_COMPONENT(SteadyBlock, EndlessObstacle)
public:
    void Init() override;

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace upshot
