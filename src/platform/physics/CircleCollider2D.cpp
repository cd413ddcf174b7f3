/*
 * Gives the base collider a circle in body coordinates, and asks for a fresh look at the build
 * when the radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BodyFrame.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(CircleCollider2D) {
    t.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    SettingChanged();
}

ColliderShape CircleCollider2D::ShapeIn(const BodyFrame& frame) const {
    ColliderShape s;
    s.circle = true;
    s.center = frame.MapPoint(offset());
    // Radius 0.5 under scales 2 and -3 becomes 1.5.
    s.radius =
        std::fabs(radius_) * std::max(std::fabs(frame.scale().x), std::fabs(frame.scale().y));
    return s;
}

}  // namespace upshot
