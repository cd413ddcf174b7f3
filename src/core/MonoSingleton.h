#pragma once
// Base of the game's manager components, reached everywhere as `T::Instance()`. The managers are
// components of the first scene (its "Managers" object), and a manager registers itself when it
// is created (the newest copy wins). A lookup never makes one: a scene without the manager is a
// content fault, said in one error line naming the missing manager.
//
// The contract at the call sites: the game's own code takes its managers as given and uses
// `Instance()` unchecked; code that also runs where the managers may be absent (the bot's and the
// automation's read-only looks, settings applied before the first scene) asks `IfPresent()` and
// checks. Whoever builds a world by hand (a test) adds the managers it uses with `Create()`.
#include <string>

#include "platform/base/Log.h"
#include "platform/scene/Singletons.h"
#include "platform/scene/World.h"

namespace upshot {

template <typename T>
class MonoSingleton : public Component {
public:
    /// The live manager: the registered one, else the scene's; nullptr, with one error line
    /// naming the manager, when there is none.
    static T* Instance() {
        if (T* live = IfPresent()) return live;
        if (!reportedMissing_) {
            Log::Errorf("no {} in the scene: the game's first scene holds its managers",
                        T::StaticType().name);
            reportedMissing_ = true;  // once until one appears: a missing manager is one fault
        }
        return nullptr;
    }

    /// The live manager, or nullptr without a word, for callers that go on without it.
    static T* IfPresent() {
        if (T* live = instance_.get()) return live;
        if (T* found = FindObjectOfType<T>()) {
            instance_ = found;
            reportedMissing_ = false;
            return found;
        }
        return nullptr;
    }

    /// Adds a manager on a new object named after its class, for worlds built by hand; its Awake
    /// registers it. Nullptr when no world runs.
    static T* Create() {
        GameObject* holder = GameObject::Create(std::string(T::StaticType().name));
        return holder ? holder->template AddComponent<T>() : nullptr;
    }

    virtual void Init() {}

protected:
    void Awake() override { Register(); }
    /// Stores this component as the instance, replacing whatever was stored.
    void Register() {
        instance_ = static_cast<T*>(this);
        reportedMissing_ = false;
        Singletons::Set(T::StaticType().name, this);
    }

private:
    static inline Ref<T> instance_;
    static inline bool reportedMissing_ = false;
};

}  // namespace upshot
