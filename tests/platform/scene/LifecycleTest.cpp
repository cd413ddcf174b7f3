/*
 * Runs objects through creation, activation, frames, destruction and scene loading, and checks
 * which hooks are called and in what order. Probe components append "label:Hook" to a journal
 * shared by all tests; a test clears it, acts, and compares what TakeJournal returns. Because the
 * journal outlives each test and each World, it has to be cleared after setting up, or earlier
 * hooks would mix with the expected ones.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/base/ContentPaths.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

constexpr float kFrame = 1.0f / 144.0f;

struct LifecycleTest : ::testing::Test {
    void SetUp() override { Journal().clear(); }
    World world;
    // The object is switched on or off before the component is added, so an inactive probe has not
    // been awake when Make returns. Hooks run by AddComponent come before the label is set and are
    // cleared away; Start is still to come in the next frame.
    Probe* Make(const char* label, Transform* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(label, parent);
        go->SetActive(active);
        auto* p = go->AddComponent<Probe>();
        p->label = label;
        Journal().clear();
        return p;
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossCreationActivationAndDestruction) {
    struct Case {
        const char* what;
        std::function<void(World&)> act;
        const char* expected;
    };
    // Each case starts from a fresh object "a" that has had one frame (Start and one Update).
    const std::vector<Case> cases = {
        {"next frame updates", [](World& w) { w.Frame(kFrame); }, "a:Update"},
        {"deactivate", [](World&) { GameObject::Find("a")->SetActive(false); }, "a:OnDisable"},
        {"deactivated objects get no update",
         [](World& w) {
             GameObject::Find("a")->SetActive(false);
             w.Frame(kFrame);
         },
         "a:OnDisable"},
        {"reactivate runs OnEnable only",
         [](World&) {
             auto* a = GameObject::Find("a");
             a->SetActive(false);
             a->SetActive(true);
         },
         "a:OnDisable a:OnEnable"},
        {"destroy waits for the end of the frame",
         [](World& w) {
             // Destroy only marks the object: it still gets this frame's Update, and OnDisable and
             // OnDestroy follow at its end.
             Destroy(GameObject::Find("a"));
             w.Frame(kFrame);
         },
         "a:Update a:OnDisable a:OnDestroy"},
        {"disable the component", [](World&) { FindObjectOfType<Probe>()->SetEnabled(false); },
         "a:OnDisable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects go into this inner World rather than the fixture's, so Find("a") cannot meet an
        // object left by an earlier case.
        World w;
        Journal().clear();
        GameObject* go = GameObject::Create("a");
        go->AddComponent<Probe>()->label = "a";
        // Uses up Start and the first Update, which would otherwise show up in the expected text.
        w.Frame(kFrame);
        Journal().clear();
        c.act(w);
        EXPECT_EQ(TakeJournal(), c.expected);
    }
}

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceStartBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    // AddComponent runs both hooks before it returns, when the probe still has its default label
    // "p".
    EXPECT_EQ(TakeJournal(), "p:Awake p:OnEnable");
    p->label = "a";
    world.Frame(kFrame);
    EXPECT_EQ(TakeJournal(), "a:Start a:Update");
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeUntilActivation) {
    Probe* parent = Make("parent", nullptr, false);
    Probe* child = Make("child", parent->transform());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child's own switch stays on; only the parent holds it back, which is why activating the
    // parent alone is enough below.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    world.Frame(kFrame);
    EXPECT_EQ(TakeJournal(), "");
    parent->gameObject()->SetActive(true);
    // The parent finishes both of its hooks before the child begins.
    EXPECT_EQ(TakeJournal(), "parent:Awake parent:OnEnable child:Awake child:OnEnable");
    world.Frame(kFrame);
    // Every waiting Start runs before the first Update, so an Update may rely on what another
    // object's Start has set up.
    EXPECT_EQ(TakeJournal(), "parent:Start child:Start parent:Update child:Update");
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(TakeJournal(), "parent:OnDisable child:OnDisable");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
    Probe* a = Make("a");
    world.Frame(kFrame);
    Journal().clear();
    a->spawnOnUpdate = true;
    world.Frame(kFrame);
    // The new object wakes at once, within the Update of "a", but gets neither Start nor Update in
    // this frame.
    EXPECT_EQ(TakeJournal(), "a:Update p:Awake p:OnEnable");
    world.Frame(kFrame);
    // The new object's Start comes even before the Update of the older "a".
    EXPECT_EQ(TakeJournal(), "s:Start a:Update s:Update");
}

// A type that declares no hook of its own still gets the ones its base declares; a type that
// declares only FixedUpdate gets that alone. Calls keep the order the components were made in.
class QuietProbe : public Probe {
    UPSHOT_COMPONENT(QuietProbe, Probe)
};
UPSHOT_REFLECT(QuietProbe) {}

class StepProbe : public Component {
    UPSHOT_COMPONENT(StepProbe, Component)
protected:
    void FixedUpdate() override { Journal().push_back("step:FixedUpdate"); }
};
UPSHOT_REFLECT(StepProbe) {}

TEST_F(LifecycleTest, FrameHooksReachInheritedOverridesOnlyAndKeepCreationOrder) {
    Make("a");
    GameObject::Create("step")->AddComponent<StepProbe>();
    GameObject::Create("q")->AddComponent<QuietProbe>()->label = "q";
    world.Frame(kFrame);
    Journal().clear();
    // With the fixed step as long as the frame, one fixed step falls due in the next frame; at
    // another length there might be none, or several.
    Time::SetFixedDeltaTime(kFrame);
    world.Frame(kFrame);
    // The fixed step comes before the updates although its object was made after "a"; creation
    // order holds within one kind of hook.
    EXPECT_EQ(TakeJournal(), "step:FixedUpdate a:Update q:Update");
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneAfterTheFrame) {
    Probe* a = Make("a");
    Probe* child = Make("child", a->transform());
    Ref<GameObject> handle(a->gameObject());
    Ref<Probe> childHandle(child);
    Destroy(a->gameObject());
    // A handle stays valid until the frame ends, because destruction is put off until then.
    EXPECT_TRUE(handle);
    world.Frame(kFrame);
    EXPECT_FALSE(handle);
    // The child was never named in Destroy; it goes with its parent.
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadReplacesEverythingButKeptAliveTrees) {
    ContentPaths::SetContentRoot(UPSHOT_TEST_CONTENT);
    Probe* kept = Make("kept");
    Make("keptChild", kept->transform());
    Make("gone");
    // Only the root is marked, and its child is kept along with it.
    DontDestroyOnLoad(kept->gameObject());
    ASSERT_TRUE(world.LoadScene("Small"));
    world.Frame(kFrame);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("kept/keptChild"), nullptr);
    EXPECT_EQ(GameObject::Find("gone"), nullptr);
    EXPECT_NE(GameObject::Find("Root/Child"), nullptr);
    EXPECT_EQ(world.sceneName(), "Small");
    const std::string journal = TakeJournal();
    EXPECT_NE(journal.find("gone:OnDestroy"), std::string::npos) << journal;
    // The kept object must not be switched off and on again during the load, or its OnDisable
    // would run.
    EXPECT_EQ(journal.find("kept:OnDisable"), std::string::npos) << journal;
    EXPECT_FALSE(World::IsScene("Missing"));
    // A scene is known by its bare name; a path is refused even when it ends in the name of a real
    // scene.
    EXPECT_FALSE(World::IsScene("../scenes/Small"));
    EXPECT_FALSE(world.LoadScene("Missing"));
}

}  // namespace
}  // namespace upshot
