// Position shakes stay within their strength and end where they began.
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"

namespace upshot {
namespace {

// One frame at 144 Hz, short enough to sample many points along each swing.
constexpr float kFrame = 1.0f / 144.0f;

TEST(ShakeTest, OffsetsNeverExceedTheStrengthAndTheObjectReturnsToItsStart) {
    struct Case {
        const char* name;
        float duration, strength;
        int vibrato;
        float randomness;
        bool fadeOut;
        ShakeRandomness mode;
    };
    const Case cases[] = {
        {"obstacle hit", 0.5f, 0.5f, 20, 100, true, ShakeRandomness::Full},
        {"score caption", 0.8f, 10, 10, 90, true, ShakeRandomness::Full},
        {"harmonic, no fade", 0.6f, 2, 15, 40, false, ShakeRandomness::Harmonic},
        {"no randomness", 0.3f, 1, 30, 0, false, ShakeRandomness::Full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* go = GameObject::Create("Shaken");
        const Vector3 start{3, -4, 0};
        go->transform()->SetLocalPosition(start);
        Tween shake = Tweener::DOShakePosition(go->transform(), c.duration, c.strength, c.vibrato,
                                               c.randomness, false, c.fadeOut, c.mode);
        float largest = 0;
        // 200 frames are about 1.39 s, longer than the longest case of 0.8 s, so a shake that is
        // still active afterwards has failed to end. The bound keeps such a shake from hanging the
        // test.
        for (int i = 0; i < 200 && shake.IsActive(); ++i) {
            world.Frame(kFrame);
            largest = std::max(largest, Vector3::Distance(go->transform()->localPosition(), start));
        }
        EXPECT_FALSE(shake.IsActive());
        // The small factor allows for rounding when the distance is computed.
        EXPECT_LE(largest, c.strength * 1.0001f);
        EXPECT_GT(largest, c.strength * 0.2f);  // it did shake
        EXPECT_NEAR(Vector3::Distance(go->transform()->localPosition(), start), 0, 1e-4f);
    }
}

TEST(ShakeTest, FadingPathsReachLessFarAtEachPoint) {
    // A fixed seed gives the same path in each run.
    std::minstd_rand random(7);
    const ShakePath path =
        ShakePath::Make({1.0f, 2.0f, 10, 90, true, ShakeRandomness::Harmonic}, random);
    const auto& points = path.points();
    ASSERT_EQ(points.size(), 12u);  // start, ten swings, end
    EXPECT_EQ(points.front(), Vector2());
    EXPECT_EQ(points.back(), Vector2());
    // Starts at 2 because the first swing leaves the zero start point and so must be longer than
    // the point before it. The comparisons cover the ten swings and leave out the end point.
    for (size_t i = 2; i + 1 < points.size(); ++i)
        EXPECT_LT(points[i].magnitude(), points[i - 1].magnitude() + 1e-5f);
}

TEST(ShakeTest, AShakeAddsToMotionFromElsewhere) {
    World world;
    GameObject* go = GameObject::Create("Walker");
    // The shake lasts about 29 of the 40 frames, so the last ones are the walk alone.
    Tweener::DOShakePosition(go->transform(), 0.2f, 0.3f, 20);
    for (int i = 0; i < 40; ++i) {
        go->transform()->Translate({0.01f, 0, 0});  // its own walk, as an obstacle's Update does
        world.Frame(kFrame);
    }
    // 40 steps of 0.01 make 0.4. A shake that wrote positions counted from its start, instead of
    // adding offsets, would wipe out part of the walk.
    EXPECT_NEAR(go->transform()->localPosition().x, 0.4f, 1e-4f);
    EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-4f);
}

}  // namespace
}  // namespace upshot
