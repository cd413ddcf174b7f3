/*
 * Gives the base collider a box in body coordinates, and asks for a fresh look at the build when
 * the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/BodyFrame.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(BoxCollider2D) { t.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize); }

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    SettingChanged();
}

ColliderShape BoxCollider2D::ShapeIn(const BodyFrame& frame) const {
    ColliderShape s;
    s.circle = false;
    s.center = frame.MapPoint(offset());
    // Mirroring drops out: width 2 at scale -3 gives a half extent of 3.
    s.halfSize = {std::fabs(frame.scale().x * size_.x) * 0.5f,
                  std::fabs(frame.scale().y * size_.y) * 0.5f};
    s.angle = frame.angle();
    return s;
}

}  // namespace upshot
