#pragma once
// DoubleDamageProp: double damage for 10 s.
#include "endless_pieces/Prop.h"

namespace upshot {

class DoubleDamageProp : public Prop {
    UPSHOT_COMPONENT(DoubleDamageProp, Prop)
public:
    void Init() override;
    /// double damage for 10 s.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
