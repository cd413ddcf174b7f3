#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as "none" (nullptr) once the
// object has been destroyed, so game code can test a dead manager or a released item safely.
#include <type_traits>

#include "platform/scene/Object.h"

namespace upshot {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: a Ref reads like a pointer
    Ref(T* object) { Reset(object); }  // NOLINT
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }  // NOLINT

    /// The object, or nullptr when none was set or it has been destroyed.
    T* get() const { return (ptr_ && Object::IsAlive(slot_, generation_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT

    void Reset(T* object = nullptr) {
        ptr_ = object;
        slot_ = object ? static_cast<const Object*>(object)->slot() : 0;
        generation_ = object ? static_cast<const Object*>(object)->generation() : 0;
    }

    /// The pointer as it was set, alive or not (for identity comparisons and remapping).
    T* raw() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <typename T, typename U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <typename T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}

}  // namespace upshot
