#pragma once
// A small physics playground for the tests: a world, helpers that build balls, boxes and trigger
// zones, a component that writes the trigger calls it receives into a journal, and a step helper.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace upshot {

/// Writes "<object>:enter:<other object>" and "<object>:exit:<other object>" into a journal.
class TriggerProbe : public Component {
    UPSHOT_COMPONENT(TriggerProbe, Component)
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider2D*)> onEnter;  ///< runs after the journal line

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

class PhysicsScene : public ::testing::Test {
public:
    std::vector<std::string> journal;  // before the world: the probes write here until it closes
    World world;

    /// A dynamic ball without gravity: a rigid body, a solid circle of radius 0.5 and a probe.
    GameObject* MakeBall(const std::string& name, Vector2 at, Transform* parent = nullptr);
    /// A box collider without a rigid body (so with a static body of its own), and a probe.
    BoxCollider2D* MakeBox(const std::string& name, Vector2 at, Vector2 size, bool trigger,
                           Transform* parent = nullptr);
    TriggerProbe* AddProbe(GameObject* object);

    /// Runs `frames` frames of one fixed step each; each adds "|" to the journal after it.
    void Step(int frames = 1);
    /// The journal joined by spaces, then cleared.
    std::string TakeJournal();
};

}  // namespace upshot
