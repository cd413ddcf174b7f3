/*
 * Checks the bookkeeping of the obstacle pools and the points an obstacle carries when taken. The
 * tests use the PooledLevel fixture directly and move objects between pool and field with Get,
 * Release, LeaveWithoutPoints and Death, comparing the counts after each move.
 */
#include "PooledLevel.h"

namespace upshot {
namespace {

TEST_F(PooledLevel, PoolsCountObjectsOutKeptAndAliveAndReuseTheLastReleased) {
    EndlessObstaclePool* pool = Pool("SteadyBlock");
    EndlessObstacle* a = pool->Get();
    EndlessObstacle* b = pool->Get();
    EXPECT_EQ(pool->ActiveCount(), 2);
    EXPECT_EQ(pool->TotalCount(), 2);
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    const Vector3 offset = a->transform()->position() - pool->transform()->position();
    EXPECT_LE(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z,
              4.0001f);  // within 2 units
    b->LeaveWithoutPoints();
    EXPECT_EQ(pool->InactiveCount(), 1);
    // The last object put back is the first handed out, so b returns and the total stays at 2.
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->TotalCount(), 2);
    // Both objects go back first, so Clear finds everything inside and the total drops to 0.
    pool->Release(a);
    pool->Release(b);
    pool->Clear();
    EXPECT_EQ(pool->TotalCount(), 0);
}

TEST_F(PooledLevel, ADoubleReleaseIsOneErrorLineAndEndsTheDeathWithoutPoints) {
    int offered = 0;
    struct Listener {
        int* offered;
        int AddPoint(int point) {
            *offered += point;
            return point;
        }
    } listener{&offered};
    EventHandler::AddPoint.Subscribe(&listener, &Listener::AddPoint);
    EndlessObstacle* ob = Take("SteadyBlock");
    ob->Death();
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(ErrorLines(), 0);
    ob->Death();  // already kept: refused
    EXPECT_EQ(ErrorLines(), 1);
    // The refused release also ends Death() before it offers points, so the total stays at 3
    // instead of reaching 6.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(Pool("SteadyBlock")->InactiveCount(), 1);
    EventHandler::AddPoint.Unsubscribe(&listener, &Listener::AddPoint);
    Step(10);  // the game goes on
}

TEST_F(PooledLevel, PointsFollowRequiredCountSetBeforeOrAfterTheBaseInit) {
    struct Row {
        const char* kind;
        int required, point;
    };
    const Row rows[] = {{"DriftingBlock", 1, 1},
                        {"SteadyBlock", 3, 3},
                        {"DeathLineRider", 3, 3},
                        {"Boss", 15, 15},
                        {"WalkerGroup", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EndlessObstacle* ob = Take(row.kind);
        EXPECT_EQ(ob->RequiredCount(), row.required);
        // Points equal the required hits for every kind here; a WalkerGroup needs none and is
        // worth none.
        EXPECT_EQ(ob->point, row.point);
        EXPECT_EQ(ob->HitCount(), 0);
    }
}

}  // namespace
}  // namespace upshot
