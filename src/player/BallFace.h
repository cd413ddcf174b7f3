#pragma once
// The ball's face, the hero of the story's pictures: its eyes look where the player aims while
// aiming, else where the ball flies, and squint for a moment at every knock on an obstacle. It
// runs in real time, so the eyes follow the aim through its slow motion. Only the eyes' pictures
// move; the ball and its collider are the rules' alone.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {

class BallFace : public Component {
    UPSHOT_COMPONENT(BallFace, Component)
public:
    Ref<Transform> leftEye;
    Ref<Transform> rightEye;
    float lookReach = 0.07f;      ///< units the eyes move toward where they look
    float lookSeconds = 0.08f;    ///< real s the eyes take to turn most of the way
    float squintSeconds = 0.22f;  ///< real s of a squint
    float squintHeight = 0.3f;    ///< the eyes' height at the squint, share of their open height

    /// Where the eyes look now, up to length 1 (y up).
    Vector2 look() const { return look_; }
    bool squinting() const { return squintLeft_ > 0; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    /// Where the eyes should look: the aim while aiming, else the way the ball flies.
    Vector2 Target() const;
    void Place(Transform* eye, Vector3 rest) const;

    Vector3 leftRest_{}, rightRest_{}, openScale_{1, 1, 1};
    Vector2 look_{0, 0};
    float squintLeft_ = 0;
};

}  // namespace upshot
