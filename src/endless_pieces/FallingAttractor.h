#pragma once
// FallingAttractor: the attractor: it falls from above and pulls the ball toward itself while they
// touch.
#include "endless_pieces/Prop.h"

namespace upshot {

class FallingAttractor : public Prop {
    UPSHOT_COMPONENT(FallingAttractor, Prop)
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
