#pragma once
// BoxCollider2D: a rectangle centred on the object's offset point, turned with the object and
// stretched by its world scale.
#include "platform/physics/Collider2D.h"

namespace upshot {

class BoxCollider2D : public Collider2D {
    UPSHOT_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size() const { return size_; }  ///< width and height, units, before scaling
    void SetSize(Vector2 size);

protected:
    ColliderShape ShapeIn(const BodyFrame& frame) const override;
    Vector2 ShapeKey() const override { return size_; }

private:
    Vector2 size_{1, 1};
};

}  // namespace upshot
