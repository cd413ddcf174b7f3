#include "platform/scene/Object.h"

#include <vector>

namespace upshot {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    int64_t nextId = 1;
};
// Never destroyed: objects held by other statics (the template cache) outlive any static table.
SlotTable& Table() {
    static SlotTable* table = new SlotTable();
    return *table;
}
}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    instanceId_ = t.nextId++;
}

Object::~Object() {
    SlotTable& t = Table();
    t.slots[slot_].object = nullptr;
    ++t.slots[slot_].generation;  // every handle to this object is stale from now on
    t.free.push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    return slot < t.slots.size() && t.slots[slot].generation == generation &&
           t.slots[slot].object != nullptr;
}

Object* Object::FindByInstanceID(int64_t id) {
    for (const Slot& s : Table().slots)
        if (s.object && s.object->GetInstanceID() == id) return s.object;
    return nullptr;
}

}  // namespace upshot
