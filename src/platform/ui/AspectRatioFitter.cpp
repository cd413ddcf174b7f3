/*
 * Recomputes the largest centred rect of the wanted shape on enable and again every LateUpdate,
 * writing to the rect only what differs.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

UPSHOT_REFLECT(AspectRatioFitter) { t.Field("aspectRatio", &AspectRatioFitter::aspectRatio); }

RectTransform* AspectRatioFitter::OwnRect() const {
    // Null when the object has a plain Transform; Fit then does nothing.
    return dynamic_cast<RectTransform*>(transform());
}

void AspectRatioFitter::OnEnable() { Fit(); }

// The parent's size can change with the screen's at any frame: fitting costs a few comparisons.
void AspectRatioFitter::LateUpdate() { Fit(); }

void AspectRatioFitter::Fit() {
    RectTransform* rect = OwnRect();
    if (!rect || aspectRatio <= 0) return;
    const Rect parent = rect->ParentRect();
    if (parent.width <= 0 || parent.height <= 0) return;
    // The tighter side decides. In a 1920 x 1080 parent, a ratio of 2 gives min(1920, 2160) = 1920
    // wide and 960 high; a ratio of 1 gives 1080 x 1080.
    const float width = std::min(parent.width, parent.height * aspectRatio);
    const Vector2 size{width, width / aspectRatio};
    const Vector2 centre{0.5f, 0.5f};
    if (rect->anchorMin() != centre) rect->SetAnchorMin(centre);
    if (rect->anchorMax() != centre) rect->SetAnchorMax(centre);
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    if (rect->anchoredPosition() != Vector2{0, 0}) rect->SetAnchoredPosition({0, 0});
}

}  // namespace upshot
