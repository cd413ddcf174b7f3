#pragma once
// A bare world holding one ball (tag "Player") with a weightless body, for the ball's own rules,
// and the two managers the ball reaches for (energy, windows).
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "player/EnergyMgr.h"
#include "player/PlayerBall.h"
#include "ui/UIMgr.h"

namespace upshot {

class BallWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Log::Clear();
        world = std::make_unique<World>();
        EnergyMgr::Create()->Init();
        UIMgr::Create();  // the ball looks for the pause menu's hard mode
        GameObject* go = GameObject::Create("Ball");
        go->tag = "Player";
        body = go->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        go->AddComponent<CircleCollider2D>();
        ball = go->AddComponent<PlayerBall>();
        Step();  // the ball's first frame takes its body
    }
    void TearDown() override { world.reset(); }

    void Step(int frames = 1, float dt = 1.0f / 144) {
        for (int i = 0; i < frames; ++i) world->Frame(dt);
    }
    /// Steps frames of 1/144 s until `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 144 + 0.5f)); }

    std::unique_ptr<World> world;
    Rigidbody2D* body = nullptr;
    PlayerBall* ball = nullptr;
};

}  // namespace upshot
