/*
 * Sends the ball from this portal to the others of its set. Start gathers the set and the camera
 * follow, and a touch then runs Skill over each other member. Every exit handled also starts a
 * routine that turns its collider on again.
 */
#include "story_pieces/CD.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/ControlSystem.h"
#include "player/PlayerBall.h"
#include "player/CameraFollow.h"

namespace upshot {

namespace {
constexpr float kExitRestSeconds = 0.5f;  // s of game time an exit ignores the ball
}

UPSHOT_REFLECT(CD) {
    t.Field("cds", &CD::cds);
    t.Field("cameraFollow", &CD::cameraFollow);
}

void CD::Start() {
    cds = CollectSet(this);
    cameraFollow = FindCameraFollow();
}

void CD::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    playerBall = other->gameObject();
    Skill();
}

void CD::Skill() {
    // Only the ball travels; anything else passing through leaves the portals alone.
    PlayerBall* ball = TouchingBall();
    if (!ball) return;
    // The loop walks a copy, so a change to cds during a jump cannot upset it.
    for (const Ref<CD>& member : std::vector<Ref<CD>>(cds)) {
        CD* other = member.get();
        if (!other || other == this) continue;
        // With the line at 3, an exit at 2 kills, while one at exactly 3 still lets the ball out.
        if (DeathLineHeight() > other->transform()->position().y) {
            ControlSystem::Instance()->ResetAfterDeath();
        } else {
            // Switched off before the move, or the exit would catch the arriving ball and send it
            // on again.
            SetColliderEnabled(other, false);
            ball->MoveTrans(other->transform());
        }
        if (cameraFollow) cameraFollow->OnTriggerEnter2D(TouchingCollider());
        StartRoutine(EnableCollider(other));
    }
}

Routine CD::EnableCollider(Ref<CD> portal) {
    co_await WaitForSeconds{kExitRestSeconds};
    SetColliderEnabled(portal.get(), true);
}

}  // namespace upshot
