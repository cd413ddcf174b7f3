/*
 * Switches the pips on or off in child order and moves their parent by minus the mean place of
 * those shown.
 */
#include "pieces/PipRow.h"

#include "platform/scene/GameObject.h"

namespace upshot {

void ShowFirstPips(Transform& pips, int count) {
    Vector3 sum{};
    int index = 0;
    for (Transform* pip : pips.children()) {
        const bool shown = index++ < count;
        pip->gameObject()->SetActive(shown);
        if (shown) sum = sum + pip->localPosition();
    }
    // A count above the number of children averages over the children there are.
    const int shown = index < count ? index : count;
    if (shown <= 0) return;
    // Pips at x -1, 0 and 1 with two shown have a mean of -0.5, so the row moves to 0.5.
    pips.SetLocalPosition({-sum.x / static_cast<float>(shown), -sum.y / static_cast<float>(shown),
                           pips.localPosition().z});
}

}  // namespace upshot
