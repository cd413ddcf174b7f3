#pragma once
// The level's control system; its first child is the camera rig (camera, trigger zone, death
// line). After a death it puts the ball and the rig back at the bottom of the course.
#include "core/MonoSingleton.h"
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

namespace upshot {

class ControlSystem : public MonoSingleton<ControlSystem> {
    UPSHOT_COMPONENT(ControlSystem, Component)
public:
    Vector3 playerDefaultPosition{0, -5, 0};        ///< where the ball goes after a death, units
    Vector3 controlSystemDefaultPosition{0, 0, 0};  ///< where the rig goes after a death, units
    Ref<GameObject> player;  ///< the ball (tag "Player"), linked when the scene starts

    /// A death: full energy, then a reload in hard mode or the ball and rig back at the bottom.
    void ResetAfterDeath();
    Vector3 GetPlayerDefaultPosition() const { return playerDefaultPosition; }
    Vector3 GetControlSystemDefaultPosition() const { return controlSystemDefaultPosition; }

protected:
    void Start() override;

private:
    void ResetToBottom(GameObject* ball);
};

}  // namespace upshot
