#include "GameFixture.h"

#include "platform/scene/Application.h"

#include "pieces/ExplosionPool.h"

namespace upshot {
namespace {

using ExplosionTest = GameFixture;

TEST_F(ExplosionTest, PoolShowsOneAtStartAndReusesIdleExplosions) {
    flow()->EnterLevel(Level::Level_Infinite);
    Step(2);
    ExplosionPool* pool = ExplosionPool::Instance.get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ActiveCount(), 1);  // the first frame's explosion at the origin
    Step(150);
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->InactiveCount(), 1);

    Explosion* reused = pool->Get();
    EXPECT_EQ(pool->TotalCount(), 1);
    EXPECT_EQ(reused->transform()->position(), Vector3(0, 0, 0));
    pool->Get();
    pool->Get();
    EXPECT_EQ(pool->TotalCount(), 3);  // three at once: three explosions
    Step(150);
    EXPECT_EQ(pool->InactiveCount(), 3);
    pool->Get();
    EXPECT_EQ(pool->TotalCount(), 3);

    Input::QueueKey(KeyCode::Space);  // a player's Space does nothing
    Step();
    EXPECT_EQ(pool->ActiveCount(), 1);
    Application::SetDebugKeys(true);  // with --debug it is an explosion at the origin
    Input::QueueKey(KeyCode::Space);
    Step();
    Application::SetDebugKeys(false);
    EXPECT_EQ(pool->ActiveCount(), 2);
    // Releasing an idle explosion again is refused with an error line, not a crash.
    Step(150);
    const int errors = Log::ErrorCount();
    pool->Release(reused);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

}  // namespace
}  // namespace upshot
