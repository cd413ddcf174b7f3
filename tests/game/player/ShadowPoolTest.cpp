/*
 * Tests the pool that lends out afterimage objects: the order it hands them out, its growth when
 * none are left, and the return of an afterimage once its time is up. The pool's children keep
 * their creation order, so a child's index identifies the object that Get should return.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "player/Afterimage.h"
#include "player/AfterimagePool.h"

namespace upshot {
namespace {

struct ShadowPoolTest : ::testing::Test {
    void SetUp() override {
        GameObject* original = GameObject::Create("Shadow");
        original->AddComponent<SpriteRenderer>();
        original->AddComponent<Afterimage>();
        original->SetActive(false);
        pool = GameObject::Create("Pool")->AddComponent<AfterimagePool>();
        // All eight slots share one inactive template. They must be set before the frame below, in
        // which the pool makes its first eight children.
        for (Ref<GameObject>* preform :
             {&pool->afterimage1, &pool->afterimage2, &pool->afterimage3, &pool->afterimage4,
              &pool->afterimage5, &pool->afterimage6, &pool->afterimage7, &pool->afterimage8})
            *preform = original;
        world.Frame(1.0f / 144);
    }
    World world;
    AfterimagePool* pool = nullptr;
};

TEST_F(ShadowPoolTest, ANinthRequestGrowsThePoolByEightAndHandsOutTheFirstNewOne) {
    ASSERT_EQ(pool->transform()->childCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pool->Get(), pool->transform()->GetChild(i)->gameObject());
    GameObject* ninth = pool->Get();
    EXPECT_EQ(pool->transform()->childCount(), 16);
    EXPECT_EQ(ninth, pool->transform()->GetChild(8)->gameObject());
    // Growth added eight, and one of them has just been handed out.
    EXPECT_EQ(pool->InactiveCount(), 7);
    world.Frame(1.0f / 144);
    EXPECT_EQ(pool->transform()->GetChild(15)->GetComponent<SpriteRenderer>()->sortingOrder, 15);
}

TEST_F(ShadowPoolTest, AnAfterimageReturnsItselfAfterOneGameSecond) {
    GameObject* shadow = pool->Get();
    // 140 frames are about 0.97 s and 148 about 1.03 s, so the return falls between the two
    // checks.
    for (int i = 0; i < 140; ++i) world.Frame(1.0f / 144);
    EXPECT_TRUE(shadow->activeSelf());
    for (int i = 0; i < 8; ++i) world.Frame(1.0f / 144);
    EXPECT_FALSE(shadow->activeSelf());
    ASSERT_EQ(pool->InactiveCount(), 8);
    // The seven never lent out come first, so the returned one is the eighth.
    for (int i = 0; i < 7; ++i) EXPECT_NE(pool->Get(), shadow);
    EXPECT_EQ(pool->Get(), shadow);  // it waited at the back of the queue
}

}  // namespace
}  // namespace upshot
