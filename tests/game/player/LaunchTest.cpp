#include "EndlessLevel.h"

#include "platform/anim/Animator.h"

namespace upshot {
namespace {

TEST_F(EndlessLevel, HoldDragAndReleaseLaunchesAgainstTheDrag) {
    Press({540, 800});
    EXPECT_GT(Darkness(), 0);  // darkening starts with the press
    EXPECT_FALSE(Aiming());
    HoldFor(0.15f);
    EXPECT_TRUE(Aiming());
    EXPECT_TRUE(control->aiming);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.06f);
    MoveTo({340, 500});
    Release();
    const Vector2 v = body->velocity();
    EXPECT_NEAR(v.x, 0.05f * 200, 1e-3f);  // up and right, 0.05 per pixel of drag
    EXPECT_NEAR(v.y, 0.05f * 300, 1e-3f);
    EXPECT_FALSE(Aiming());
    EXPECT_FLOAT_EQ(Darkness(), 0);
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(LitTanks(), 4);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Step(static_cast<int>(1.5f * 144) + 2);  // recovery runs on game time
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(LitTanks(), 5);
}

TEST_F(EndlessLevel, ATapOpensNothingAndSpendsNothing) {
    Press({540, 800});
    HoldFor(0.08f);
    Release();
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(Energy(), 5);
    EXPECT_GT(Darkness(), 0);
    EXPECT_LE(Darkness(), 0.075f);  // the tap's darkening stays until the next aim ends
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
}

TEST_F(EndlessLevel, PressesAreIgnoredWhileBlockedOrWithoutEnergy) {
    ball->block = true;
    Press({540, 800});
    EXPECT_FALSE(control->isPressing);
    Release();
    ball->block = false;
    EnergyMgr::Instance()->energyCount = 0;
    Press({540, 800});
    HoldFor(0.2f);
    EXPECT_FALSE(control->isPressing);
    EXPECT_FALSE(Aiming());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(EndlessLevel, LongHoldsFlickerAfterThreeRealSecondsAndCancelAtFive) {
    Press({540, 800});
    HoldFor(2.9f);
    Animator* lastTank = tanks->Energies[4]->GetComponent<Animator>();
    EXPECT_NE(lastTank->currentStateName(), "Flicker");
    HoldFor(0.2f);
    EXPECT_EQ(lastTank->currentStateName(), "Flicker");  // the tank the launch would spend
    EXPECT_TRUE(Aiming());
    HoldFor(2.0f);
    EXPECT_FALSE(Aiming());
    EXPECT_FALSE(control->isPressing);
    EXPECT_FLOAT_EQ(Darkness(), 0);
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(LitTanks(), 4);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    MoveTo({300, 300});
    Release();  // no press left: no launch
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    EXPECT_EQ(Energy(), 4);
}

TEST_F(EndlessLevel, ReleasingAtTheAimingCentreSpendsEnergyButKeepsTheVelocity) {
    Press({540, 800});
    HoldFor(0.2f);
    Release();
    EXPECT_EQ(Energy(), 4);
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    EXPECT_NEAR(body->velocity().y, 0, 0.1f);
}

TEST_F(EndlessLevel, ArrowPointsAlongTheLaunchAndGrowsPastFiveHundredPixels) {
    Press({540, 1000});
    HoldFor(0.2f);
    RectTransform* arrow = range->PromptAreaRectTransform.get();
    MoveTo({540, 500});  // 500 px down: the arrow points up at its resting length
    EXPECT_NEAR(arrow->rotation(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->sizeDelta().y, 200);
    MoveTo({540, 300});
    EXPECT_FLOAT_EQ(arrow->sizeDelta().y, 400);  // 700 − 300
    MoveTo({740, 1000});  // to the right: it points left
    EXPECT_NEAR(std::fmod(arrow->rotation() + 360, 360), 90, 1e-3f);
    Release();
    EXPECT_FLOAT_EQ(arrow->sizeDelta().y, 200);
    EXPECT_NEAR(body->velocity().x, -10, 1e-3f);
}

}  // namespace
}  // namespace upshot
