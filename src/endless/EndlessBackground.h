#pragma once
// The endless scenery is three evenly spaced background pieces: whenever the ball reaches the
// trigger near the top of the stack, the lowest piece leapfrogs the highest and the trigger moves
// up by one piece.
#include <deque>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class Collider2D;

class EndlessBackground : public Component {
    UPSHOT_COMPONENT(EndlessBackground, Component)
public:
    Ref<Transform> initialBG1;      ///< the lowest piece at start
    Ref<Transform> initialBG2;      ///< the middle piece
    Ref<Transform> initialBG3;      ///< the highest piece
    std::deque<Transform*> pieces;  ///< lowest at the front
    Ref<Collider2D> trigger;        ///< the zone the ball runs into; its offset moves up
    float distance = 0;             ///< spacing of the pieces, units

protected:
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void RaiseTrigger(float dy);
};

}  // namespace upshot
