#pragma once
// The real game taken into one of the story levels, with helpers to read the level's layout and
// to move the ball around.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Level.h"
#include "flow/GameBootstrap.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/CameraFollow.h"
#include "ui/StartWnd.h"
#include "ui/UIMgr.h"

namespace upshot {

inline std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (const auto& line : Log::Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

struct StoryLevel : GameFixture {
    /// Enters `level` as the story does (the start window gone) and runs its first frames.
    void Enter(Level level) {
        UIMgr* ui = UIMgr::Instance();
        if (ui->windowScripts.count(StartWnd::StaticType().name)) ui->DestroyUI<StartWnd>();
        flow()->EnterLevel(level);
        Step(3);
    }
    /// Every object of the loaded scene, inactive ones (pooled items) included.
    std::vector<GameObject*> SceneObjects() const {
        std::vector<GameObject*> all;
        world->ForEachObject([&all](GameObject* go) {
            // The managers' tree outlives every scene: it is not the level's.
            if (!go->transform()->root()->gameObject()->GetComponent<GameBootstrap>())
                all.push_back(go);
            return true;
        });
        return all;
    }
    GameObject* Ball() const { return GameObject::FindWithTag("Player"); }
    CameraFollow* Follow() const {
        GameObject* zone = GameObject::FindWithTag("CameraController");
        return zone ? zone->GetComponent<CameraFollow>() : nullptr;
    }
    /// Puts the ball at `y` above the centre line, at rest and out of gravity's reach.
    void HoldBallAt(float y) {
        GameObject* ball = Ball();
        ASSERT_NE(ball, nullptr);
        auto* body = ball->GetComponent<Rigidbody2D>();
        body->gravityScale = 0;
        body->SetVelocity({0, 0});
        ball->transform()->SetPosition({0, y, 0});
    }
    /// A press and release on the middle of the screen (the launch control's area).
    void Tap() {
        Input::QueuePointer(PointerAction::Down, {540, 960});
        Step();
        Input::QueuePointer(PointerAction::Up, {540, 960});
        Step();
    }
};

}  // namespace upshot
