#pragma once
// The endless level with our own pools of the endless templates, placed by hand, and the ball's
// collider to touch them with.
#include <map>
#include <string>

#include "EndlessLevel.h"
#include "core/EventHandler.h"
#include "endless_pieces/EndlessObstaclePool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneLoader.h"

namespace upshot {

struct PooledLevel : EndlessLevel {
    void SetUp() override {
        EndlessLevel::SetUp();
        if (HasFatalFailure()) return;
        ballCollider = ball->GetComponent<Collider2D>();
        ASSERT_NE(ballCollider, nullptr);
        pools = GameObject::Create("TestPools");
        pools->transform()->SetPosition({0, 100, 0});  // far above the course, out of reach
        companion = MakeToucher("TestCompanion", "GR");
        stranger = MakeToucher("TestStranger", "Untagged");
        deadLine = MakeToucher("TestDeadLine", "DeadLine");
        bound = MakeToucher("TestBound", "Bound");
        // Drops what loading the level logged, so that ErrorLines counts from the start of the
        // case.
        Log::Clear();
    }

    /// The pool of template Res/Endless/<name>, made on first use.
    EndlessObstaclePool* Pool(const std::string& name) {
        // A reference to the map slot, null on first use, so the assignment further down also
        // stores the new pool.
        EndlessObstaclePool*& pool = poolsByName[name];
        if (pool) return pool;
        GameObject* templ = Templates::Get("Res/Endless/" + name);
        EXPECT_NE(templ, nullptr) << name;
        GameObject* holder = GameObject::Create("Pool: " + name, pools->transform());
        // The holder is inactive until the prefab is set, so the pool is not active before it has
        // its template.
        holder->SetActive(false);
        pool = holder->AddComponent<EndlessObstaclePool>();
        pool->SetPrefab(templ ? templ->GetComponent<EndlessObstacle>() : nullptr);
        holder->SetActive(true);
        return pool;
    }
    /// An object of template `name`, out and placed at `at`.
    template <typename T = EndlessObstacle>
    T* Take(const std::string& name, Vector3 at = {0, 100, 0}) {
        EndlessObstacle* ob = Pool(name)->Get();
        EXPECT_NE(ob, nullptr) << name;
        if (ob) ob->transform()->SetPosition(at);
        // Gives null when the object is not a T, so callers asking for a specific kind have to be
        // sure of the template or check.
        return dynamic_cast<T*>(ob);
    }
    // Makes a trigger 50 units to the side of where Take puts objects by default, so that it meets
    // them through Touch and not by chance.
    Collider2D* MakeToucher(const std::string& name, const std::string& tag) {
        GameObject* go = GameObject::Create(name, pools->transform());
        go->tag = tag;
        go->transform()->SetPosition({50, 100, 0});
        auto* collider = go->AddComponent<CircleCollider2D>();
        collider->SetTrigger(true);
        return collider;
    }
    // Calls the handler directly, so one call is one contact, wherever the two objects stand.
    static void Touch(EndlessObstacle* ob, Collider2D* by) { ob->RunTriggerEnter(by); }
    // A pooled object is active while it is out and inactive while it is kept.
    bool Out(const EndlessObstacle* ob) const { return ob->gameObject()->activeSelf(); }
    int ErrorLines() const { return Log::ErrorCount(); }

    Collider2D* ballCollider = nullptr;
    Collider2D* companion = nullptr;
    Collider2D* stranger = nullptr;
    Collider2D* deadLine = nullptr;
    Collider2D* bound = nullptr;
    GameObject* pools = nullptr;
    std::map<std::string, EndlessObstaclePool*> poolsByName;
};

}  // namespace upshot
