/*
 * Registers Probe's members by name and keeps one journal shared by all probes, which their hooks
 * append to and TakeJournal empties.
 */
#include "Probe.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(Probe) {
    t.Field("label", &Probe::label);
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("target", &Probe::target);
    t.Field("other", &Probe::other);
    t.Field("list", &Probe::list);
    t.Method("Ping", &Probe::Ping);
    t.Method("Add", &Probe::Add);
}

// A function-local static, so it is built on first use and its lines outlast the probes and worlds
// that wrote them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::string TakeJournal() {
    std::string out;
    for (const std::string& line : Journal()) out += (out.empty() ? "" : " ") + line;
    Journal().clear();
    return out;
}

void Probe::Update() {
    Note("Update");
    if (spawnOnUpdate) {
        // Cleared before the child is made. The child's own flag starts false, so one request
        // gives one child.
        spawnOnUpdate = false;
        GameObject* child = GameObject::Create("spawned");
        child->AddComponent<Probe>()->label = "s";  // Awake/OnEnable ran with the default label
    }
}

}  // namespace upshot
