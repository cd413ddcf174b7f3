#pragma once
// The real game in the endless level, with the ball, the camera rig and the launch control, and
// a pointer to press, drag and release.
#include "GameFixture.h"
#include "core/TimeMgr.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/CameraFollow.h"
#include "player/ControlRangeWnd.h"
#include "player/EnergyMgr.h"
#include "player/EnergyTankWnd.h"
#include "player/PlayerBall.h"
#include "player/PlayerControlMgr.h"
#include "ui/UIMgr.h"

namespace upshot {

struct EndlessLevel : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        Settings::Current().relaunchLearned =
            true;  // the lesson's slow motion has a test of its own
        Click("Game/Canvas/StartWnd/BG/Buttons/Start");
        Step(150);
        ASSERT_EQ(world->sceneName(), "Level_Infinite");
        ball = GameObject::FindWithTag("Player")->GetComponent<PlayerBall>();
        ASSERT_NE(ball, nullptr);
        body = ball->GetComponent<Rigidbody2D>();
        control = PlayerControlMgr::Instance();
        tanks = UIMgr::Instance()->GetUIScript<EnergyTankWnd>();
        range = UIMgr::Instance()->GetUIScript<ControlRangeWnd>();
        ASSERT_NE(tanks, nullptr);
        ASSERT_NE(range, nullptr);
    }
    void Press(Vector2 at) {
        Input::QueuePointer(PointerAction::Down, at);
        pointer = at;
        Step();
    }
    void MoveTo(Vector2 at) {
        Input::QueuePointer(PointerAction::Move, at);
        pointer = at;
        Step();
    }
    void Release() {
        Input::QueuePointer(PointerAction::Up, pointer);
        Step();
    }
    /// The ball floats where it is (no gravity, no speed), so a test brings to it what it meets.
    void HoldBallStill() {
        ballCollider = ball->GetComponent<Collider2D>();
        ASSERT_NE(ballCollider, nullptr);
        body->gravityScale = 0;
        body->SetVelocity({0, 0});
    }
    /// Frames of 1/144 s of real time, whatever the time scale.
    void HoldFor(float realSeconds) { Step(static_cast<int>(realSeconds * 144 + 0.5f)); }
    int Energy() const { return EnergyMgr::Instance()->energyCount; }
    int LitTanks() const {
        int lit = 0;
        for (const auto& tank : tanks->Energies) lit += tank->activeSelf();
        return lit;
    }
    float Darkness() const { return control->blackScreen->color.a; }
    bool Aiming() const { return range->gameObject()->activeInHierarchy(); }
    Transform* Rig() const { return world->FindByPath("ControlSystem/CameraRig")->transform(); }

    PlayerBall* ball = nullptr;
    Rigidbody2D* body = nullptr;
    Collider2D* ballCollider = nullptr;  // set by HoldBallStill
    PlayerControlMgr* control = nullptr;
    EnergyTankWnd* tanks = nullptr;
    ControlRangeWnd* range = nullptr;
    Vector2 pointer{};
};

}  // namespace upshot
