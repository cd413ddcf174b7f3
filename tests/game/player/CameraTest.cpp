#include "EndlessLevel.h"

#include "core/EventHandler.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "ui/PauseAndContinueWnd.h"

namespace upshot {
namespace {

struct Listener {
    float rise = -1;
    int deaths = 0;
    int cameraMoves = 0;
    void OnReturnMoveY(float y, float) { rise = y; }
    void OnPlayerDeath() { ++deaths; }
    void OnCameraMove() { ++cameraMoves; }
};

struct CameraTest : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        EventHandler::ReturnMoveY.Subscribe(&listener, &Listener::OnReturnMoveY);
        EventHandler::PlayerDeath.Subscribe(&listener, &Listener::OnPlayerDeath);
        EventHandler::CameraMove.Subscribe(&listener, &Listener::OnCameraMove);
        zone = GameObject::FindWithTag("CameraController")->GetComponent<CameraFollow>();
    }
    void TearDown() override {
        EventHandler::ReturnMoveY.Unsubscribe(&listener, &Listener::OnReturnMoveY);
        EventHandler::PlayerDeath.Unsubscribe(&listener, &Listener::OnPlayerDeath);
        EventHandler::CameraMove.Unsubscribe(&listener, &Listener::OnCameraMove);
        EndlessLevel::TearDown();
    }
    /// The ball enters the zone at `y` rising at `vy`, then hangs still out of the way of physics.
    void EnterZone(float y, float vy) {
        ball->transform()->SetPosition({0, y, 0});
        body->SetVelocity({0, vy});
        zone->OnTriggerEnter2D(ball->GetComponent<Collider2D>());
        body->bodyType = RigidbodyType2D::Kinematic;
        body->SetVelocity({0, 0});
    }
    Listener listener;
    CameraFollow* zone = nullptr;
};

TEST_F(CameraTest, AGlideCoversContactHeightPlusOneSecondOfRiseInOneGameSecond) {
    EnterZone(4, 6);
    EXPECT_EQ(listener.cameraMoves, 1);
    Step(72);
    EXPECT_NEAR(Rig()->position().y, 5, 0.1f);  // halfway after half a second
    EXPECT_LT(listener.rise, 0);
    Step(80);
    EXPECT_FALSE(zone->trigger);
    EXPECT_NEAR(Rig()->position().y, 10, 0.1f);
    EXPECT_NEAR(listener.rise, 10, 0.1f);  // DeathLineRiderMove answered with ReturnMoveY
}

TEST_F(CameraTest, AFallingBallEndsTheGlideAtOnceWithNoRise) {
    EnterZone(3, -4);
    Step();
    EXPECT_FALSE(zone->trigger);
    EXPECT_FLOAT_EQ(listener.rise, 0);
    EXPECT_FLOAT_EQ(Rig()->position().y, 0);
}

TEST_F(CameraTest, DeathRefillsEnergyAndPutsBallAndRigBackAtTheBottom) {
    Rig()->SetPosition({0, 20, 0});
    zone->trigger = true;  // a glide under way stops too
    EnergyMgr::Instance()->energyCount = 2;
    body->SetVelocity({3, -2});
    ball->transform()->SetPosition({0, 11, 0});  // on the death line, 9 below the rig
    Step(3);
    EXPECT_EQ(listener.deaths, 1);
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(LitTanks(), 5);
    EXPECT_NEAR(ball->transform()->position().y, -5, 0.05f);
    EXPECT_NEAR(ball->transform()->position().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(Rig()->position().y, 0);
    EXPECT_FALSE(zone->trigger);
    EXPECT_EQ(world->sceneName(), "Level_Infinite");
}

TEST_F(CameraTest, DeathInHardModeReloadsTheLevelWithFullEnergy) {
    UIMgr::Instance()->GetUIScript<PauseAndContinueWnd>()->hardMode = true;
    Ref<PlayerBall> before = ball;
    EnergyMgr::Instance()->energyCount = 1;
    ball->transform()->SetPosition({0, -9, 0});
    Step(3);
    EXPECT_EQ(Energy(), 5);
    EXPECT_FALSE(before);  // a fresh level, a fresh ball
    auto* fresh = GameObject::FindWithTag("Player")->GetComponent<PlayerBall>();
    EXPECT_TRUE(fresh->isHardModeSpeed);
}

// A rocket or an attractor can carry the ball far above the rig. If it could pass over a side
// bound there, it would fall beside the death line and the run could never end.
TEST_F(CameraTest, TheSideBoundsHoldABallFlyingFarAboveTheRig) {
    for (float height : {0.f, 28.f, 45.f, 120.f}) {
        SCOPED_TRACE(height);
        body->gravityScale = 0;
        ball->transform()->SetPosition({4, height, 0});
        body->SetVelocity({12, 0});
        Step(144);
        EXPECT_LT(std::abs(ball->transform()->position().x), 5.775f);
    }
}

TEST_F(CameraTest, TheOneByOneAndAHalfScreenKeepsTheOrthographicSize) {
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 10);
}

TEST(CameraFit, ATallerScreenShowsMoreHeightAtTheSameWidth) {
    Input::Reset();
    Input::SetScreenSize({1080, 2400});
    World world;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->orthographicSize = 10;
    camera->AddComponent<CameraFollow>();
    EXPECT_FLOAT_EQ(camera->GetComponent<Camera>()->orthographicSize, 12.5f);
    Input::SetScreenSize({1080, 1920});
}

}  // namespace
}  // namespace upshot
