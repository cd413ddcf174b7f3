#pragma once
// StateBehaviourRegistry: state behaviour classes by name, so controller files can name them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/StateBehaviour.h"

namespace upshot {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;

    /// Makes `name` usable in controller files; false (and an error line) if it is taken.
    static bool Register(const std::string& name, Factory factory);
    template <typename T>
    static bool Register(const std::string& name) {
        return Register(name, [] { return std::make_unique<T>(); });
    }
    static bool Has(std::string_view name);
    /// A new instance of the behaviour called `name`, or nullptr when none is registered.
    static std::unique_ptr<StateBehaviour> Create(std::string_view name);
};

/// Registers a StateBehaviour class under its own name; write it once, at namespace scope, in the
/// class's .cpp file.
#define UPSHOT_STATE_BEHAVIOUR(Type)                                   \
    [[maybe_unused]] static const bool upshot_state_behaviour_##Type = \
        ::upshot::StateBehaviourRegistry::Register<Type>(#Type)

}  // namespace upshot
