// Finding what lies under a world point (the pointer's press).
#include "PhysicsScene.h"

namespace upshot {
namespace {

// Back covers -2 to 2 on both axes at depth 0. Front covers x 0 to 2 and y -1 to 1 at depth -1, so
// both lie under points in that area.
class OverlapPointTest : public PhysicsScene {
public:
    void SetUp() override {
        back = MakeBox("Back", {0, 0}, {4, 4}, false);
        front = MakeBox("Front", {1, 0}, {2, 2}, true);  // a trigger, nearer the camera
        front->transform()->SetPosition({1, 0, -1});
        GameObject* ball = MakeBall("Ball", {-3, 3});
        ball->transform()->SetLocalScale({2, 2, 1});  // radius 0.5 → 1
        Step();
    }
    BoxCollider2D* back = nullptr;
    BoxCollider2D* front = nullptr;
};

TEST_F(OverlapPointTest, FindsTheNearestColliderUnderAPoint) {
    const struct {
        Vector2 point;
        std::string first;  ///< "-" for none
        size_t count;
    } cases[] = {
        {{-1.5f, 0}, "Back", 1}, {{1.5f, 0}, "Front", 2}, {{1.9f, 0.9f}, "Front", 2},
        {{-3, 3.9f}, "Ball", 1}, {{-3, 4.1f}, "-", 0},    {{10, 10}, "-", 0},
    };
    // The ball's scaled radius decides two cases: 3.9 is 0.9 above its centre and hits, 4.1 is 1.1
    // above and misses. With the unscaled 0.5 both would miss.
    for (const auto& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit ? hit->name() : "-", c.first) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(Physics2D::OverlapPointAll(c.point).size(), c.count)
            << c.point.x << ", " << c.point.y;
    }
}

// No step runs between the changes and the queries, so each switch must count at once, in either
// direction.
TEST_F(OverlapPointTest, SwitchedOffAndInactiveCollidersAreNotFound) {
    front->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), back);
    back->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    front->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), front);
}

TEST_F(OverlapPointTest, SeesTransformsMovedSinceTheLastStep) {
    // Front now covers x 19 to 21 without a step having run; its old place must answer with Back
    // alone.
    front->transform()->SetPosition({20, 0, -1});
    EXPECT_EQ(Physics2D::OverlapPoint({20.5f, 0}), front);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), back);
}

}  // namespace
}  // namespace upshot
