/*
 * Builds the objects that the physics tests share and records the trigger calls they receive. The
 * balls and boxes made here carry a probe that writes to the scene's one journal. Step adds a bar
 * after each frame, so a test can tell in which step a call came, and TakeJournal empties the list
 * so that the next check starts afresh.
 */
#include "PhysicsScene.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(TriggerProbe) {}

void TriggerProbe::OnTriggerEnter2D(Collider2D* other) {
    // A probe without a journal records nothing but still runs its callback.
    if (journal) journal->push_back(name() + ":enter:" + other->name());
    if (onEnter) onEnter(other);
}

void TriggerProbe::OnTriggerExit2D(Collider2D* other) {
    if (journal) journal->push_back(name() + ":exit:" + other->name());
}

GameObject* PhysicsScene::MakeBall(const std::string& name, Vector2 at, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    // Without gravity a ball stays where it was put until a test pushes it.
    go->AddComponent<Rigidbody2D>()->gravityScale = 0;
    go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    AddProbe(go);
    return go;
}

BoxCollider2D* PhysicsScene::MakeBox(const std::string& name, Vector2 at, Vector2 size,
                                     bool trigger, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    AddProbe(go);
    return box;
}

TriggerProbe* PhysicsScene::AddProbe(GameObject* object) {
    auto* probe = object->AddComponent<TriggerProbe>();
    probe->journal = &journal;
    return probe;
}

void PhysicsScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(Time::fixedDeltaTime());
        journal.push_back("|");
    }
}

std::string PhysicsScene::TakeJournal() {
    std::string out;
    for (const std::string& line : journal) out += (out.empty() ? "" : " ") + line;
    journal.clear();
    return out;
}

}  // namespace upshot
