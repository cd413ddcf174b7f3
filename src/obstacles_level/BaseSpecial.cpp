#include "obstacles_level/BaseSpecial.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/ControlSystem.h"
#include "player/Deadline.h"
#include "player/PlayerBall.h"
#include "player/ToBallPosition.h"

namespace upshot {

UPSHOT_REFLECT(BaseSpecial) {
    t.Field("playerBall", &BaseSpecial::playerBall);
    t.Method("Init", &BaseSpecial::Init);
    t.Method("Skill", &BaseSpecial::Skill);
}

void BaseSpecial::Start() { Init(); }

void BaseSpecial::Init() {}

void BaseSpecial::Skill() {}

void BaseSpecial::OnTriggerEnter2D(Collider2D* other) {
    // A second contact in the same frame finds the special already used up.
    if (!other || gameObject()->isDestroyed()) return;
    playerBall = other->gameObject();
    Skill();
    Destroy(gameObject());
}

// Only the ball's own collider counts: the companion flying beside it carries no PlayerBall.
PlayerBall* BaseSpecial::TouchingBall() const {
    GameObject* toucher = playerBall.get();
    return toucher ? toucher->GetComponent<PlayerBall>() : nullptr;
}

Collider2D* BaseSpecial::TouchingCollider() const {
    GameObject* toucher = playerBall.get();
    return toucher ? toucher->GetComponent<Collider2D>() : nullptr;
}

ToBallPosition* BaseSpecial::FindCameraFollow() const {
    GameObject* zone = GameObject::FindWithTag("CameraController");
    ToBallPosition* follow = zone ? zone->GetComponent<ToBallPosition>() : nullptr;
    if (!follow) Log::Errorf("{} found no camera follow (tag \"CameraController\"): the camera will not follow its jumps", name());
    return follow;
}

float BaseSpecial::DeathLineHeight() {
    // The death line rides on the control system's camera rig (its first child); a scene without
    // the control system may still carry a death line of its own.
    GameObject* line = nullptr;
    if (ControlSystem* control = FindObjectOfType<ControlSystem>(); control && control->transform()->childCount() > 0)
        if (Deadline* deadline = control->transform()->GetChild(0)->gameObject()->GetComponentInChildren<Deadline>())
            line = deadline->gameObject();
    if (!line) line = GameObject::FindWithTag("DeadLine");
    if (!line) return std::numeric_limits<float>::lowest();
    return line->transform()->position().y;
}

void BaseSpecial::SetColliderEnabled(BaseSpecial* special, bool on) {
    if (!special) return;
    if (Collider2D* collider = special->GetComponent<Collider2D>()) collider->SetEnabled(on);
}

}  // namespace upshot
