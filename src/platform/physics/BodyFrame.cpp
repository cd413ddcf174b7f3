#include "platform/physics/BodyFrame.h"

#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/scene/Transform.h"

namespace upshot {

BodyFrame BodyFrame::Of(const Transform& collider, const Transform& owner) {
    BodyFrame f;
    // Compose each local placement (scale, then rotate, then translate) from the collider up to
    // the owner, leaving out the owner's own: the body already stands where the owner stands.
    for (const Transform* t = &collider; t && t != &owner; t = t->parent()) {
        const Vector3 s = t->localScale();
        const float r = t->localRotation() * kDegToRad;
        const float cs = PortableMath::Cos(r), sn = PortableMath::Sin(r);
        const Vector3 p = t->localPosition();
        // L = R·S, applied on the left of the map built so far.
        const float la = cs * s.x, lb = -sn * s.y, lc = sn * s.x, ld = cs * s.y;
        const float a = la * f.a_ + lb * f.c_, b = la * f.b_ + lb * f.d_;
        const float c = lc * f.a_ + ld * f.c_, d = lc * f.b_ + ld * f.d_;
        const Vector2 tt{la * f.t_.x + lb * f.t_.y + p.x, lc * f.t_.x + ld * f.t_.y + p.y};
        f.a_ = a, f.b_ = b, f.c_ = c, f.d_ = d, f.t_ = tt;
        f.angle_ += r;
    }
    // The owner's world scale still stretches everything below it; the body itself has no scale.
    const Vector3 os = owner.lossyScale();
    f.a_ *= os.x, f.b_ *= os.x, f.t_.x *= os.x;
    f.c_ *= os.y, f.d_ *= os.y, f.t_.y *= os.y;
    const Vector3 cs = collider.lossyScale();
    f.scale_ = {cs.x, cs.y};
    return f;
}

Vector2 BodyFrame::MapPoint(Vector2 p) const {
    return {a_ * p.x + b_ * p.y + t_.x, c_ * p.x + d_ * p.y + t_.y};
}

}  // namespace upshot
