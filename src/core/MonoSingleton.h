#pragma once
// Base of the game's manager components, reached everywhere as `T::Instance()`. A manager
// registers itself when it is created (the newest copy wins); `Instance()` finds the live one,
// searches the scene for one, or makes a bare one on a new object "Singleton of<T>".
#include <string>

#include "platform/scene/Singletons.h"
#include "platform/scene/World.h"

namespace upshot {

template <typename T>
class MonoSingleton : public Component {
public:
    /// The registered manager, found or created on demand; never nullptr while a world runs.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        if (T* found = FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        GameObject* holder = GameObject::Create("Singleton of" + T::StaticType().name);
        if (!holder) return nullptr;
        return holder->template AddComponent<T>();  // its Awake registers it
    }

    virtual void Init() {}

protected:
    void Awake() override { Register(); }
    /// Stores this component as the instance, replacing whatever was stored.
    void Register() {
        instance_ = static_cast<T*>(this);
        Singletons::Set(T::StaticType().name, this);
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace upshot
