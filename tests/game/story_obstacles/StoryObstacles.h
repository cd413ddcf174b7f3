#pragma once
// The real game in a running level, with level obstacles and queue pools made from the templates
// in content/Res/Level, placed by hand far above the course, and the ball's collider to touch
// them with.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "EndlessLevel.h"
#include "pieces/ExplosionPool.h"
#include "pieces/QueuePool.h"
#include "platform/anim/Animator.h"
#include "platform/base/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneLoader.h"
#include "story_pieces/StoryObstacle.h"

namespace upshot {

struct StoryObstacles : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        if (HasFatalFailure()) return;
        HoldBallStill();
        if (HasFatalFailure()) return;
        course = GameObject::Create("TestCourse");
        course->transform()->SetPosition(
            {0, 100, 0});  // far above the endless course, out of reach
        companion = MakeToucher("TestCompanion", "GR");
        stranger = MakeToucher("TestStranger", "Untagged");
        Random::InitState(7);
        Log::Clear();
        audio->ClearRecords();
    }

    /// An object of template Res/Story/<kind> at `at`; `requiredCount` stands in for the scene's
    /// value. Its first frame (Init) has run on return.
    template <typename T = StoryObstacle>
    T* Place(const std::string& kind, Vector3 at = {0, 100, 0},
             std::optional<int> requiredCount = std::nullopt) {
        GameObject* made = Spawn("Res/Story/" + kind, at);
        T* obstacle = made ? made->GetComponent<T>() : nullptr;
        EXPECT_NE(obstacle, nullptr) << kind;
        if (!obstacle) return nullptr;
        if (requiredCount) obstacle->requiredCount = *requiredCount;
        Step();
        return obstacle;
    }
    /// A queue pool from template Res/Story/<name>, with `refillCount` items per refill.
    QueuePool* PlacePool(const std::string& name, int refillCount) {
        GameObject* templ = Templates::Get("Res/Story/" + name);
        EXPECT_NE(templ, nullptr) << name;
        if (!templ) return nullptr;
        QueuePool* pattern = templ->GetComponent<QueuePool>();
        const int kept = pattern->refillCount;
        pattern->refillCount = refillCount;  // the copy takes it before its Awake fills it
        GameObject* made = Instantiate(templ, course->transform());
        pattern->refillCount = kept;
        return made ? made->GetComponent<QueuePool>() : nullptr;
    }
    GameObject* Spawn(const std::string& resource, Vector3 at) {
        GameObject* templ = Templates::Get(resource);
        EXPECT_NE(templ, nullptr) << resource;
        if (!templ) return nullptr;
        GameObject* made = Instantiate(templ, course->transform());
        made->transform()->SetPosition(at);
        return made;
    }
    Collider2D* MakeToucher(const std::string& name, const std::string& tag) {
        GameObject* go = GameObject::Create(name, course->transform());
        go->tag = tag;
        go->transform()->SetPosition({50, 100, 0});
        auto* collider = go->AddComponent<CircleCollider2D>();
        collider->SetTrigger(true);
        return collider;
    }

    void Touch(StoryObstacle* obstacle, Collider2D* by = nullptr) {
        obstacle->RunTriggerEnter(by ? by : ballCollider);
    }
    /// Frames of 1/144 s until `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 144 + 0.5f)); }
    static bool Breaking(const StoryObstacle* obstacle) {
        return obstacle->animator && obstacle->animator->GetBool("Death");
    }
    /// How many times the effect `clip` was played since the last ClearRecords.
    int Played(const std::string& clip) const {
        const auto& plays = audio->Plays();
        return static_cast<int>(std::count_if(
            plays.begin(), plays.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
    }
    int Explosions() const {
        return ExplosionPool::Instance ? ExplosionPool::Instance->ActiveCount() : 0;
    }
    /// The items of `pool` that are out now.
    static std::vector<GameObject*> Out(const QueuePool* pool) {
        std::vector<GameObject*> out;
        for (Transform* child : pool->transform()->children())
            if (child->gameObject()->activeSelf()) out.push_back(child->gameObject());
        return out;
    }
    static int Items(const QueuePool* pool) { return pool->transform()->childCount(); }
    void SetEnergy(int count) { EnergyMgr::Instance()->energyCount = count; }
    int MaxEnergy() const { return EnergyMgr::Instance()->maxEnergyCount; }

    Collider2D* companion = nullptr;
    Collider2D* stranger = nullptr;
    GameObject* course = nullptr;
};

}  // namespace upshot
