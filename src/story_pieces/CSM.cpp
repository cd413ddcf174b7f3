#include "story_pieces/CSM.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/ControlSystem.h"
#include "player/PlayerBall.h"
#include "player/CameraFollow.h"

namespace upshot {

namespace {
constexpr float kExitRestSeconds = 0.5f;  // s of game time an exit ignores the ball
}

UPSHOT_REFLECT(CSM) {
    t.Field("csms", &CSM::csms);
    t.Field("cameraFollow", &CSM::cameraFollow);
}

void CSM::Start() {
    csms = CollectSet(this);
    cameraFollow = FindCameraFollow();
}

void CSM::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    playerBall = other->gameObject();
    Skill();
}

void CSM::Skill() {
    // Only the ball travels; anything else passing through leaves the portals alone.
    PlayerBall* ball = TouchingBall();
    if (!ball) return;
    const float facing = transform()->localScale().x;
    for (const Ref<CSM>& member : std::vector<Ref<CSM>>(csms)) {
        CSM* other = member.get();
        if (!other || other == this) continue;
        if (DeathLineHeight() > other->transform()->position().y) {
            ControlSystem::Instance()->ResetAfterDeath();
            continue;
        }
        // The exit rests and the camera is told even when the ball heads the wrong way and stays.
        SetColliderEnabled(other, false);
        ball->OnPortal(other->transform(), facing);
        if (cameraFollow) cameraFollow->OnTriggerEnter2D(TouchingCollider());
        StartRoutine(EnableCollider(other));
    }
}

Routine CSM::EnableCollider(Ref<CSM> portal) {
    co_await WaitForSeconds{kExitRestSeconds};
    SetColliderEnabled(portal.get(), true);
}

}  // namespace upshot
