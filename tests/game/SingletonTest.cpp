#include <gtest/gtest.h>

#include "core/MonoSingleton.h"
#include "platform/base/ContentPaths.h"
#include "platform/scene/Reflect.h"

namespace upshot {

class CounterMgr : public MonoSingleton<CounterMgr> {
    UPSHOT_COMPONENT(CounterMgr, Component)
public:
    int label = 0;
};
UPSHOT_REFLECT(CounterMgr) { t.Field("label", &CounterMgr::label); }

namespace {

TEST(SingletonTest, MissingManagerIsCreatedOnceOnANamedObject) {
    World world;
    CounterMgr* first = CounterMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Singleton ofCounterMgr");
    EXPECT_EQ(CounterMgr::Instance(), first);
    EXPECT_EQ(GameObject::Find("Singleton ofCounterMgr"), first->gameObject());
}

TEST(SingletonTest, TheNewestCopyWinsAndADestroyedOneIsFoundAgain) {
    World world;
    auto* a = GameObject::Create("A")->AddComponent<CounterMgr>();
    EXPECT_EQ(CounterMgr::Instance(), a);
    auto* b = GameObject::Create("B")->AddComponent<CounterMgr>();
    EXPECT_EQ(CounterMgr::Instance(), b);  // registered on creation, no check for an older one
    Destroy(b->gameObject());
    world.Frame(0.01f);
    EXPECT_EQ(CounterMgr::Instance(), a);  // the dead one is absent: the scene is searched
}

TEST(SingletonTest, ASceneLoadBringsTheNewScenesCopy) {
    ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);
    World world;
    ASSERT_TRUE(world.LoadSceneNow("Managers"));
    CounterMgr* old = CounterMgr::Instance();
    EXPECT_EQ(old->label, 1);
    ASSERT_TRUE(world.LoadScene("Managers"));
    world.Frame(0.01f);
    EXPECT_NE(CounterMgr::Instance(), old);
    EXPECT_EQ(CounterMgr::Instance()->label, 1);
}

}  // namespace
}  // namespace upshot
