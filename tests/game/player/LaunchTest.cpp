#include "EndlessLevel.h"

#include <algorithm>

#include "core/EventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/BallFace.h"
#include "player/LaunchPathPreview.h"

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
    EXPECT_GT(tanks->outOfEnergy->color.a, 0.5f)
        << "the press without energy is told why nothing happens";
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

// A release that would launch (next to) nothing gives the aim up: no energy is spent, the ball
// keeps its velocity, time runs again and the cancel cue plays. A quick drag before the hold
// began is the case players meet: the aiming centre is set where the pointer already is.
TEST_F(EndlessLevel, AReleaseNextToTheAimingCentreCancelsTheAimAndSpendsNothing) {
    struct Case {
        const char* what;
        Vector2 dragBeforeHold, release;
        bool launches;
    };
    const Case cases[] = {
        {"released where it was pressed", {540, 800}, {540, 800}, false},
        {"dragged before the hold, released there", {340, 500}, {340, 500}, false},
        {"a drag shorter than the threshold", {540, 800}, {570, 780}, false},
        {"a drag just past it", {540, 800}, {540, 755}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->SetVelocity({0, 0});
        EnergyMgr::Instance()->energyCount = 5;
        audio->ClearRecords();
        Press({540, 800});
        MoveTo(c.dragBeforeHold);
        HoldFor(0.2f);
        ASSERT_TRUE(Aiming());
        MoveTo(c.release);
        Release();
        EXPECT_FALSE(Aiming());
        EXPECT_EQ(Energy(), c.launches ? 4 : 5);
        EXPECT_EQ(body->velocity().y > 1, c.launches);
        const auto& plays = audio->Plays();
        const bool cue = std::any_of(plays.begin(), plays.end(),
                                     [](const auto& p) { return p.clip == "AimCancel"; });
        EXPECT_EQ(cue, !c.launches);
        if (!c.launches) {
            EXPECT_GT(tanks->aimCancelled->color.a, 0.5f) << "the cue label shows";
        }
        Step();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        Step(200);
    }
}

TEST_F(EndlessLevel, ACancelledPressEndsTheAimWithNoLaunchAndNoEnergySpent) {
    struct Case {
        const char* what;
        float held;      // real s before the cancel
        bool focusLost;  // the window went away with it (the pump cancels the press then)
        float timeScaleAfter;
    };
    const Case cases[] = {
        {"cancelled while aiming", 0.3f, false, 1},
        {"cancelled before the aim began", 0.05f, false, 1},
        {"the window lost the focus mid-aim: paused, and stays paused", 0.3f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->SetVelocity({0, 0});
        body->gravityScale = 0;
        EnergyMgr::Instance()->energyCount = 5;
        Press({540, 800});
        HoldFor(c.held);
        MoveTo({340, 500});
        if (c.focusLost) Application::SetFocused(false);
        Input::QueuePointer(PointerAction::Cancel, pointer);
        Step();
        Release();  // the lift that follows, if the system sends one, finds no press
        EXPECT_FALSE(Aiming());
        EXPECT_FALSE(control->isPressing);
        EXPECT_EQ(Energy(), 5);
        EXPECT_EQ(LitTanks(), 5);
        EXPECT_FLOAT_EQ(body->velocity().y, 0);
        Step();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScaleAfter);
        if (c.focusLost) {
            Application::SetFocused(true);
            Click("Game/Canvas/PauseAndContinueWnd/Continue");
        }
        Step(200);
    }
}

// An aim a player reads: the dots run from the ball to the top of a rising launch's arc, drawn
// over the ring and the arrow, and the tank the launch will spend pulses until the release.
TEST_F(EndlessLevel, TheAimShowsTheArcToItsTopAndTheTankItSpends) {
    auto* preview = range->GetComponentInChildren<LaunchPathPreview>(true);
    ASSERT_NE(preview, nullptr);
    HoldBallStill();
    body->gravityScale = 1;
    Press({540, 900});
    HoldFor(0.2f);
    MoveTo({540, 700});  // a gentle launch straight up: 10 units/s
    const auto& dots = preview->transform()->children();
    const Camera* camera = Camera::main();
    const float ballY = camera->WorldToScreenPoint(ball->transform()->position()).y;
    const float apex = ball->transform()->position().y + 10.0f * 10.0f / (2 * 9.81f);
    EXPECT_NEAR(dots.back()->position().y, camera->WorldToScreenPoint({0, apex, 0}).y, 8)
        << "the last dot at the top";
    EXPECT_GT(dots.front()->position().y, ballY);
    EXPECT_LT(dots.front()->position().y - ballY, 0.2f * (dots.back()->position().y - ballY))
        << "the first dot by the ball";
    EXPECT_GT(preview->transform()->GetSiblingIndex(), range->RangeRectTransform->GetSiblingIndex())
        << "drawn over the ring";
    float lowest = 1;
    for (int frame = 0; frame < 72; ++frame, Step())
        lowest = std::min(lowest, tanks->Energies[4]->GetComponent<Image>()->color.a);
    EXPECT_LT(lowest, 0.5f) << "the fifth tank, the one to spend, pulses";
    EXPECT_FLOAT_EQ(tanks->Energies[3]->GetComponent<Image>()->color.a, 1);
    Release();
    Step();
    for (int tank = 0; tank < 4; ++tank)
        EXPECT_FLOAT_EQ(tanks->Energies[static_cast<size_t>(tank)]->GetComponent<Image>()->color.a,
                        1);
}

TEST_F(EndlessLevel, TheBallsEyesLookAlongTheAimAndSquintAtAKnock) {
    auto* face = ball->GetComponent<BallFace>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->leftEye.get(), nullptr);
    HoldBallStill();
    const Vector3 rest = face->leftEye->localPosition();
    const Vector3 ballAt = ball->transform()->position();
    Press({540, 900});
    HoldFor(0.2f);
    MoveTo({700, 700});  // drag down and right: the launch goes up and left
    HoldFor(0.3f);
    EXPECT_LT(face->look().x, -0.5f);
    EXPECT_GT(face->look().y, 0.5f);
    EXPECT_LT(face->leftEye->localPosition().x, rest.x) << "the eyes turn that way";
    EXPECT_EQ(ball->transform()->position().x, ballAt.x) << "only the eyes move";
    Release();
    const float open = face->leftEye->localScale().y;
    GameObject* block = GameObject::Create("TestKnock");
    block->tag = "OB";
    auto* knock = block->AddComponent<CircleCollider2D>();
    face->RunTriggerEnter(knock);
    Step();
    EXPECT_TRUE(face->squinting());
    EXPECT_LT(face->leftEye->localScale().y, open * 0.6f) << "a squint at the knock";
    HoldFor(face->squintSeconds + 0.05f);
    EXPECT_FLOAT_EQ(face->leftEye->localScale().y, open) << "and open again";
}

