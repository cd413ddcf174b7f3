/*
 * Checks what props do when the ball, a stranger or the death line touches them. The fixture
 * counts AddPoint and ObstacleDeath calls, which should stay at zero because props leave without
 * points. Tests take a prop from its pool, touch it and read the ball's state, the description
 * text and its card; Step() then runs the fades or the fall. The attractor is the exception: it
 * stays out after contact and shows no description.
 */
#include "PooledLevel.h"

#include "endless_pieces/Prop.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace upshot {
namespace {

struct PropTest : PooledLevel {
    void SetUp() override {
        PooledLevel::SetUp();
        // The base SetUp may have stopped at a failed ASSERT, which does not end this function by
        // itself.
        if (HasFatalFailure()) return;
        body->gravityScale = 0;
        body->SetVelocity({0, 0});
        EventHandler::AddPoint.Subscribe(this, &PropTest::CountPoints);
        EventHandler::ObstacleDeath.Subscribe(this, &PropTest::CountDeath);
    }
    void TearDown() override {
        // The events would otherwise keep calling a fixture that no longer exists.
        EventHandler::AddPoint.Unsubscribe(this, &PropTest::CountPoints);
        EventHandler::ObstacleDeath.Unsubscribe(this, &PropTest::CountDeath);
        PooledLevel::TearDown();
    }
    int CountPoints(int point) {
        // Counts the offers, not the points, so even an offer of 0 would be noticed.
        ++pointsOffered;
        return point;
    }
    void CountDeath(Vector3) { ++deaths; }
    Text* PropText() const { return GameObject::Find("#PropText")->GetComponent<Text>(); }

