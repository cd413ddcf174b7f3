#pragma once
// A component that writes every hook it receives into a journal, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace upshot {

std::vector<std::string>& Journal();
/// The journal's lines joined by spaces, then cleared.
std::string TakeJournal();

class Probe : public Component {
    UPSHOT_COMPONENT(Probe, Component)
public:
    std::string label = "p";
    int count = 0;
    float speed = 1;
    Ref<GameObject> target;
    Ref<Probe> other;
    std::vector<Ref<GameObject>> list;
    bool spawnOnUpdate = false;

    void Ping() { Journal().push_back(label + ":Ping"); }
    int Add(int a, int b) { return a + b; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override;
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

}  // namespace upshot
