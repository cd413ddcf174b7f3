/*
 * Flattens the pictures when the trigger meets an obstacle and tweens them back. Start records the
 * scales that both the squash and the return are computed from, so it has to run before the first
 * contact; until then the shorter list leaves the loop nothing to do.
 */
#include "player/SquashOnContact.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/tween/Tweener.h"

namespace upshot {

UPSHOT_REFLECT(SquashOnContact) {
    t.Field("pictures", &SquashOnContact::pictures);
    t.Field("squash", &SquashOnContact::squash);
    t.Field("springSeconds", &SquashOnContact::springSeconds);
}

void SquashOnContact::Start() {
    rest_.clear();
    // An empty slot still gets an entry, which keeps both lists matched by index.
    for (const Ref<Transform>& picture : pictures)
        rest_.push_back(picture ? picture->localScale() : Vector3{1, 1, 1});
}

void SquashOnContact::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->CompareTag("OB")) return;
    const auto* body = GetComponent<Rigidbody2D>();
    // Without a body the ball counts as moving up, so it flattens vertically.
    const Vector2 way = body ? body->velocity() : Vector2{0, 1};
    // Flatter along the larger part of the way it was going, wider across it.
    const bool upOrDown = std::fabs(way.y) >= std::fabs(way.x);
    // A squash of 0.25 gives 0.75 along the way and 1.15 across it.
    const float along = 1 - squash, across = 1 + squash * 0.6f;
    for (size_t i = 0; i < pictures.size() && i < rest_.size(); ++i) {
        Transform* picture = pictures[i].get();
        if (!picture) continue;
        const Vector3 rest = rest_[i];
        // A spring still running from the last knock would fight the new scale.
        Tweener::Kill(picture);
        picture->SetLocalScale(upOrDown ? Vector3{rest.x * across, rest.y * along, rest.z}
                                        : Vector3{rest.x * along, rest.y * across, rest.z});
        Tweener::DOScale(picture, rest, springSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

}  // namespace upshot
