#pragma once
// Prop: a power-up the ball collects by touching it. The pickup shows the prop's description in
// the shared "#PropText" label, gives the ball the prop's Skill and returns the prop to its pool,
// without points.
#include <string>

#include "endless_pieces/EndlessObstacle.h"
#include "platform/tween/Tween.h"

namespace upshot {

class Prop : public EndlessObstacle {
    UPSHOT_COMPONENT(Prop, EndlessObstacle)
public:
    static inline Tween tweener;  ///< the fade running on the prop text, one for all props
    Ref<GameObject> playerBall;   ///< the ball, recorded at the last ball contact
    std::string propName;         ///< display name (template data)
    std::string propDesc;         ///< description shown on pickup (template data)

    /// Props keep their hit count, animator and points.
    void Init() override;
    /// Back to the pool, no points, no popup.
    void Death() override;
    /// The kind's effect on the ball, given the ball's collider.
    virtual void Skill(Collider2D* collider);

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Fades `text` in over 1 s in "#PropText", then out over 1.5 s.
    void Show(const std::string& text);
};

}  // namespace upshot
