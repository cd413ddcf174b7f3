/*
 * Compares the obstacle's remaining contacts with the number last drawn, once a frame, and redraws
 * the pips only when it changed. The alpha is copied every frame instead, because it can change
 * without a contact.
 */
#include "story_pieces/StoryHitPips.h"

#include <algorithm>

#include "pieces/PipRow.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "story_pieces/StoryObstacle.h"

namespace upshot {

UPSHOT_REFLECT(StoryHitPips) {
    t.Field("fadeWithBody", &StoryHitPips::fadeWithBody);
    t.Method("HitsLeft", &StoryHitPips::HitsLeft);
}

int StoryHitPips::HitsLeft() const {
    const StoryObstacle* obstacle = GetComponentInParent<StoryObstacle>();
    // Required 3 and hit 1 leaves 2; the clamp keeps a count past the requirement at 0.
    return obstacle ? std::max(0, obstacle->requiredCount - obstacle->hitCount) : 0;
}

void StoryHitPips::LateUpdate() {
    if (fadeWithBody) FollowBodyAlpha();
    const int hitsLeft = HitsLeft();
    // shown_ starts at -1, which HitsLeft never returns, so the first frame always draws.
    if (hitsLeft == shown_) return;
    shown_ = hitsLeft;
    ShowPips(hitsLeft);
}

void StoryHitPips::ShowPips(int hitsLeft) { ShowFirstPips(*transform(), hitsLeft); }

void StoryHitPips::FollowBodyAlpha() {
    const StoryObstacle* obstacle = GetComponentInParent<StoryObstacle>();
    const SpriteRenderer* body = obstacle ? obstacle->GetComponent<SpriteRenderer>() : nullptr;
    if (!body) return;
    // Only alpha is written, so each pip keeps its own tint.
    for (Transform* pip : transform()->children())
        if (SpriteRenderer* sprite = pip->gameObject()->GetComponent<SpriteRenderer>())
            sprite->color.a = body->color.a;
}

}  // namespace upshot
