#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/BodyFrame.h"
#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(BoxCollider2D) { t.Field("size", &BoxCollider2D::size); }

ColliderShape BoxCollider2D::ShapeIn(const BodyFrame& frame) const {
    ColliderShape s;
    s.circle = false;
    s.center = frame.MapPoint(offset);
    s.halfSize = {std::fabs(frame.scale().x * size.x) * 0.5f, std::fabs(frame.scale().y * size.y) * 0.5f};
    s.angle = frame.angle();
    return s;
}

}  // namespace upshot
