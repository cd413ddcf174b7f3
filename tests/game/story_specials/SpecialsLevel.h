#pragma once
// The real game in a running level (the ball, the camera rig with its trigger zone and death line,
// the managers), with the story levels' pickup and special templates placed by hand. The ball
// floats (no gravity) so only what the test does moves it.
#include <string>

#include "EndlessLevel.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneLoader.h"

namespace upshot {

struct SpecialsLevel : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        if (HasFatalFailure()) return;
        HoldBallStill();
        if (HasFatalFailure()) return;
        // The endless spawner's obstacles (children of its pools) would get in the ball's way.
        GameObject* spawner = world->FindByPath("EndlessSpawner");
        ASSERT_NE(spawner, nullptr);
        spawner->SetActive(false);
        follow = GameObject::FindWithTag("CameraController")->GetComponent<CameraFollow>();
        ASSERT_NE(follow, nullptr);
        Log::Clear();
    }

    /// A copy of template Res/Story/<name> at `at` (under `parent`, if given), after its first
    /// frame.
    GameObject* Place(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        GameObject* templ = Templates::Get("Res/Story/" + name);
        EXPECT_NE(templ, nullptr) << name;
        if (!templ) return nullptr;
        GameObject* copy = Instantiate(templ, parent);
        copy->transform()->SetPosition(at);
        Step();
        return copy;
    }
    template <typename T>
    T* PlaceKind(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        GameObject* copy = Place(name, at, parent);
        T* kind = copy ? copy->GetComponent<T>() : nullptr;
        EXPECT_NE(kind, nullptr) << name;
        return kind;
    }
    /// The ball, still, at `at` moving with `velocity`.
    void PutBall(Vector3 at, Vector2 velocity) {
        ball->transform()->SetPosition(at);
        body->SetVelocity(velocity);
    }
    /// Frames of 1/144 s until `seconds` of game time have passed (the level runs at time scale 1).
    void StepSecondsOfGameTime(float seconds) { Step(static_cast<int>(seconds * 144 + 0.5f)); }
    Vector3 BallAt() const { return ball->transform()->position(); }
    float DeathLineY() const {
        return world->FindByPath("ControlSystem/CameraRig/DeathLine")->transform()->position().y;
    }
    static bool ColliderOn(const Component* c) { return c->GetComponent<Collider2D>()->enabled(); }

    CameraFollow* follow = nullptr;
};

}  // namespace upshot
