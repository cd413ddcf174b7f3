#include <gtest/gtest.h>

#include "core/MonoSingleton.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"

namespace upshot {

class CounterMgr : public MonoSingleton<CounterMgr> {
    UPSHOT_COMPONENT(CounterMgr, Component)
public:
    // 0 by default, while the copy in the "Managers" scene carries 1, so the value tells a loaded
    // manager from one made on demand.
    int label = 0;
};
UPSHOT_REFLECT(CounterMgr) { t.Field("label", &CounterMgr::label); }

namespace {

int ErrorsNaming(const std::string& manager) {
    int n = 0;
    for (const LogLine& line : Log::Lines())
        n += line.level == LogLevel::Error && line.text.find(manager) != std::string::npos ? 1 : 0;
    return n;
}

TEST(SingletonTest, AMissingManagerIsNeverMadeAndIsReportedOnceByName) {
    Log::Clear();
    World world;
    EXPECT_EQ(CounterMgr::IfPresent(), nullptr);  // the quiet look says nothing
    EXPECT_EQ(ErrorsNaming("CounterMgr"), 0);
    EXPECT_EQ(CounterMgr::Instance(), nullptr);
    EXPECT_EQ(CounterMgr::Instance(), nullptr);
    EXPECT_EQ(ErrorsNaming("CounterMgr"), 1);  // one fault, one line, however often it is asked
    EXPECT_EQ(FindObjectOfType<CounterMgr>(), nullptr) << "a lookup made a manager";

    CounterMgr* made = CounterMgr::Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "CounterMgr");
    EXPECT_EQ(CounterMgr::Instance(), made);
    Destroy(made->gameObject());
    world.Frame(0.01f);
    EXPECT_EQ(CounterMgr::Instance(), nullptr);
    EXPECT_EQ(ErrorsNaming("CounterMgr"), 2);  // missing again after it was there: a new fault
}

TEST(SingletonTest, TheNewestCopyWinsAndADestroyedOneIsFoundAgain) {
    World world;
    auto* a = GameObject::Create("A")->AddComponent<CounterMgr>();
    EXPECT_EQ(CounterMgr::Instance(), a);
    auto* b = GameObject::Create("B")->AddComponent<CounterMgr>();
    EXPECT_EQ(CounterMgr::Instance(), b);  // registered on creation, no check for an older one
    Destroy(b->gameObject());
    // The destruction is given a frame to take effect before the next lookup.
    world.Frame(0.01f);
    EXPECT_EQ(CounterMgr::Instance(), a);  // the dead one is absent: the scene is searched
}

TEST(SingletonTest, ASceneLoadBringsTheNewScenesCopy) {
    ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);
    World world;
    ASSERT_TRUE(world.LoadSceneNow("Managers"));
    CounterMgr* old = CounterMgr::Instance();
    EXPECT_EQ(old->label, 1);
    // LoadScene only asks for the switch; the Frame below carries it out, whereas LoadSceneNow
    // above is done when it returns.
    ASSERT_TRUE(world.LoadScene("Managers"));
    world.Frame(0.01f);
    EXPECT_NE(CounterMgr::Instance(), old);
    EXPECT_EQ(CounterMgr::Instance()->label, 1);
}

}  // namespace
}  // namespace upshot
