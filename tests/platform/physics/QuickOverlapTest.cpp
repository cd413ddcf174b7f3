// QuickOverlap must always give Box2D's own answer: checked against b2TestOverlap over random
// circles and polygons, near the origin and far from it, most of them close to touching.
#include <random>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include "platform/physics/QuickOverlap.h"

namespace upshot {
namespace {

struct Case {
    const char* name;
    float far;  ///< how far from the origin the pairs sit, units
};

TEST(QuickOverlapTest, AgreesWithBox2DForCirclesAgainstCirclesAndPolygons) {
    for (const Case& c : {Case{"near the origin", 0}, Case{"far up the course", 4000}}) {
        std::mt19937 random(7);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        int overlapping = 0;
        for (int i = 0; i < 20000; ++i) {
            b2CircleShape circle;
            circle.m_radius = uniform(0.05f, 1.5f);
            circle.m_p.Set(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f));
            const b2Vec2 at(uniform(-1, 1) + c.far, uniform(-1, 1) + c.far);
            const b2Transform xf(at, b2Rot(uniform(-3, 3)));
            b2CircleShape otherCircle;
            otherCircle.m_radius = uniform(0.05f, 1.5f);
            b2PolygonShape box;
            box.SetAsBox(uniform(0.05f, 3), uniform(0.05f, 3),
                         b2Vec2(uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)), uniform(-3, 3));
            const b2Shape& other = i % 3 == 0 ? static_cast<const b2Shape&>(otherCircle) : box;
            // The other shape at a random spot around it (the next test holds the touching
            // distance).
            b2Transform otherXf(at + b2Vec2(uniform(-4, 4), uniform(-4, 4)), b2Rot(uniform(-3, 3)));
            const bool expected = b2TestOverlap(&circle, 0, &other, 0, xf, otherXf);
            overlapping += expected;
            ASSERT_EQ(QuickOverlap(circle, xf, other, 0, otherXf), expected)
                << c.name << ", pair " << i;
        }
        EXPECT_GT(overlapping, 2000) << c.name;  // both answers are well represented
        EXPECT_LT(overlapping, 18000) << c.name;
    }
}

TEST(QuickOverlapTest, AgreesWithBox2DAtTheTouchingDistance) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    const b2Transform boxXf(b2Vec2(10, 300), b2Rot(0.3f));
    for (float gap = -0.02f; gap <= 0.02f; gap += 0.0005f) {
        // Along the box's turned x axis: its face is 1 + polygon radius from its centre.
        const float reach = 1 + box.m_radius + circle.m_radius + gap;
        const b2Transform xf(boxXf.p + reach * boxXf.q.GetXAxis(), b2Rot(0));
        EXPECT_EQ(QuickOverlap(circle, xf, box, 0, boxXf),
                  b2TestOverlap(&circle, 0, &box, 0, xf, boxXf))
            << gap;
    }
}

}  // namespace
}  // namespace upshot
