#pragma once
// CircleCollider2D: a circle around the object's offset point. Its radius grows with the larger
// of the object's world scales (x or y).
#include "platform/physics/Collider2D.h"

namespace upshot {

class CircleCollider2D : public Collider2D {
    UPSHOT_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius() const { return radius_; }  ///< units, before scaling
    void SetRadius(float radius);

protected:
    ColliderShape ShapeIn(const BodyFrame& frame) const override;
    Vector2 ShapeKey() const override { return {radius_, 0}; }

private:
    float radius_ = 0.5f;
};

}  // namespace upshot
