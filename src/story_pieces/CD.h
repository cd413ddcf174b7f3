#pragma once
// CD: a portal that sends the ball back sideways. The ball entering one portal of a set (the CD
// portals sharing a parent) comes out at each other member in turn with its horizontal velocity
// reversed; an exit below the death line kills the ball instead. The exit's collider rests for
// 0.5 s so the ball does not jump straight back, and the camera follows the ball to its new place.
#include <vector>

#include "story_pieces/Special.h"

namespace upshot {

class CD : public Special {
    UPSHOT_COMPONENT(CD, Special)
public:
    std::vector<Ref<CD>> cds;         ///< the portal set, this one included, gathered before the first frame
    Ref<CameraFollow> cameraFollow;  ///< the camera follow, found before the first frame

    /// Stores the toucher and runs Skill; the portal stays.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// The jump through every other member of the set, in set order.
    void Skill() override;

protected:
    /// Gathers the set and the camera follow (in place of Init).
    void Start() override;

private:
    /// Switches `portal`'s collider on again after 0.5 s of game time.
    Routine EnableCollider(Ref<CD> portal);
};

}  // namespace upshot
