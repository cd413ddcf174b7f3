#pragma once
// Base of everything that lives in a scene (game objects and their components). Each object takes
// a slot in a generation-checked table, so a weak handle (Ref) can tell a destroyed object from a
// live one even after its memory has been reused.
#include <cstdint>
#include <string>

namespace upshot {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Number unique to this object for the whole run (automation's "id").
    int64_t GetInstanceID() const { return instanceId_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    /// True while the object at `slot` is still the one of that `generation`.
    static bool IsAlive(uint32_t slot, uint32_t generation);
    /// The live object with that instance id, or nullptr (linear in the number of live objects).
    static Object* FindByInstanceID(int64_t id);

private:
    uint32_t slot_;
    uint32_t generation_;
    int64_t instanceId_;
};

}  // namespace upshot
