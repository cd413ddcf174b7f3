#pragma once
// QuickOverlap: Box2D's overlap test (b2TestOverlap, the one its sensor contacts use) for a
// circle against a circle or a convex polygon, answered by plain geometry when the two are
// clearly apart or clearly overlapping. Box2D runs its general distance algorithm for every
// such pair, which is most of what a crowd of falling circles costs (TriggerCrowd.h). Within a
// small margin of the touching distance the answer is left to b2TestOverlap itself, so it is
// always Box2D's answer.
#include <box2d/b2_math.h>

class b2Shape;

namespace upshot {

/// Whether `shape` at `xf` overlaps `other` at `otherXf`, exactly as b2TestOverlap(shape, 0,
/// other, child, xf, otherXf) says.
bool QuickOverlap(const b2Shape& shape, const b2Transform& xf, const b2Shape& other, int child,
                  const b2Transform& otherXf);

}  // namespace upshot
