#pragma once
// ShieldProp: the shield for 20 s.
#include "endless_pieces/Prop.h"

namespace upshot {

class ShieldProp : public Prop {
    UPSHOT_COMPONENT(ShieldProp, Prop)
public:
    void Init() override;
    /// the shield for 20 s.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
