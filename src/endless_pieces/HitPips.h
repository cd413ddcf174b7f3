#pragma once
// HitPips: shows how many hits an obstacle still needs. Its children are the pips: the first
// (RequiredCount - HitCount) of them are shown. An optional bar is scaled across instead (the
// boss).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace upshot {

class EndlessObstacle;

class HitPips : public Component {
    UPSHOT_COMPONENT(HitPips, Component)
public:
    Ref<Transform> bar;  ///< scaled in x from 1 (untouched) to 0 (broken); none for pips only

    /// Hits the obstacle above still needs (0 when broken or when there is none).
    int HitsLeft() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    /// The obstacle above, found once per activation rather than by a search every frame.
    const EndlessObstacle* Obstacle() const;
    void ShowPips(int hitsLeft);
    int shown_ = -1;
    mutable Ref<EndlessObstacle> obstacle_;
    mutable bool looked_ = false;
};

}  // namespace upshot
