// Transforms and bodies keep each other in step: game code moving a transform (or its parent)
// moves the body; a moving body moves its transform.
#include <cmath>

#include "PhysicsScene.h"

namespace upshot {
namespace {

using TransformSyncTest = PhysicsScene;

TEST_F(TransformSyncTest, MovingTheTransformTeleportsTheBody) {
    auto* rb = MakeBall("Ball", {0, 0})->GetComponent<Rigidbody2D>();
    Step();
    rb->transform()->SetPosition({3, 4});
    rb->transform()->SetRotation(30);
    Step();
    EXPECT_NEAR(rb->position().x, 3, 1e-5f);
    EXPECT_NEAR(rb->position().y, 4, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));  // a teleport, not a push
}

TEST_F(TransformSyncTest, MovingAParentMovesTheBodiesBelowIt) {
    GameObject* rig = GameObject::Create("Rig");
    auto* rb = MakeBall("Ball", {1, 0}, rig->transform())->GetComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    BoxCollider2D* pad = MakeBox("Pad", {-1, 0}, {1, 1}, false, rig->transform());
    Step();
    rig->transform()->SetPosition({0, 10});
    rig->transform()->SetRotation(90);  // (1, 0) turns to (0, 1)
    Step();
    EXPECT_NEAR(rb->position().x, 0, 1e-5f);
    EXPECT_NEAR(rb->position().y, 11, 1e-5f);
    EXPECT_TRUE(pad->OverlapPoint({0, 9}));
    EXPECT_FALSE(pad->OverlapPoint({-1, 0}));
}

TEST_F(TransformSyncTest, DynamicBodyWritesItsTransform) {
    GameObject* ball = MakeBall("Ball", {0, 0});
    ball->transform()->SetPosition({0, 0, 5});
    GameObject* child = GameObject::Create("Child", ball->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->angularDrag = 0;
    rb->SetVelocity({2, 0});
    rb->SetAngularVelocity(90);
    Step(10);
    const float t = 10 * Time::fixedDeltaTime();
    EXPECT_NEAR(ball->transform()->position().x, 2 * t, 1e-5f);
    EXPECT_FLOAT_EQ(ball->transform()->position().z, 5);  // depth is the game's, not physics'
    EXPECT_NEAR(ball->transform()->rotation(), 90 * t, 1e-2f);
    EXPECT_NEAR(child->transform()->position().x, 2 * t - std::sin(90 * t * kDegToRad), 1e-4f);
}

TEST_F(TransformSyncTest, FrozenRotationLeavesTheTransformUnturned) {
    auto* rb = MakeBall("Ball", {0, 0})->GetComponent<Rigidbody2D>();
    rb->freezeRotation = true;
    rb->SetAngularVelocity(90);
    Step(10);
    EXPECT_FLOAT_EQ(rb->transform()->rotation(), 0);
}

TEST_F(TransformSyncTest, RestingBodyDoesNotDisturbItsTransform) {
    // A body at rest never rewrites its transform, so game values survive untouched.
    GameObject* ball = MakeBall("Ball", {0, 0});
    ball->transform()->SetLocalPosition({0.1f, 0.7f, 0});
    ball->transform()->SetLocalRotation(33.3f);
    Step(3);
    EXPECT_EQ(ball->transform()->localPosition(), (Vector3{0.1f, 0.7f, 0}));
    EXPECT_EQ(ball->transform()->localRotation(), 33.3f);
}

TEST_F(TransformSyncTest, OffsetChangedWhileRunningMovesTheShape) {
    BoxCollider2D* box = MakeBox("Zone", {0, 0}, {1, 1}, true);
    Step();
    box->SetOffset({3, 0});
    EXPECT_TRUE(box->OverlapPoint({0, 0}));  // the collider itself shows the last step's shape
    Step();
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_TRUE(box->OverlapPoint({3, 0}));
}

TEST_F(TransformSyncTest, RigidBodyAddedLaterTakesOverItsObjectsColliders) {
    BoxCollider2D* box = MakeBox("Crate", {0, 0}, {1, 1}, false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = box->gameObject()->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Step(10);
    EXPECT_LT(box->transform()->position().y, 0);  // it falls, and its box with it
    EXPECT_TRUE(box->OverlapPoint(box->transform()->position().xy()));

    Destroy(rb);
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    const Vector2 at = box->transform()->position().xy();
    Step(10);
    EXPECT_EQ(box->transform()->position().xy(), at);  // static again
    EXPECT_TRUE(box->OverlapPoint(at));
}

}  // namespace
}  // namespace upshot
