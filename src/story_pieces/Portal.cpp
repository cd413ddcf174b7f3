#include "story_pieces/Portal.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "player/CameraFollow.h"
#include "player/ControlSystem.h"
#include "player/PlayerBall.h"

namespace upshot {

namespace {
constexpr float kExitRestSeconds = 0.5f;  // s of game time an exit ignores the ball
}

UPSHOT_REFLECT(Portal) {
    t.Field("oneWay", &Portal::oneWay);
    t.Field("set", &Portal::set);
    t.Field("cameraFollow", &Portal::cameraFollow);
}

void Portal::Start() {
    set = CollectSet();
    cameraFollow = FindCameraFollow();
}

std::vector<Ref<Portal>> Portal::CollectSet() {
    std::vector<Ref<Portal>> members;
    Transform* parent = transform()->parent();
    if (!parent) {
        Log::Warningf("{} has no parent, so no other portal shares its set", name());
        members.emplace_back(this);
        return members;
    }
    for (Portal* member : parent->gameObject()->GetComponentsInChildren<Portal>())
        if (member->oneWay == oneWay) members.emplace_back(member);
    return members;
}

void Portal::OnTriggerEnter2D(Collider2D* other) {
    Touch(other);  // the portal stays
}

void Portal::Skill() {
    // Only the ball travels; anything else passing through leaves the portals alone.
    PlayerBall* ball = TouchingBall();
    if (!ball) return;
    const float facing = transform()->localScale().x;
    for (const Ref<Portal>& member : std::vector<Ref<Portal>>(set)) {
        Portal* exit = member.get();
        if (!exit || exit == this) continue;
        if (DeathLineHeight() > exit->transform()->position().y) {
            ControlSystem::Instance()->ResetAfterDeath();
            if (oneWay)
                continue;  // a one-way exit below the line neither rests nor moves the camera
        } else {
            SetColliderEnabled(exit, false);
            // A one-way exit rests and the camera is told even when the ball heads the wrong way.
            if (oneWay)
                ball->OnPortal(exit->transform(), facing);
            else
                ball->TeleportMirrored(exit->transform());
        }
        if (cameraFollow) cameraFollow->OnTriggerEnter2D(TouchingCollider());
        StartRoutine(EnableCollider(exit));
    }
}

Routine Portal::EnableCollider(Ref<Portal> portal) {
    co_await WaitForSeconds{kExitRestSeconds};
    SetColliderEnabled(portal.get(), true);
}

}  // namespace upshot
