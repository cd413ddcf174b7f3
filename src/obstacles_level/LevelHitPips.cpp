/*
 * Shows an obstacle's remaining contacts through child objects, one per contact. Each LateUpdate
 * reads the counts from the BaseObstacle in the parent chain and switches the children only when
 * the number has changed.
 */
#include "obstacles_level/LevelHitPips.h"

#include <algorithm>

#include "obstacles_level/BaseObstacle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(LevelHitPips) {
    t.Field("fadeWithBody", &LevelHitPips::fadeWithBody);
    t.Method("HitsLeft", &LevelHitPips::HitsLeft);
}

int LevelHitPips::HitsLeft() const {
    const BaseObstacle* obstacle = GetComponentInParent<BaseObstacle>();
    // 8 required and 3 counted leave 5. The clamp covers contacts counted beyond the required
    // number; 0 also stands for having no obstacle.
    return obstacle ? std::max(0, obstacle->requiredCount - obstacle->hitCount) : 0;
}

void LevelHitPips::LateUpdate() {
    // Done before the early return, because the alpha can change while the count stays the same.
    if (fadeWithBody) FollowBodyAlpha();
    const int hitsLeft = HitsLeft();
    if (hitsLeft == shown_) return;
    shown_ = hitsLeft;
    ShowPips(hitsLeft);
}

void LevelHitPips::ShowPips(int hitsLeft) {
    int index = 0;
    // The first children stay on: with 2 hits left, children 0 and 1 are active and the rest are
    // off.
    for (Transform* pip : transform()->children()) pip->gameObject()->SetActive(index++ < hitsLeft);
}

void LevelHitPips::FollowBodyAlpha() {
    const BaseObstacle* obstacle = GetComponentInParent<BaseObstacle>();
    const SpriteRenderer* body = obstacle ? obstacle->GetComponent<SpriteRenderer>() : nullptr;
    if (!body) return;
    for (Transform* pip : transform()->children())
        if (SpriteRenderer* sprite = pip->gameObject()->GetComponent<SpriteRenderer>()) sprite->color.a = body->color.a;
}

}  // namespace upshot
