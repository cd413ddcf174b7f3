// Physics components as content writes them: every field by its code name.
#include "PhysicsScene.h"

#include "platform/base/ContentPaths.h"

namespace upshot {
namespace {

class ContentTest : public PhysicsScene {
public:
    void SetUp() override {
        ContentPaths::SetContentRoot(UPSHOT_PHYSICS_FIXTURES);
        ASSERT_TRUE(world.LoadSceneNow("PhysicsContent"));
        mover = GameObject::Find("Mover");
        ASSERT_NE(mover, nullptr);
    }
    GameObject* mover = nullptr;
};

TEST_F(ContentTest, ReadsEveryField) {
    auto* rb = mover->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->velocity(), (Vector2{1, 2}));
    EXPECT_FLOAT_EQ(rb->mass, 3);
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.5f);
    EXPECT_FLOAT_EQ(rb->drag, 0.25f);
    EXPECT_TRUE(rb->freezeRotation);
    auto* box = mover->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), (Vector2{2, 1}));
    EXPECT_EQ(box->offset(), (Vector2{0.5f, 0}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->bounciness(), 0.75f);
    EXPECT_FALSE(GameObject::Find("Pad")->GetComponent<CircleCollider2D>()->enabled());
}

TEST_F(ContentTest, LoadedBodiesAndCollidersSimulate) {
    EXPECT_TRUE(Physics2D::OverlapPoint({1.4f, 0}));       // the offset box reaches 1.5
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);  // the pad's circle is switched off
    GameObject::Find("Pad")->GetComponent<CircleCollider2D>()->SetEnabled(true);
    EXPECT_TRUE(Physics2D::OverlapPoint({11.9f, 0}));  // radius 1 at scale 2
    Step(10);
    const float t = 10 * Time::fixedDeltaTime();
    // A kinematic body keeps its velocity: no gravity; damping does not apply to it either.
    EXPECT_NEAR(mover->transform()->position().x, 1 * t, 1e-5f);
    EXPECT_NEAR(mover->transform()->position().y, 2 * t, 1e-5f);
}

TEST_F(ContentTest, CopiesKeepTheirVelocity) {
    GameObject* copy = Instantiate(mover);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->velocity(), (Vector2{1, 2}));
    EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->isTrigger());
}

}  // namespace
}  // namespace upshot
