#pragma once
// XH: the shield for 20 s.
#include "obstacles_pooled/Prop.h"

namespace upshot {

class XH : public Prop {
    UPSHOT_COMPONENT(XH, Prop)
public:
    void Init() override;
    /// the shield for 20 s.
    void Skill(Collider2D* collider) override;
};

}  // namespace upshot
