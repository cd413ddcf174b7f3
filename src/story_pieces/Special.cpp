/*
 * Looks up the scene objects that the specials built on it depend on, and switches their
 * colliders. Nothing is cached here: each call searches again, so a moving death line is read at
 * its current height.
 */
#include "story_pieces/Special.h"

#include <limits>

#include "core/Tags.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "player/CameraFollow.h"
#include "player/ControlSystem.h"
#include "player/DeathLine.h"

namespace upshot {

UPSHOT_REFLECT(Special) {}

CameraFollow* Special::FindCameraFollow() const {
    GameObject* zone = GameObject::FindWithTag(tags::kCameraZone);
    CameraFollow* follow = zone ? zone->GetComponent<CameraFollow>() : nullptr;
    if (!follow)
        Log::Errorf(
            "{} found no camera follow (tag \"CameraController\"): the camera will not follow its "
            "jumps",
            name());
    return follow;
}

// Tries the rig's death line first, then a tagged one.
float Special::DeathLineHeight() {
    // The death line rides on the control system's camera rig (its first child); a scene without
    // the control system may still carry a death line of its own.
    GameObject* line = nullptr;
    if (ControlSystem* control = FindObjectOfType<ControlSystem>();
        control && control->transform()->childCount() > 0)
        if (DeathLine* deadline = control->transform()
                                      ->GetChild(0)
                                      ->gameObject()
                                      ->GetComponentInChildren<DeathLine>())
            line = deadline->gameObject();
    if (!line) line = GameObject::FindWithTag(tags::kDeathLine);
    // The lowest float is below every position, so without a line no exit counts as lying under
    // it. The numeric min() would not do: for floats it is a tiny positive number.
    if (!line) return std::numeric_limits<float>::lowest();
    return line->transform()->position().y;
}

// A null or a special without a collider is passed over, so a delayed switch-on can come after its
// portal is gone.
void Special::SetColliderEnabled(Special* special, bool on) {
    if (!special) return;
    if (Collider2D* collider = special->GetComponent<Collider2D>()) collider->SetEnabled(on);
}

}  // namespace upshot