TEST_F(EndlessLevel, TheDottedPreviewShowsWhereTheLaunchGoes) {
    auto* preview = range->GetComponentInChildren<LaunchPathPreview>(true);
    ASSERT_NE(preview, nullptr);
    auto dotsShown = [&] {
        int shown = 0;
        for (Transform* dot : preview->transform()->children())
            shown += dot->gameObject()->activeSelf();
        return shown;
    };
    Press({540, 800});
    HoldFor(0.2f);
    MoveTo({550, 790});
    EXPECT_EQ(dotsShown(), 0) << "an aim that would be cancelled shows no path";
    MoveTo({740, 600});  // launches up and to the left
    ASSERT_GT(dotsShown(), 3);
    // Where the first dots say the ball will be, in the world as the camera sees it now.
    const Camera* camera = Camera::main();
    std::vector<Vector2> predicted;
    for (Transform* dot : preview->transform()->children())
        predicted.push_back(camera->ScreenToWorldPoint(dot->position()).xy());
    Release();
    const float launchedAt = Time::time();
    for (int k = 1; k <= 4; ++k) {
        while (Time::time() - launchedAt < preview->secondsBetweenDots * k) Step();
        const Vector2 at = ball->transform()->position().xy();
        EXPECT_NEAR(at.x, predicted[k - 1].x, 0.25f) << "dot " << k;
        EXPECT_NEAR(at.y, predicted[k - 1].y, 0.25f) << "dot " << k;
    }
}

