// Tweens bound to objects: transforms, colours through reflection, anchored positions, and what
// happens when the target goes.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweener.h"

namespace upshot {

/// A stand-in for a text label: a reflected colour, as sprites, images and labels have.
class TweenLabel : public Component {
    UPSHOT_COMPONENT(TweenLabel, Component)
public:
    Color color{1, 1, 1, 1};
};
// The colour tween finds its target by this reflected name, so renaming the field here would break
// it.
UPSHOT_REFLECT(TweenLabel) { t.Field("color", &TweenLabel::color); }

/// A "color" that is not a colour.
class TweenNotTinted : public Component {
    UPSHOT_COMPONENT(TweenNotTinted, Component)
public:
    float color = 0;
};
// Has the right name but the wrong type, so a lookup by name alone would accept it.
UPSHOT_REFLECT(TweenNotTinted) { t.Field("color", &TweenNotTinted::color); }

/// Anything with an anchored position fits the anchored-position tween.
class TweenRect : public Component {
    UPSHOT_COMPONENT(TweenRect, Component)
public:
    Vector2 anchoredPosition() const { return position_; }
    void SetAnchoredPosition(Vector2 p) { position_ = p; }

private:
    Vector2 position_;
};
// No field is registered, so the anchored-position tween has to work through the getter and setter
// above.
UPSHOT_REFLECT(TweenRect) {}

namespace {

constexpr float kStep = 0.1f;

// Each test gets its own world, built before SetUp runs; the log is cleared after that, so error
// counts start at zero whatever building the world wrote.
struct TweenTargetTest : ::testing::Test {
    void SetUp() override { Log::Clear(); }
    World world;
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kStep);
    }
};

TEST_F(TweenTargetTest, ColourFadesThroughTheColorField) {
    auto* label = GameObject::Create("Label")->AddComponent<TweenLabel>();
    label->color = {0, 0, 0, 0};
    Tweener::DOColor(label, {1, 1, 1, 1}, 1.0f).SetEase(Ease::Linear);
    // Five steps of 0.1 s are half of the tween, and with a linear ease each channel stands at
    // 0.5.
    Run(5);
    EXPECT_NEAR(label->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4f);
    Run(5);
    EXPECT_EQ(label->color, Color(1, 1, 1, 1));
}

TEST_F(TweenTargetTest, ColourTweenOfSomethingWithoutAColourIsOneErrorAndNoTween) {
    auto* plain = GameObject::Create("Plain")->AddComponent<TweenNotTinted>();
    Tween t = Tweener::DOColor(plain, {1, 0, 0, 1}, 1.0f);
    // A refused tween still returns a handle, one that is simply not active.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Log::ErrorCount(), 1);
    Run(2);
    EXPECT_EQ(plain->color, 0);
}

TEST_F(TweenTargetTest, TransformAndAnchoredPositionTweensReachTheirEnds) {
    GameObject* go = GameObject::Create("Mover");
    auto* rect = go->AddComponent<TweenRect>();
    Tweener::DOLocalMove(go->transform(), {4, 2, 0}, 0.5f);
    Tweener::DOScale(go->transform(), 2.0f, 0.5f);
    // The last argument turns on snapping to whole numbers, so the end (10.4, -3.6) becomes (10,
    // -4).
    Tweener::DOAnchorPos(rect, {10.4f, -3.6f}, 0.5f, true);
    Run(2);
    EXPECT_EQ(rect->anchoredPosition().x, std::round(rect->anchoredPosition().x));  // snapped
    // Six steps make 0.6 s for tweens of 0.5 s, so rounding in the summed time cannot leave them
    // short of the end.
    Run(4);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(4, 2, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -4));
}

TEST_F(TweenTargetTest, DestroyingTheTargetKillsItsTweensWithoutCompletion) {
    GameObject* go = GameObject::Create("Doomed");
    auto* label = go->AddComponent<TweenLabel>();
    int completions = 0;
    Tween move =
        Tweener::DOLocalMove(go->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween fade = Tweener::DOColor(label, {1, 0, 0, 1}, 1.0f).OnComplete([&] { ++completions; });
    float free = 0;
    // Has no target object, which makes it the control: destroying the object must not touch it.
    Tween untargeted = Tweener::To([&] { return free; }, [&](float v) { free = v; }, 1, 1.0f);
    Run(2);
    Destroy(go);
    // The frame after Destroy is where the tweens of the object are expected to be gone.
    Run(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(untargeted.IsActive());
    // Takes the total to 1.3 s, past the 1 s length, so a tween that had survived would have
    // completed by now.
    Run(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(free, 1);
}

TEST_F(TweenTargetTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Tweener::DOLocalMove(a->transform(), {1, 0, 0}, 1.0f);
    Tweener::DOScale(a->transform(), 3.0f, 1.0f);
    Tween other = Tweener::DOLocalMove(b->transform(), {1, 0, 0}, 1.0f);
    // Returns how many tweens it stopped: the move and the scale of this transform.
    EXPECT_EQ(Tweener::Kill(a->transform()), 2);
    EXPECT_TRUE(other.IsActive());
    Run(2);
    // Killed before their first step, the tweens have not moved the object at all.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenTargetTest, KillingWithCompletionSparesTheTweensItsCallbacksStart) {
    GameObject* go = GameObject::Create("Chained");
    int links = 0;
    // Each completion starts another tween on the same transform with the same callback. If the
    // kill also took in tweens started while it runs, it would complete them in turn and never
    // return. The lambda refers to itself by reference, so the variable has to outlive the calls.
    std::function<void()> chain = [&] {
        ++links;
        Tweener::DOScale(go->transform(), 2.0f, 1.0f).OnComplete(chain);
    };
    Tweener::DOScale(go->transform(), 3.0f, 1.0f).OnComplete(chain);
    EXPECT_EQ(Tweener::Kill(go->transform(), true), 1);
    EXPECT_EQ(links, 1);
    // The first tween was put at its end value, and the new one has not stepped yet.
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(world.Service<TweenSystem>().activeCount(), 1);  // the next link runs on
}

}  // namespace
}  // namespace upshot
