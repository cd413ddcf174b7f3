/*
 * Copies objects with Instantiate and checks what the copy refers to, where it is placed and when
 * it wakes. Probe components carry the references and plain values to be copied, and write their
 * lifecycle hooks to a shared journal that the last test reads. A World is made first in each
 * test, since objects are created without naming one.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

TEST(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopyOthersStay) {
    World world;
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    auto* rootProbe = root->AddComponent<Probe>();
    auto* childProbe = child->AddComponent<Probe>();
    rootProbe->target = child;
    rootProbe->other = childProbe;
    // The list mixes a child, an outsider and the root itself, so references have to be redirected
    // one by one and keep their order.
    rootProbe->list = {Ref<GameObject>(child), Ref<GameObject>(outside), Ref<GameObject>(root)};
    rootProbe->count = 7;
    childProbe->target = outside;
    root->transform()->SetLocalPosition({3, 4, 0});

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* copyProbe = copy->GetComponent<Probe>();
    GameObject* copyChild = copy->transform()->Find("child")->gameObject();
    EXPECT_NE(copy, root);
    EXPECT_EQ(copyProbe->count, 7);
    EXPECT_EQ(copyProbe->target.get(), copyChild);
    EXPECT_EQ(copyProbe->other.get(), copyChild->GetComponent<Probe>());
    ASSERT_EQ(copyProbe->list.size(), 3u);
    EXPECT_EQ(copyProbe->list[0].get(), copyChild);
    EXPECT_EQ(copyProbe->list[1].get(), outside);
    EXPECT_EQ(copyProbe->list[2].get(), copy);
    EXPECT_EQ(copyChild->GetComponent<Probe>()->target.get(), outside);
    EXPECT_EQ(copy->transform()->position(), Vector3(3, 4, 0));
    // The original is untouched.
    EXPECT_EQ(rootProbe->target.get(), child);
}

TEST(InstantiateTest, PlacementUnderAParent) {
    World world;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    GameObject* original = GameObject::Create("o");
    original->transform()->SetLocalPosition({1, 2, 0});

    // By default the local position is kept, so the parent's offset is added: 10 + 1 = 11.
    EXPECT_EQ(Instantiate(original, parent->transform())->transform()->position(),
              Vector3(11, 2, 0));
    // With true, the world position is kept instead and the parent's offset does not show.
    EXPECT_EQ(Instantiate(original, parent->transform(), true)->transform()->position(),
              Vector3(1, 2, 0));
    // An explicit position is in world space, even with a parent given.
    EXPECT_EQ(
        Instantiate(original, Vector3{5, 5, 0}, 0, parent->transform())->transform()->position(),
        Vector3(5, 5, 0));
}

TEST(InstantiateTest, CopyOfAComponentAndOfAnInactiveObject) {
    World world;
    GameObject* original = GameObject::Create("o");
    auto* probe = original->AddComponent<Probe>();
    probe->label = "copy";
    original->SetActive(false);
    // Drops the hooks of the original, so that what follows comes from the copy.
    Journal().clear();
    // Copying a component copies its whole object, inactive state included, and returns the
    // matching component of the copy.
    Probe* copy = Instantiate(probe);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, probe);
    EXPECT_EQ(copy->label, "copy");
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(TakeJournal(), "");  // an inactive copy is not awake yet
    copy->gameObject()->SetActive(true);
    EXPECT_EQ(TakeJournal(), "copy:Awake copy:OnEnable");
}

}  // namespace
}  // namespace upshot