TEST_F(EndlessLevel, TheFirstRunHintStepsAsideWhileAiming) {
    GameObject* hint = world->FindByPath("GameCanvas/FirstRunHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->activeInHierarchy()) << "a fresh save shows the hint";
    Text* text = hint->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->enabled());
    Press({540, 800});
    HoldFor(0.2f);
    ASSERT_TRUE(Aiming());
    EXPECT_FALSE(text->enabled()) << "the hint would cross the aim ring";
    MoveTo({540, 1100});
    Release();
    Step();
    EXPECT_TRUE(text->enabled());
}

// The issue of the first minute: a first launch a little off straight bonks a box of the opening
// screen. Low enough under the camera's trigger, the bonk starts no glide, so the death line stays
// down and the ball falls back onto the start, not into the line 2 s in.
TEST_F(EndlessLevel, AFirstLaunchALittleOffStraightDoesNotEndTheRun) {
    int deaths = 0;
    struct Counter {
        int* n;
        void Died() { ++*n; }
    } counter{&deaths};
    EventHandler::PlayerDeath.Subscribe(&counter, &Counter::Died);
    Press({540, 960});
    HoldFor(0.2f);
    MoveTo({480, 660});
    Release();
    Step(3 * 144);
    EventHandler::PlayerDeath.Unsubscribe(&counter, &Counter::Died);
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(Rig()->position().y, 0) << "the bonk started a glide";
}

// A ball falling toward the death line with energy left, before the player has ever launched in
// mid-air: time slows and the prompt says a press launches again; the launch in the air puts both
// away, and the settings file remembers, so no later fall is taught again.
TEST_F(EndlessLevel, TheFirstFallTowardTheDeathLineTeachesTheLaunchInMidAir) {
    GameObject* prompt = world->FindByPath("GameCanvas/RelaunchPrompt");
    ASSERT_NE(prompt, nullptr);
    Settings::Current().relaunchLearned = false;  // a new player
    const float deathLine =
        world->FindByPath("ControlSystem/CameraRig/DeathLine")->transform()->position().y;
    auto fallFrom = [&](float above) {  // beside the start platform, with nothing to land on
        ball->transform()->SetPosition({3, deathLine + above, 0});
        body->SetVelocity({0, -8});
        Step(2);
    };
    fallFrom(12);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "too high above the line to worry";
    ball->transform()->SetPosition({0, deathLine + 5, 0});
    body->SetVelocity({0, -8});
    Step(2);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "the start platform catches this fall";
    EnergyMgr::Instance()->energyCount = 0;
    fallFrom(5);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "without energy there is nothing to teach";
    EnergyMgr::Instance()->energyCount = 5;
    fallFrom(5);
    EXPECT_TRUE(prompt->activeInHierarchy());
    EXPECT_LT(Time::timeScale(), 0.5f);
    Press({540, 900});
    HoldFor(0.2f);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "the prompt steps aside for the aim";
    MoveTo({540, 500});
    Release();
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Settings::Current().relaunchLearned);
    Settings::Load();
    EXPECT_TRUE(Settings::Current().relaunchLearned) << "kept in the settings file";
    fallFrom(5);
    EXPECT_FALSE(prompt->activeInHierarchy()) << "taught once";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// The hint has done its work after a few launches: it fades for the rest of the run, but stays
