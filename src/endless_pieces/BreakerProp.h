#pragma once
// BreakerProp: the next obstacle the ball touches breaks at once.
#include "endless_pieces/Prop.h"

namespace upshot {

class BreakerProp : public Prop {
    UPSHOT_COMPONENT(BreakerProp, Prop)
public:
    void Init() override;
    /// the next obstacle the ball touches breaks at once.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
