/*
 * Checks how local and world placement turn into each other through a chain of parents, and what
 * reparenting, watchers and child lookup do to it. Setting a world position works back through the
 * parents to a local one. Watchers hear of changes made above them as well as on the object
 * itself, and follow it to a new parent.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace upshot {
namespace {

// Compares with a tolerance, since a rotation by 90 degrees through sine and cosine does not give
// exact zeros.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPlacementThroughRotatedScaledParents) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
    // and lands at (10, 2).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_NEAR(child->transform()->rotation(), 90, 1e-4f);
    child->transform()->SetPosition({10, 4, 0});
    // The same steps backwards: (10, 4) less the parent's (10, 0) is (0, 4), turned back it is (4,
    // 0), and halved it is (2, 0).
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
    ExpectNear(child->transform()->up(), {-1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsOrMovesTheWorldPosition) {
    World world;
    GameObject* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({5, 5, 0});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({1, 1, 0});
    // With true the world position stays and the local one is worked out again: 1 - 5 = -4. With
    // false, further down, the local numbers stay and the object jumps to them.
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 0});
    ExpectNear(b->transform()->localPosition(), {-4, -4, 0});
    b->transform()->SetParent(nullptr, false);
    ExpectNear(b->transform()->position(), {-4, -4, 0});
    a->transform()->SetParent(a->transform());  // refused with an error line, nothing changes
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

// Counts the two kinds of change apart, so a test can tell a move from a change of scale or
// parent.
struct HeardChanges : PlacementWatcher {
    int moves = 0, scalesOrParents = 0;
    void OnPlacementChanged(const Transform&, bool scaleOrParent) override {
        ++(scaleOrParent ? scalesOrParents : moves);
    }
};

TEST(TransformTest, AWatcherOfScalesOnlyHearsNoMovesThroughReparenting) {
    World world;
    GameObject* holder = GameObject::Create("holder");
    GameObject* other = GameObject::Create("other");
    GameObject* drop = GameObject::Create("drop", holder->transform());
    HeardChanges heard;
    drop->transform()->AddWatcher(&heard);
    // From here moves go unreported, whether they come from the object or from a parent above it.
    drop->transform()->WatchMoves(&heard, false);
    drop->transform()->SetPosition({1, 2, 0});
    holder->transform()->SetLocalRotation(30);
    drop->transform()->SetParent(other->transform());  // the counts of watchers follow it
    other->transform()->SetLocalPosition({3, 0, 0});
    holder->transform()->SetLocalScale({2, 2, 1});  // no longer above it
    EXPECT_EQ(heard.moves, 0);
    EXPECT_GE(heard.scalesOrParents, 1);
    // Reparenting may report more than once, so the next check measures from this count rather
    // than from a fixed number.
    const int scales = heard.scalesOrParents;
    other->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(heard.scalesOrParents, scales + 1);
    drop->transform()->WatchMoves(&heard, true);
    other->transform()->SetLocalPosition({4, 0, 0});
    EXPECT_EQ(heard.moves, 1);
    drop->transform()->RemoveWatcher(&heard);
    other->transform()->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(heard.moves, 1);
}

TEST(TransformTest, ChildrenOrderFindAndSiblingIndex) {
    World world;
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
    EXPECT_EQ(root->transform()->GetChild(1)->name(), "b");
    root->transform()->Find("c")->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0)->name(), "c");
    // The children are 0 to 2; an index past the end gives null.
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    GameObject::Create("deep", root->transform()->Find("a"));
    EXPECT_NE(root->transform()->Find("a/deep"), nullptr);
    EXPECT_NE(GameObject::Find("root/a/deep"), nullptr);
    EXPECT_EQ(root->transform()->Find("a/missing"), nullptr);
}

}  // namespace
}  // namespace upshot
