/*
 * Polls the obstacle above after each frame's updates and redraws only when the number of hits
 * left has changed. The obstacle looked up on first need is kept until the next activation.
 */
#include "endless_pieces/HitPips.h"

#include <algorithm>

#include "endless_pieces/EndlessObstacle.h"
#include "pieces/PipRow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(HitPips) {
    t.Field("bar", &HitPips::bar);
    t.Method("HitsLeft", &HitPips::HitsLeft);
}

// A pooled piece comes out again: it may hang under another obstacle now.
void HitPips::OnEnable() { looked_ = false; }

// looked_ also records a search that found nothing, so pips without an obstacle don't search again
// each frame.
const EndlessObstacle* HitPips::Obstacle() const {
    if (!looked_) {
        obstacle_ = GetComponentInParent<EndlessObstacle>();
        looked_ = true;
    }
    return obstacle_.get();
}

int HitPips::HitsLeft() const {
    const EndlessObstacle* ob = Obstacle();
    // Clamped because the count may pass the requirement: 4 hits on a 3-hit obstacle give 0, not
    // -1.
    return ob ? std::max(0, ob->RequiredCount() - ob->HitCount()) : 0;
}

void HitPips::LateUpdate() {
    const int hitsLeft = HitsLeft();
    // shown_ starts at -1, which no count equals, so the first pass draws.
    if (hitsLeft == shown_) return;
    shown_ = hitsLeft;
    ShowPips(hitsLeft);
    const EndlessObstacle* ob = Obstacle();
    // A zero requirement would divide by zero; 2 hits left of 3 scale x to about 0.67.
    if (bar && ob && ob->RequiredCount() > 0) {
        const Vector3 s = bar->localScale();
        bar->SetLocalScale(
            {static_cast<float>(hitsLeft) / static_cast<float>(ob->RequiredCount()), s.y, s.z});
    }
}

void HitPips::ShowPips(int hitsLeft) { ShowFirstPips(*transform(), hitsLeft); }

}  // namespace upshot
