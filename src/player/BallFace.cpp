/*
 * Moves and scales the two eye pictures from state kept between frames. Each LateUpdate eases
 * look_ towards what Target() returns and runs the squint timer down, then Place writes both eyes
 * from those two values. A knock on an obstacle merely refills the timer, so the trigger leaves
 * the pictures alone. Start stores the rest positions, which Place adds to so that the movement
 * does not build up from frame to frame.
 */
#include "player/BallFace.h"

#include <algorithm>
#include <cmath>

#include "core/Tags.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"
#include "player/ControlRangeWnd.h"
#include "player/PlayerControlMgr.h"
#include "ui/UIMgr.h"

namespace upshot {

UPSHOT_REFLECT(BallFace) {
    t.Field("leftEye", &BallFace::leftEye);
    t.Field("rightEye", &BallFace::rightEye);
    t.Field("lookReach", &BallFace::lookReach);
    t.Field("lookSeconds", &BallFace::lookSeconds);
    t.Field("squintSeconds", &BallFace::squintSeconds);
    t.Field("squintHeight", &BallFace::squintHeight);
}

namespace {
constexpr float kFlyingSpeed = 0.5f;  // units/s: slower than this the ball looks straight ahead

Vector2 Direction(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1e-4f ? Vector2{v.x / length, v.y / length} : Vector2{0, 0};
}
}  // namespace

void BallFace::Start() {
    if (leftEye) leftRest_ = leftEye->localPosition();
    if (rightEye) rightRest_ = rightEye->localPosition();
    // The left eye's scale serves both eyes in Place.
    if (leftEye) openScale_ = leftEye->localScale();
}

Vector2 BallFace::Target() const {
    const PlayerControlMgr* control = PlayerControlMgr::IfPresent();
    // Without the window's script, an aim falls through to the velocity below.
    if (control && control->aiming)
        if (UIMgr* windows = UIMgr::IfPresent())
            if (const auto* range = windows->GetUIScript<ControlRangeWnd>())
                return Direction({range->offset.x, range->offset.y});  // the launch's way
    const auto* body = GetComponent<Rigidbody2D>();
    const Vector2 velocity = body ? body->velocity() : Vector2{0, 0};
    if (velocity.x * velocity.x + velocity.y * velocity.y < kFlyingSpeed * kFlyingSpeed)
        return {0, 0};
    return Direction(velocity);
}

void BallFace::LateUpdate() {
    const float seconds = Time::unscaledDeltaTime();
    // Exponential easing turns the eyes alike at different frame rates: after lookSeconds they
    // have covered about 63% of the way. A lookSeconds of 0 snaps them there and avoids the
    // division.
    const float follow = lookSeconds > 0 ? 1 - std::exp(-seconds / lookSeconds) : 1;
    const Vector2 target = Target();
    look_ = {look_.x + (target.x - look_.x) * follow, look_.y + (target.y - look_.y) * follow};
    squintLeft_ = std::max(0.0f, squintLeft_ - seconds);
    Place(leftEye.get(), leftRest_);
    Place(rightEye.get(), rightRest_);
}

void BallFace::Place(Transform* eye, Vector3 rest) const {
    if (!eye) return;
    eye->SetLocalPosition({rest.x + look_.x * lookReach, rest.y + look_.y * lookReach, rest.z});
    // Shut fast at the knock, open again over the rest of the squint.
    const float shut = squintSeconds > 0 ? squintLeft_ / squintSeconds : 0;
    // The factor 1.5 keeps the eyes fully shut for the first third of the squint, then opens them:
    // with squintHeight 0.3, shut = 1 gives 0.3 and shut = 1/3 gives 0.65.
    const float height = 1 - (1 - squintHeight) * std::min(1.0f, shut * 1.5f);
    eye->SetLocalScale(
        {openScale_.x * (1 + (1 - height) * 0.3f), openScale_.y * height, openScale_.z});
}

void BallFace::OnTriggerEnter2D(Collider2D* other) {
    if (other && other->CompareTag(tags::kObstacle)) squintLeft_ = squintSeconds;
}

}  // namespace upshot
