#pragma once
// CSM: a one-way portal. It admits only a ball moving the way the portal faces (horizontal scale
// 1 faces left, −1 faces right) and puts it out at each other member of its set (the CSM portals
// sharing a parent) with its velocity unchanged; an exit below the death line kills the ball
// instead. The exit's collider rests for 0.5 s and the camera follow is told about the ball.
#include <vector>

#include "story_pieces/Special.h"

namespace upshot {

class CSM : public Special {
    UPSHOT_COMPONENT(CSM, Special)
public:
    std::vector<Ref<CSM>> csms;          ///< the portal set, this one included, gathered before the first frame
    Ref<CameraFollow> cameraFollow;  ///< the camera follow, found before the first frame

    /// Stores the toucher and runs Skill; the portal stays.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// The jump through every other member of the set, in set order, if the ball heads the way
    /// this portal faces.
    void Skill() override;

protected:
    /// Gathers the set and the camera follow (in place of Init).
    void Start() override;

private:
    /// Switches `portal`'s collider on again after 0.5 s of game time.
    Routine EnableCollider(Ref<CSM> portal);
};

}  // namespace upshot