    int pointsOffered = 0;
    int deaths = 0;
};

TEST_F(PropTest, EachPropGivesItsEffectShowsItsDescriptionAndGoesBackWithoutPoints) {
    int wgRaised = 0, xhRaised = 0;
    struct Bus {
        int* wg;
        int* xh;
        // Adding the flag counts only calls with true; a call that switches the display off adds
        // 0.
        void DoubleDamageProp(bool on) { *wg += on; }
        void ShieldProp() { ++*xh; }
    } bus{&wgRaised, &xhRaised};
    EventHandler::ShowDoubleDamage.Subscribe(&bus, &Bus::DoubleDamageProp);
    EventHandler::ShowShield.Subscribe(&bus, &Bus::ShieldProp);

    // Takes one prop, lets the ball touch it and checks what the kinds used here share: the prop
    // is back in its pool and its text is on screen within the contact itself, before any frame
    // runs.
    auto take = [&](const char* kind) {
        Prop* prop = Take<Prop>(kind);
        EXPECT_FALSE(prop->propDesc.empty()) << kind;
        Touch(prop, ballCollider);
        EXPECT_FALSE(Out(prop)) << kind;
        EXPECT_EQ(PropText()->text, prop->propDesc) << kind;
        EXPECT_EQ(prop->playerBall.get(), ball->gameObject());
    };
    take("DoubleDamageProp");
    EXPECT_EQ(wgRaised, 1);
    take("ShieldProp");
    EXPECT_EQ(xhRaised, 1);
    take("BreakerProp");
    EXPECT_TRUE(ball->invincible);
    EXPECT_EQ(ball->invincibleCount, 1);
    take("CompanionProp");
    EXPECT_TRUE(ball->companionOut);
    take("RocketProp");  // a dash or a failure: either way the prop is used up
    EXPECT_EQ(pointsOffered, 0);
    // 300 frames are a little over 2 s, longer than a broken obstacle waits before it raises
    // ObstacleDeath, so a late event would be caught too.
    Step(300);
    EXPECT_EQ(deaths, 0);
    EventHandler::ShowDoubleDamage.Unsubscribe(&bus, &Bus::DoubleDamageProp);
    EventHandler::ShowShield.Unsubscribe(&bus, &Bus::ShieldProp);
}

TEST_F(PropTest, ASecondPickupRestartsTheFadeFromClearWithTheNewText) {
    Prop* first = Take<Prop>("ShieldProp");
    Touch(first, ballCollider);
    Step(72);  // half a second into the fade-in
    EXPECT_GT(PropText()->color.a, 0.2f);
    Prop* second = Take<Prop>("DoubleDamageProp");
    Touch(second, ballCollider);
    EXPECT_EQ(PropText()->text, second->propDesc);
    // The first fade was already under way; the second pickup must set alpha back to 0 and not
    // carry on from there.
    EXPECT_FLOAT_EQ(PropText()->color.a, 0);
    // The fade-in takes a second, 144 frames; the 216 frames after it, 1.5 s, cover the rest of
    // the display and the fade-out.
    Step(144 + 2);
    EXPECT_NEAR(PropText()->color.a, 1, 0.05f);
    Step(216 + 4);
    EXPECT_FLOAT_EQ(PropText()->color.a, 0);
    // The text ends invisible through its alpha alone; its object stays active.
    EXPECT_TRUE(PropText()->gameObject()->activeSelf());
}

// The card behind the description wears the picture of the prop taken and fades with the text.
TEST_F(PropTest, TheCardShowsThePropsPictureAndFadesWithItsText) {
    GameObject* card = GameObject::Find("PropCard");
    ASSERT_NE(card, nullptr);
    auto* back = card->GetComponent<Image>();
    auto* ring = card->transform()->Find("Icon/Ring")->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(back && ring);
    EXPECT_FLOAT_EQ(back->color.a, 0) << "no card before a prop is taken";
    for (const char* kind : {"ShieldProp", "DoubleDamageProp"}) {
        SCOPED_TRACE(kind);
        Prop* prop = Take<Prop>(kind);
        // Still readable after the contact, because the prop goes back to its pool and is not
        // destroyed.
        const auto* picture =
            prop->transform()->Find("Ring")->gameObject()->GetComponent<SpriteRenderer>();
        Touch(prop, ballCollider);
        EXPECT_EQ(ring->sprite, picture->sprite);
        Step(144 + 2);  // faded in
        EXPECT_GT(back->color.a, 0.8f);
        // The ring fades in to the alpha of the prop's own picture, which need not be 1.
        EXPECT_NEAR(ring->color.a, picture->color.a, 0.05f);
        Step(216 + 4);  // and out again
        EXPECT_FLOAT_EQ(back->color.a, 0);
        EXPECT_FLOAT_EQ(ring->color.a, 0);
    }
}

TEST_F(PropTest, StrangersLeavePropsAloneAndTheDeathLineTakesThemBack) {
    Prop* prop = Take<Prop>("CompanionProp");
    Touch(prop, stranger);
    EXPECT_TRUE(Out(prop));
    EXPECT_FALSE(ball->companionOut);
    // The death line returns the prop to its pool without giving its effect.
    Touch(prop, deadLine);
    EXPECT_FALSE(Out(prop));
    EXPECT_FALSE(ball->companionOut);
}

TEST_F(PropTest, TheAttractorFallsStaysOutOnContactAndItsExitEndsThePull) {
    Prop* ylzd = Take<Prop>("FallingAttractor", {0, 100, 0});
    Step(5);
    EXPECT_LT(ylzd->GetComponent<Rigidbody2D>()->velocity().y, 0);
    const std::string before = PropText()->text;
    Touch(ylzd, ballCollider);
    EXPECT_TRUE(Out(ylzd));
    EXPECT_EQ(PropText()->text, before);  // no description for the attractor
    // Calls the exit handler directly; leaving the attractor must not offer points either.
    ylzd->RunTriggerExit(ballCollider);
    EXPECT_EQ(pointsOffered, 0);
    Touch(ylzd, deadLine);
    EXPECT_FALSE(Out(ylzd));
}

TEST_F(PropTest, AnAttractorBackFromItsPoolFallsFromRestAgain) {
    Prop* ylzd = Take<Prop>("FallingAttractor", {0, 100, 0});
    Step(144);  // a second of falling
    const float firstFall = ylzd->GetComponent<Rigidbody2D>()->velocity().y;
    Touch(ylzd, deadLine);
    ASSERT_FALSE(Out(ylzd));
    Prop* again = Take<Prop>("FallingAttractor", {0, 100, 0});
    ASSERT_EQ(again, ylzd) << "the pool hands the same prop out again";
    Step(144);
    // Both falls last 144 frames from rest, so their speeds must agree; a speed kept from the
    // first fall would make the second about twice as fast.
    EXPECT_NEAR(again->GetComponent<Rigidbody2D>()->velocity().y, firstFall, 0.05f)
        << "not the old speed plus a new fall";
}

}  // namespace
}  // namespace upshot
