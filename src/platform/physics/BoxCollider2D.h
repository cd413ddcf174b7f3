#pragma once
// BoxCollider2D: a rectangle centred on the object's offset point, turned with the object and
// stretched by its world scale.
#include "platform/physics/Collider2D.h"

namespace upshot {

class BoxCollider2D : public Collider2D {
    UPSHOT_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size{1, 1};  ///< width and height, units, before scaling

protected:
    ColliderShape ShapeIn(const BodyFrame& frame) const override;
    Vector2 ShapeKey() const override { return size; }
};

}  // namespace upshot
