/*
 * Maps behaviour names to factories in one process-wide list, which Register fills and Has and
 * Create search through Find.
 */
#include "platform/anim/StateBehaviourRegistry.h"

#include <vector>

#include "platform/base/Log.h"

namespace upshot {
namespace {

struct Entry {
    std::string name;
    StateBehaviourRegistry::Factory factory;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;  // filled by static initialisers: created on first use
    return entries;
}

// Linear search. The pointer leads into the vector, so use it before another Register, whose
// push_back may move the entries.
const Entry* Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

bool StateBehaviourRegistry::Register(const std::string& name, Factory factory) {
    // The first registration wins; a later one leaves the list unchanged.
    if (Find(name)) {
        Log::Errorf("State behaviour {} is registered twice", name);
        return false;
    }
    Entries().push_back({name, std::move(factory)});
    return true;
}

bool StateBehaviourRegistry::Has(std::string_view name) { return Find(name) != nullptr; }

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
    const Entry* e = Find(name);
    return e ? e->factory() : nullptr;
}

}  // namespace upshot
