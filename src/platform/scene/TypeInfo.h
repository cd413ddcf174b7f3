#pragma once
// One reflection table per component type: its name, base, factory, serialized fields and callable
// methods. The same table serves the content loader (fields from JSON), Instantiate (copying
// fields and remapping references), delayed calls by name and the automation inspector.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace upshot {

using Json = nlohmann::json;
class Component;
class GameObject;
class Object;

/// Context of reading content or automation arguments: where we are (for error lines) and how
/// references by path and by template are resolved.
struct ReadContext {
    std::string file;  ///< content file, or "automation"
    std::string path;  ///< where inside the file, e.g. "objects/Ball/components/PlayerBall.speed"
    std::function<GameObject*(const std::string& path)> resolveRef;       ///< {"ref": path}
    std::function<GameObject*(const std::string& path)> resolveTemplate;  ///< {"template": path}
    bool failed = false;

    /// One error line naming the file and the place inside it; marks the read as failed.
    void Error(std::string_view message);
};

/// Old object → its copy, while Instantiate copies a tree.
struct CopyContext {
    const std::unordered_map<const Object*, Object*>& remap;
    template <typename T>
    T* Map(T* original) const {
        auto it = remap.find(original);
        return it == remap.end() ? original : static_cast<T*>(it->second);
    }
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(const Component& source, Component& target, const CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    /// Calls the method with JSON arguments; returns its result as JSON (null for void).
    std::function<Json(Component&, const Json& args, ReadContext&)> call;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<Component*()> create;  ///< empty for abstract types
    std::vector<FieldInfo> fields;       ///< this type's own fields (bases hold theirs)
    std::vector<MethodInfo> methods;
    /// Whether the type (or a base below Component) overrides the per-frame hooks; the world
    /// calls a hook only on components whose type has one.
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
    bool hasLateUpdate = true;
    /// The same for the trigger hooks: physics tells only the components whose type has one.
    bool hasTriggerEnter = true;
    bool hasTriggerExit = true;

    bool IsA(const TypeInfo& other) const;
    bool IsA(std::string_view otherName) const;
    const FieldInfo* FindField(std::string_view fieldName) const;     ///< searches the bases too
    const MethodInfo* FindMethod(std::string_view methodName) const;  ///< searches the bases too
    /// Every field of the type chain, the base's first.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
};

class TypeRegistry {
public:
    static void Add(const TypeInfo* type);
    static const TypeInfo* Find(std::string_view name);  ///< nullptr when unknown
    static const std::vector<const TypeInfo*>& All();
};

}  // namespace upshot
