/*
 * Answers questions about component types by walking from a type through its `base` links until
 * they end. Lookups start at the most derived type, while ForEachField recurses first so that base
 * fields come out ahead. A process-wide list holds the registered types as plain pointers, so a
 * registered type has to outlive its use there.
 */
#include "platform/scene/TypeInfo.h"

#include "platform/base/Log.h"

namespace upshot {

void ReadContext::Error(std::string_view message) {
    failed = true;
    if (path.empty())
        Log::Errorf("{}: {}", file, message);
    else
        Log::Errorf("{}: {}: {}", file, path, message);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

bool TypeInfo::IsA(std::string_view otherName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == otherName) return true;
    return false;
}

// The nearest type wins, so a derived field hides a base field of the same name. The result points
// into `fields` and goes stale if that vector grows.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    if (base) base->ForEachField(visit);
    for (const FieldInfo& f : fields) visit(f);
}

namespace {
std::vector<const TypeInfo*>& Types() {
    // Built on the first call, so types can be registered from static initialisers in any order.
    static std::vector<const TypeInfo*> types;
    return types;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo* type) {
    if (Find(type->name)) {
        Log::Errorf("Component type {} is registered twice", type->name);
        return;
    }
    Types().push_back(type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (const TypeInfo* t : Types())
        if (t->name == name) return t;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return Types(); }

}  // namespace upshot
