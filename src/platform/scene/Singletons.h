#pragma once
// The managers that register themselves as their class's one instance, by class name. The game's
// singleton base writes here; automation reads it ("singleton": "UIMgr").
#include <string>
#include <string_view>

namespace upshot {

class Component;

class Singletons {
public:
    static void Set(std::string_view className, Component* instance);
    /// The live registered instance, or nullptr.
    static Component* Get(std::string_view className);
};

}  // namespace upshot
