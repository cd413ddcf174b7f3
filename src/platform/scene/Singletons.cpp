/*
 * Maps class names to weakly held instances. Set replaces an earlier entry, and Get returns
 * nullptr both for an unknown name and for an instance that has since been destroyed.
 */
#include "platform/scene/Singletons.h"

#include <unordered_map>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace upshot {
namespace {
std::unordered_map<std::string, Ref<Component>>& Table() {
    static std::unordered_map<std::string, Ref<Component>> table;
    return table;
}
}  // namespace

void Singletons::Set(std::string_view className, Component* instance) {
    Table()[std::string(className)] = instance;
}

Component* Singletons::Get(std::string_view className) {
    auto it = Table().find(std::string(className));
    return it == Table().end() ? nullptr : it->second.get();
}

}  // namespace upshot
