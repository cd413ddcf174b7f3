#pragma once
// Portal: the ball entering one portal of a set (the portals of the same kind sharing a parent)
// comes out at each other member in turn. A two-way portal sends it out with its horizontal
// velocity reversed; a one-way portal admits only a ball moving the way it faces (horizontal scale
// 1 faces left, −1 faces right) and keeps its velocity. An exit below the death line kills the
// ball instead. The exit's collider rests for 0.5 s so the ball does not jump straight back, and
// the camera follow is told about the ball's new place.
#include <vector>

#include "story_pieces/Special.h"

namespace upshot {

class CameraFollow;

class Portal : public Special {
    UPSHOT_COMPONENT(Portal, Special)
public:
    bool oneWay = false;  ///< one-way kind (template); only same-kind portals form a set
    std::vector<Ref<Portal>>
        set;  ///< the portal set, this one included, gathered before the first frame
    Ref<CameraFollow> cameraFollow;  ///< the camera follow, found before the first frame

    /// Stores the toucher and runs Skill; the portal stays.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// The jump through every other member of the set, in set order.
    void Skill() override;

protected:
    /// Gathers the set and the camera follow (in place of Init).
    void Start() override;

private:
    /// Every active portal of this kind under this portal's parent, in scene-tree order.
    std::vector<Ref<Portal>> CollectSet();
    /// Switches `portal`'s collider on again after 0.5 s of game time.
    Routine EnableCollider(Ref<Portal> portal);
};

}  // namespace upshot
