// How bodies move: forces against impulses, gravity scale, the step length, mass, moves of
// kinematic bodies and a ball bouncing between two walls.
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsScene.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

// A ball from this fixture starts at the origin with gravity switched off, so the speed a test
// reads comes only from what that test does to it.
class MotionTest : public PhysicsScene {
public:
    Rigidbody2D* Ball(float mass = 1) {
        auto* rb = MakeBall("Ball", {0, 0})->GetComponent<Rigidbody2D>();
        rb->mass = mass;
        return rb;
    }
};

TEST_F(MotionTest, ForceActsOverOneStepAndImpulseAtOnce) {
    Rigidbody2D* rb = Ball(2);
    const float dt = Time::fixedDeltaTime();

    rb->AddForce({4, 0});  // F/m × dt over the next step, then gone
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);
    Step();
    EXPECT_NEAR(rb->velocity().x, 4.0f / 2 * dt, 1e-6f);
    // Stepping again with no new force must leave the speed at 4 / 2 × 0.005 = 0.01. A force
    // carried over into this step would double it to 0.02.
    Step();
    EXPECT_NEAR(rb->velocity().x, 4.0f / 2 * dt, 1e-6f);

    rb->AddForce({0, 6}, ForceMode2D::Impulse);  // impulse / m, before any step
    EXPECT_NEAR(rb->velocity().y, 3, 1e-5f);
}

TEST_F(MotionTest, ConstantForcePushesEveryStep) {
    Rigidbody2D* rb = Ball(2);
    // Unlike AddForce, this value is set once and keeps acting: four steps add 10 / 2 × 0.005
    // each, 0.1 in total.
    rb->constantForce = {0, 10};
    Step(4);
    EXPECT_NEAR(rb->velocity().y, 4 * 10.0f / 2 * Time::fixedDeltaTime(), 1e-5f);
}

// The ball's circle, a box and a larger circle on a child all belong to one body, yet its total
// stays the mass that was set. An impulse of 6 on mass 3 therefore gives 2, whatever the areas of
// the shapes.
TEST_F(MotionTest, MassIsSpreadOverEveryColliderOfTheBody) {
    Rigidbody2D* rb = Ball(3);
    rb->gameObject()->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    GameObject* child = GameObject::Create("Fin", rb->transform());
    child->transform()->SetLocalPosition({2, 0, 0});
    child->AddComponent<CircleCollider2D>()->SetRadius(2);
    Step();
    rb->AddForce({6, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);

    // The speed from the first impulse is cleared so that the next reading shows the second one
    // alone, 6 / 6 = 1.
    rb->SetVelocity({});
    rb->mass = 6;  // takes effect before the next push
    rb->AddForce({6, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

struct GravityCase {
    float gravityScale;
    float step;
};

// Builds on MotionTest so that each pair of scale and step length can use the same ball and Step
// helper.
class GravityTest : public MotionTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityTest, OneStepOfFallingFollowsScaleAndStepLength) {
    const auto [scale, step] = GetParam();
    // Must come before Step, which hands the current fixed step length to the frame as its
    // duration; the frame then holds exactly one physics step of the new length.
    Time::SetFixedDeltaTime(step);
    Rigidbody2D* rb = Ball();
    rb->gravityScale = scale;
    Step();
    // For scale 2 and step 0.02, the speed is -0.3924 and the fall in that same step is -0.007848.
    // Moving the body before updating its speed would leave it at 0 after one step.
    const float v = -9.81f * scale * step;
    EXPECT_NEAR(rb->velocity().y, v, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().y, v * step, 1e-6f);  // velocity first, then position
}

// Scale 0 must give no fall at all. Scale 1 at two step lengths shows the effect of the step, and
// 0.02 at two scales shows the effect of the scale.
INSTANTIATE_TEST_SUITE_P(ScalesAndSteps, GravityTest,
                         ::testing::Values(GravityCase{0, 0.005f}, GravityCase{1, 0.005f},
                                           GravityCase{1, 0.02f}, GravityCase{2, 0.02f}));

TEST_F(MotionTest, StepLengthCanChangeWhileRunning) {
    Rigidbody2D* rb = Ball();
    rb->gravityScale = 1;
    Step();  // 0.005 s
    Time::SetFixedDeltaTime(0.02f);
    Step();  // 0.02 s
    // Each step counts with its own length, so the two add up to 0.005 + 0.02 = 0.025 s of
    // falling.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.025f, 1e-5f);
}

TEST_F(MotionTest, WorldGravityCanBeChanged) {
    Rigidbody2D* rb = Ball();
    rb->gravityScale = 1;
    // Sideways gravity shows that the new vector replaces the old one: x gains 3 × 0.005 = 0.015,
    // while y must stay 0.
    Physics2D::SetGravity({3, 0});
    EXPECT_EQ(Physics2D::gravity(), (Vector2{3, 0}));
    Step();
    EXPECT_NEAR(rb->velocity().x, 3 * Time::fixedDeltaTime(), 1e-6f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0);
}

TEST_F(MotionTest, KinematicBodyMovesByVelocityAndMovePositionButNotByForces) {
    Rigidbody2D* rb = Ball();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 1;
    rb->AddForce({100, 0});
    rb->AddForce({100, 0}, ForceMode2D::Impulse);
    Step();
    EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));

    rb->MovePosition({1, 2});
    Step();
    EXPECT_NEAR(rb->position().x, 1, 1e-6f);
    EXPECT_NEAR(rb->transform()->position().y, 2, 1e-6f);
    EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));  // the move leaves no speed behind

    rb->SetVelocity({2, 0});
    Step();
    // The body starts from x = 1, where MovePosition left it, and its own velocity carries it 2 ×
    // 0.005 further, to 1.01.
    EXPECT_NEAR(rb->position().x, 1 + 2 * Time::fixedDeltaTime(), 1e-5f);
}

