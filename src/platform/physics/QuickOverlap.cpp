/*
 * The pair is reduced to one distance and one reach: centre to centre against the sum of the
 * radii, or centre to polygon against the circle's radius plus the polygon's skin. Judge turns
 * these into a verdict, and only a clear one is returned directly. TooClose, which is also the
 * starting verdict for shape pairs not handled here, goes on to b2TestOverlap.
 */
#include "platform/physics/QuickOverlap.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

namespace upshot {
namespace {

enum class Verdict { Apart, Overlapping, TooClose };

/// Rounding in either computation stays far below this: a thousandth of a unit, and a hundred
/// thousandth of the coordinates' size (far from the origin floats are coarser).
float Margin(b2Vec2 a, b2Vec2 b) {
    const float size = std::max(std::max(std::fabs(a.x), std::fabs(a.y)),
                                std::max(std::fabs(b.x), std::fabs(b.y)));
    // For centres (0, 0) and (100, 0) this gives 0.001 + 0.001 = 0.002.
    return 1e-3f + 1e-5f * size;
}

Verdict Judge(float distance, float reach, float margin) {
    // With radii of 0.5 each and centres 3 apart at (0, 0) and (3, 0), the margin is 0.00103, and
    // 3 > 1.00103 means Apart.
    if (distance > reach + margin) return Verdict::Apart;
    if (distance < reach - margin) return Verdict::Overlapping;
    return Verdict::TooClose;
}

Verdict CircleAndCircle(b2Vec2 a, float ra, b2Vec2 b, float rb) {
    return Judge(b2Distance(a, b), ra + rb, Margin(a, b));
}

/// The distance from a point to a convex polygon (0 inside), both in the polygon's frame.
float DistanceToPolygon(b2Vec2 p, const b2PolygonShape& polygon) {
    // The largest signed distance to any face line; zero or less means the point is behind every
    // face, so inside.
    float separation = -b2_maxFloat;
    for (int i = 0; i < polygon.m_count; ++i)
        separation = std::max(separation, b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]));
    if (separation <= 0) return 0;
    float nearest = b2_maxFloat;  // outside: the nearest point lies on one of the edges
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 v1 = polygon.m_vertices[i];
        const b2Vec2 v2 = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
        const b2Vec2 edge = v2 - v1;
        const float length2 = b2Dot(edge, edge);
        // Clamping keeps the nearest point on the edge: for (0, 0) to (2, 0) and p = (3, -1), t is
        // 6 / 4 = 1.5, cut to 1, so the corner (2, 0) counts. A zero-length edge would divide by
        // zero and uses its start point.
        const float t = length2 > 0 ? std::clamp(b2Dot(p - v1, edge) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, b2Distance(p, v1 + t * edge));
    }
    return nearest;
}

Verdict CircleAndPolygon(b2Vec2 centre, float radius, const b2PolygonShape& polygon,
                         const b2Transform& xf) {
    // Moving the centre into the polygon's frame keeps distances and saves transforming every
    // vertex.
    const b2Vec2 local = b2MulT(xf, centre);
    return Judge(DistanceToPolygon(local, polygon), radius + polygon.m_radius,
                 Margin(centre, xf.p));
}

}  // namespace

bool QuickOverlap(const b2Shape& shape, const b2Transform& xf, const b2Shape& other, int child,
                  const b2Transform& otherXf) {
    // Only a circle passed first gets the short way; a polygon first and a circle second keeps
    // this value and goes to Box2D.
    Verdict verdict = Verdict::TooClose;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 centre = b2Mul(xf, circle.m_p);
        if (other.GetType() == b2Shape::e_circle) {
            const auto& o = static_cast<const b2CircleShape&>(other);
            verdict = CircleAndCircle(centre, circle.m_radius, b2Mul(otherXf, o.m_p), o.m_radius);
        } else if (other.GetType() == b2Shape::e_polygon) {
            verdict = CircleAndPolygon(centre, circle.m_radius,
                                       static_cast<const b2PolygonShape&>(other), otherXf);
        }
    }
    if (verdict == Verdict::Apart) return false;
    if (verdict == Verdict::Overlapping) return true;
    return b2TestOverlap(&shape, 0, &other, child, xf, otherXf);
}

}  // namespace upshot
