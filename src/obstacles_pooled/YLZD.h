#pragma once
// YLZD: the attractor: it falls from above and pulls the ball toward itself while they touch.
#include "obstacles_pooled/Prop.h"

namespace upshot {

class YLZD : public Prop {
    UPSHOT_COMPONENT(YLZD, Prop)
public:
    void Init() override;
    /// the attractor: it falls from above and pulls the ball toward itself while they touch.
    void Skill(Collider2D* collider) override;

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace upshot