TEST_F(MotionTest, BallBouncesBetweenTwoWallsKeepingItsSpeed) {
    // Walls at x = ±4 (inner faces at ±3.5); the ball is 1 across and flies at 10 units/s.
    MakeBox("Left", {-4, 0}, {1, 20}, false);
    MakeBox("Right", {4, 0}, {1, 20}, false);
    Rigidbody2D* rb = Ball();
    auto* circle = rb->GetComponent<CircleCollider2D>();
    circle->SetBounciness(1);
    circle->SetFriction(0);
    rb->SetVelocity({10, 0});

    int turns = 0;
    // Has the sign of the starting velocity, so the first step is not counted as a turn.
    float lastX = 10;
    for (int i = 0; i < 600; ++i) {  // 3 s: five crossings of the 6-unit gap
        Step();
        const Vector2 v = rb->velocity();
        EXPECT_NEAR(v.magnitude(), 10, 0.05f) << "step " << i;
        if ((v.x > 0) != (lastX > 0)) ++turns;
        lastX = v.x;
        // The centre should turn back near 3, where the ball's edge meets the wall. Reaching 3.5
        // would mean the ball is half sunk into it, so the test stops there.
        ASSERT_LT(std::fabs(rb->position().x), 3.5f);
    }
    // The ball flies 30 units and meets a wall after about 3, 9, 15, 21 and 27 of them. That makes
    // five turns, and asking for four leaves a margin of one.
    EXPECT_GE(turns, 4);
    EXPECT_NEAR(rb->position().y, 0, 1e-3f);
}

// What would make a body's state infinite (and Box2D abort the game) is refused where it enters,
// with one error line, and the body moves on as it was.
TEST_F(MotionTest, NumbersPhysicsCannotTakeAreRefusedAndTheBodyKeepsItsState) {
    const float inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    // One bad write and the name that a failure prints for it. Some cases assign a field instead
    // of calling a setter, so the error count is read only after a step has had the chance to use
    // the value.
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D&)> apply;
    };
    const std::vector<Case> cases = {
        {"velocity nan",
         [&](Rigidbody2D& rb) {
             rb.SetVelocity({nan, 0});
         }},
        {"velocity 1e38",
         [&](Rigidbody2D& rb) {
             rb.SetVelocity({0, 1e38f});
         }},
        {"angular velocity inf", [&](Rigidbody2D& rb) { rb.SetAngularVelocity(inf); }},
        {"force inf",
         [&](Rigidbody2D& rb) {
             rb.AddForce({inf, 0});
         }},
        {"impulse nan",
         [&](Rigidbody2D& rb) {
             rb.AddForce({0, nan}, ForceMode2D::Impulse);
         }},
        {"move nan",
         [&](Rigidbody2D& rb) {
             rb.MovePosition({nan, nan});
         }},
        {"gravity scale 1e38", [&](Rigidbody2D& rb) { rb.gravityScale = 1e38f; }},
        {"mass inf", [&](Rigidbody2D& rb) { rb.mass = inf; }},
        {"drag nan", [&](Rigidbody2D& rb) { rb.drag = nan; }},
        {"constant force -1e38",
         [&](Rigidbody2D& rb) {
             rb.constantForce = {-1e38f, 0};
         }},
        {"transform moved to 1e38",
         [&](Rigidbody2D& rb) {
             rb.transform()->SetPosition({1e38f, 0, 0});
         }},
        {"transform turned nan", [&](Rigidbody2D& rb) { rb.transform()->SetRotation(nan); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh ball for each case keeps the state left by one bad value out of the next.
        Rigidbody2D* rb = Ball();
        rb->SetVelocity({1, 2});
        Step();
        const Vector2 at = rb->position();
        // Cleared after the settling step and just before the bad write, so the count covers only
        // that write and the step that follows.
        Log::Clear();
        c.apply(*rb);
        Step();
        EXPECT_EQ(Log::ErrorCount(), 1) << "one line says what was refused";
        EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, 2, 1e-4f);
        EXPECT_NEAR(rb->position().x, at.x + 1 * Time::fixedDeltaTime(), 1e-4f);
        EXPECT_TRUE(std::isfinite(rb->transform()->rotation()));
        // The next ball is also made at the origin, and this one's solid circle there could push
        // it off its expected path.
        Destroy(rb->gameObject());
    }
}

}  // namespace
}  // namespace upshot
