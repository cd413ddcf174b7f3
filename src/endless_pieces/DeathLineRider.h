#pragma once
// DeathLineRider: a three-hit obstacle the death line cannot leave behind: once the line has passed
// it, every camera glide carries it up by the glide's rise.
#include "endless_pieces/EndlessObstacle.h"

namespace upshot {

class DeathLineRider : public EndlessObstacle {
    UPSHOT_COMPONENT(DeathLineRider, EndlessObstacle)
public:
    void Init() override;
    /// Moves up by `y` units when it sits below `deadLineY`.
    void Move(float y, float deadLineY);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace upshot
