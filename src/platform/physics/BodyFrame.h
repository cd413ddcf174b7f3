#pragma once
// BodyFrame: where a collider's local space sits on the body it belongs to. A body follows one
// transform (its rigid body's, or the collider's own); a collider on that transform or on any
// child below it is placed by walking the local placements up to it. Skew from non-uniform scale
// under rotation is ignored, as the renderer ignores it.
#include "platform/base/Math.h"

namespace upshot {

class Transform;

class BodyFrame {
public:
    /// The frame of `collider`'s transform on the body that follows `owner` (the same transform
    /// or one of its ancestors).
    static BodyFrame Of(const Transform& collider, const Transform& owner);

    /// A point of the collider's local space, in body coordinates (units).
    Vector2 MapPoint(Vector2 local) const;
    /// The collider's x axis against the body's x axis, radians counter-clockwise.
    float angle() const { return angle_; }
    /// The collider's world scale, for its sizes (signed; shapes use the magnitudes).
    Vector2 scale() const { return scale_; }

private:
    // The affine map local → body: [a b; c d] · p + t.
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1;
    Vector2 t_{};
    float angle_ = 0;
    Vector2 scale_{1, 1};
};

}  // namespace upshot