// the object the score's rule shows or removes.
TEST_F(EndlessLevel, TheFirstRunHintFadesAfterThreeLaunches) {
    GameObject* hint = world->FindByPath("GameCanvas/FirstRunHint");
    ASSERT_NE(hint, nullptr);
    Text* text = hint->GetComponent<Text>();
    const float shown = text->color.a;
    HoldBallStill();
    for (int launch = 1; launch <= 3; ++launch) {
        EXPECT_FLOAT_EQ(text->color.a, shown) << "before launch " << launch;
        Press({540, 800});
        HoldFor(0.2f);
        MoveTo({540, 500});
        Release();
        HoldFor(1.2f);
        body->SetVelocity({0, 0});
    }
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(EndlessLevel, TheDottedPreviewStopsAtTheHudBand) {
    auto* preview = range->GetComponentInChildren<LaunchPathPreview>(true);
    ASSERT_NE(preview, nullptr);
    GameObject* band = world->FindByPath(preview->hudBand);
    ASSERT_NE(band, nullptr);
    const float bandEdge = static_cast<RectTransform*>(band->transform())->worldRect().y;
    // The ball high in the view, aimed hard straight up: the path would run under the HUD.
    HoldBallStill();
    ball->transform()->SetPosition(Camera::main()->ScreenToWorldPoint({540, bandEdge - 300, 0}));
    body->gravityScale = 1;
    Press({540, 900});
    HoldFor(0.2f);
    MoveTo({540, 500});
    int shown = 0;
    for (Transform* dot : preview->transform()->children()) {
        if (!dot->gameObject()->activeSelf()) continue;
        ++shown;
        EXPECT_LT(dot->position().y, bandEdge)
            << dot->gameObject()->name << " lies under the HUD band";
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, static_cast<int>(preview->transform()->children().size()));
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
    MoveTo({740, 1000});                         // to the right: it points left
    EXPECT_NEAR(std::fmod(arrow->rotation() + 360, 360), 90, 1e-3f);
    Release();
    EXPECT_FLOAT_EQ(arrow->sizeDelta().y, 200);
    EXPECT_NEAR(body->velocity().x, -10, 1e-3f);
}

// A thumb rests anywhere on a phone: a press on any pixel of the play area starts the aim, the
// edges and corners included, on a portrait phone, a desktop monitor and a tall phone. Only the
// HUD's buttons keep their presses.
struct PressAnywhere : EndlessLevel, ::testing::WithParamInterface<Vector2> {
    void SetUp() override {
        screenPixels = GetParam();
        EndlessLevel::SetUp();
    }
};

TEST_P(PressAnywhere, EveryPixelOfThePlayAreaStartsTheAim) {
    const Vector2 area = Input::screenSize();
    const float left = 0.5f, right = area.x - 0.5f, bottom = 0.5f, top = area.y - 0.5f;
    const float midX = area.x / 2, midY = area.y / 2;
    const Vector2 presses[] = {{left, bottom},       {midX, bottom}, {right, bottom},
                               {left, midY},         {midX, midY},   {right, midY},
                               {left, top},          {midX, top},    {right, top},
                               {midX, bottom + 100}, {left, 230},    {right, area.y - 230}};
    for (const Vector2 at : presses) {
        SCOPED_TRACE("press at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        Press(at);
        HoldFor(0.2f);
        EXPECT_TRUE(Aiming());
        Release();  // where it pressed: the aim is given up and costs nothing
        Step();
        EXPECT_EQ(Energy(), 5);
    }
}

TEST_P(PressAnywhere, APressOnThePauseButtonPausesAndDoesNotAim) {
    GameObject* pause = world->FindByPath("Game/Canvas/PauseAndContinueWnd/Pause");
    ASSERT_NE(pause, nullptr);
    const Rect button = static_cast<RectTransform*>(pause->transform())->worldRect();
    Press({button.x + button.width / 2, button.y + button.height / 2});
    HoldFor(0.2f);
    EXPECT_FALSE(Aiming());
    EXPECT_FALSE(control->isPressing);
    Release();
}

INSTANTIATE_TEST_SUITE_P(Screens, PressAnywhere,
                         ::testing::Values(Vector2{1080, 1920}, Vector2{1920, 1080},
                                           Vector2{1080, 2400}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace upshot
