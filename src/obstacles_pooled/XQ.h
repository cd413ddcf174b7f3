#pragma once
// XQ: the boss. Fifteen hits, held 200 pixels above the top of the view; its death ends the
// attractor rain and, when the target score is reached, drops three reward props.
#include "obstacles_pooled/OB.h"

namespace upshot {

class XQ : public OB {
    UPSHOT_COMPONENT(XQ, OB)
public:
    void Init() override;
    void Death() override;

protected:
    void Update() override;

private:
    void UpdateTargetScore();
    void GiveReward();
};

}  // namespace upshot
