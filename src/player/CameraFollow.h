#pragma once
// The camera rig's trigger zone (tag "CameraController"). The camera does not track the ball: each
// time the ball enters this zone the rig glides up for one second of game time, towards where the
// ball will be a second later. The zone also fits the camera to the screen and watches for the end
// of a story level.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace upshot {

class CameraFollow : public Component {
    UPSHOT_COMPONENT(CameraFollow, Component)
public:
    Ref<Transform> parentTransform;  ///< the camera rig, moved by the glides (scene)
    Ref<Transform> cameraTransform;  ///< the camera, a child of the rig (scene)
    Vector3 ballPosition;            ///< ball position at the last contact, units
    Ref<Transform> playerTransform;  ///< the ball, found by its tag before the first frame
    bool trigger = false;            ///< a glide is in progress
    float Difference = 0;            ///< ball y − rig y at the last contact, units
    float requiredTime = 1;          ///< s of game time a glide takes
    float velocityY = 0;             ///< the ball's vertical velocity at the last contact, units/s
    float levelHighest = 0;          ///< story levels: rig height limit, before the camera offset
    float ballHighest = 0;           ///< ball height that ends a story level, units
    bool isEd = true;                ///< the level end has not been handled yet
    bool dialogueEnd = false;        ///< the last level's dialogue has finished
    Vector3 cameraOffset;            ///< offset given to camera and zone when fitting the screen
    Ref<Transform> deathLineTrans;   ///< the death line (scene)
    float lastY = 0;                 ///< rig y at the last contact, units
    float currentY = 0;              ///< rig y when the last glide ended, units

    /// Starts a glide if `other` is the ball's; the portals call it after moving the ball.
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Raises ReturnMoveY with the last glide's rise and the death line's height.
    void MoveY();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void FitCameraToScreen();
    void SetLevelHeights();
    bool HandleLevelEnd();
    void Glide();
    float RigY() const;
};

}  // namespace upshot
