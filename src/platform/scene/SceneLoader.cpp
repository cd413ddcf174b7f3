/*
 * Builds object trees from content JSON in two passes and caches parsed files and finished
 * templates. BuildNode first creates every object and component and queues their JSON fields. Link
 * then reads those fields, when all objects of the file exist, so a reference may point to an
 * object that comes later. A node with a "template" key gets a clone of the object from
 * Templates::Get, which builds a template through the same FileBuild class. The first error stops
 * the build, and the objects made so far are freed with the FileBuild.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/ContentPaths.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/scene/Cloner.h"
#include "platform/scene/FieldCodec.h"

namespace upshot {
namespace {

/// One file being built: its objects, the field reads waiting for the link pass, and how
/// references by path find their targets.
class FileBuild {
public:
    explicit FileBuild(std::string file) { ctx_.file = std::move(file); }

    GameObject* BuildNode(const Json& node, const std::string& where, GameObject* parent);
    bool Link();
    bool failed() const { return ctx_.failed; }
    std::vector<std::vector<std::unique_ptr<GameObject>>> trees;  ///< per root, root first
    std::vector<GameObject*> roots;

private:
    // Field values waiting for Link. The fields pointer refers into the caller's JSON, which must
    // stay alive and unmoved until Link has finished.
    struct PendingRead {
        Component* component;
        const Json* fields;
        std::string where;
    };
    GameObject* Fail(const std::string& where, const std::string& message);
    GameObject* NewObject(const Json& node, const std::string& where, GameObject* parent);
    GameObject* InstanceOfTemplate(const Json& node, const std::string& where, GameObject* parent);
    bool ApplyNodeKeys(GameObject* go, const Json& node, const std::string& where);
    bool AddComponents(GameObject* go, const Json& list, const std::string& where);
    void Own(std::vector<std::unique_ptr<GameObject>> objects, GameObject* parent);
    GameObject* Resolve(const std::string& path) const;

    ReadContext ctx_;
    std::vector<PendingRead> pending_;
};

// Returns nullptr so that the functions returning an object can report and leave in one statement.
// In those returning bool, that nullptr converts to false.
GameObject* FileBuild::Fail(const std::string& where, const std::string& message) {
    ctx_.path = where;
    ctx_.Error(message);
    return nullptr;
}

// Without a parent the objects start a new tree. Otherwise they join the tree that holds the
// parent, found by comparing root transforms. They are appended, so the root stays first, as the
// users of front() need.
void FileBuild::Own(std::vector<std::unique_ptr<GameObject>> objects, GameObject* parent) {
    if (!parent) {
        roots.push_back(objects.front().get());
        trees.push_back(std::move(objects));
        return;
    }
    for (auto& tree : trees)
        if (tree.front()->transform() == parent->transform()->root()) {
            for (auto& o : objects) tree.push_back(std::move(o));
            return;
        }
}

// Creates the object before its children, since they attach to it. The place in error lines grows
// on the way down, for example "objects/0/children/2".
GameObject* FileBuild::BuildNode(const Json& node, const std::string& where, GameObject* parent) {
    if (!node.is_object()) return Fail(where, "an object node must be a JSON object");
    GameObject* go = node.contains("template") ? InstanceOfTemplate(node, where, parent)
                                               : NewObject(node, where, parent);
    if (!go) return nullptr;
    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array()) return Fail(where, "\"children\" must be a list");
        for (size_t i = 0; i < children.size(); ++i)
            if (!BuildNode(children[i], where + "/children/" + std::to_string(i), go))
                return nullptr;
    }
    return go;
}

GameObject* FileBuild::NewObject(const Json& node, const std::string& where, GameObject* parent) {
    // The transform's type comes first: a RectTransform entry makes this a UI object.
    const TypeInfo* transformType = &Transform::StaticType();
    // The transform is made together with the object, so its type must be known beforehand. If
    // several entries name a transform kind, the last one wins. Unknown types are passed over here
    // and reported by AddComponents.
    if (node.contains("components") && node["components"].is_array())
        for (const Json& c : node["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string())
                if (const TypeInfo* t = TypeRegistry::Find(c["type"].get<std::string>());
                    t && t->IsA(Transform::StaticType()))
                    transformType = t;
    // The name is read with the other node keys, where a wrong type is an error line.
    auto owned = std::make_unique<GameObject>("GameObject", *transformType);
    GameObject* go = owned.get();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(owned));
    Own(std::move(one), parent);
    return ApplyNodeKeys(go, node, where) ? go : nullptr;
}

GameObject* FileBuild::InstanceOfTemplate(const Json& node, const std::string& where,
                                          GameObject* parent) {
    if (!node["template"].is_string()) return Fail(where, "\"template\" must be a resource path");
    const std::string path = node["template"].get<std::string>();
    GameObject* original = Templates::Get(path);
    if (!original) return Fail(where, "no template " + path);
    Cloner cloner;
    // The template's values are copied now, while the node's own fields are read later in Link, so
    // the node's values win.
    cloner.CloneTree(original);
    cloner.CopyFields();
    // The root is fetched before TakeTree hands over the objects.
    GameObject* go = cloner.root();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    Own(cloner.TakeTree(), parent);
    return ApplyNodeKeys(go, node, where) ? go : nullptr;
}

bool FileBuild::ApplyNodeKeys(GameObject* go, const Json& node, const std::string& where) {
    // The root of a template file has an empty place, so its name is reported as "name" and not
    // "/name".
    const std::string prefix = where.empty() ? "" : where + "/";
    ctx_.path = prefix + "name";
    if (node.contains("name") && !FieldCodec<std::string>::Read(node["name"], go->name, ctx_))
        return false;
    ctx_.path = prefix + "tag";
    if (node.contains("tag") && !FieldCodec<std::string>::Read(node["tag"], go->tag, ctx_))
        return false;
    if (node.contains("active")) {
        bool active = true;
        ctx_.path = prefix + "active";
        if (!FieldCodec<bool>::Read(node["active"], active, ctx_)) return false;
        go->SetActiveFlagOnly(active);
    }
    if (node.contains("transform")) {
        if (!node["transform"].is_object()) return Fail(where, "\"transform\" must be an object");
        // Queued before the component entries. If a component entry for the same transform sets
        // the same field, that later value stays.
        pending_.push_back({go->transform(), &node["transform"], where + "/transform"});
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) return Fail(where, "\"components\" must be a list");
        if (!AddComponents(go, node["components"], where)) return false;
    }
    return true;
}

bool FileBuild::AddComponents(GameObject* go, const Json& list, const std::string& where) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = where + "/components/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Fail(at, "a component needs a \"type\"");
            return false;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) {
            Fail(at, "unknown component type " + typeName);
            return false;
        }
        // On a template copy an entry of a type the object already has overrides its fields.
        Component* c = go->GetComponent(*type);
        // Only an exact type match is reused. If the lookup returns a component of a derived type,
        // the entry gets a component of its own.
        if (c && c->GetType().name != typeName) c = nullptr;
        if (!c) {
            // NewObject has already created the chosen transform, and its entry is matched above.
            // This is reached, for example, when an entry asks for RectTransform on a template
            // copy that has a plain Transform.
            if (type->IsA(Transform::StaticType())) {
                Fail(at, typeName + " must be the object's only transform");
                return false;
            }
            c = go->AddComponent(*type);
            if (!c) {
                Fail(at, "cannot add " + typeName);
                return false;
            }
        }
        pending_.push_back({c, &entry, at + "." + typeName});
    }
    return true;
}

// Splits at the first slash: "Root/Child/Leaf" looks for a root named "Root" and then for
// "Child/Leaf" below it. If several roots share the name, the search goes on to the next when the
// rest is not found, while a path without a slash gives the first.
GameObject* FileBuild::Resolve(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name != head) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

bool FileBuild::Link() {
    ctx_.resolveRef = [this](const std::string& path) { return Resolve(path); };
    // This can load and build further template files while the current one is still being linked.
    ctx_.resolveTemplate = [](const std::string& path) { return Templates::Get(path); };
    for (const PendingRead& read : pending_) {
        const TypeInfo& type = read.component->GetType();
        for (auto it = read.fields->begin(); it != read.fields->end(); ++it) {
            if (it.key() == "type") continue;
            ctx_.path = read.where + "." + it.key();
            // "type" and "enabled" are handled before the field lookup, so a reflected field with
            // either name cannot be set from content.
            if (it.key() == "enabled") {
                bool enabled = true;
                if (!FieldCodec<bool>::Read(it.value(), enabled, ctx_)) return false;
                read.component->SetEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type.FindField(it.key());
            if (!field) {
                ctx_.Error(type.name + " has no field " + it.key());
                return false;
            }
            // Fields read before a failure keep their new values, which does no harm because the
            // callers drop the whole build.
            if (!field->read(*read.component, it.value(), ctx_)) return false;
        }
    }
    return true;
}

// ---- file cache ----

std::unordered_map<std::string, Json>& ParsedFiles() {
    static std::unordered_map<std::string, Json> files;
    return files;
}

/// Parsed JSON of a content file, cached; nullptr after an error line.
const Json* ParsedFile(const std::string& file) {
    auto& cache = ParsedFiles();
    if (auto it = cache.find(file); it != cache.end()) return &it->second;
    std::string error;
    std::optional<Json> parsed = ReadJsonFile(file, kContentJsonDepth, error);
    if (!parsed) {
        Log::Errorf("{} {}", file, error);
        return nullptr;
    }
    // References to unordered_map elements survive later insertions, so this pointer stays valid
    // while nested templates add their own files. Only ClearCache ends its life.
    return &cache.emplace(file, std::move(*parsed)).first->second;
}

struct TemplateCache {
    std::unordered_map<std::string, std::vector<std::unique_ptr<GameObject>>>
        trees;  // by resource path
    // Paths whose build is under way, used to detect templates that lead back to themselves.
    std::unordered_set<std::string> loading;
};
// Templates live for the whole run; the cache is never torn down at exit.
TemplateCache& Cache() {
    static TemplateCache* cache = new TemplateCache();
    return *cache;
}

// Accepts relative paths with forward slashes. Any ".." is refused, even inside a name such as
// "a..b".
bool IsSafeResourcePath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}

}  // namespace

std::optional<BuiltScene> SceneLoader::BuildScene(const std::string& name) {
    const std::string file = ContentPaths::Find("scenes/" + name, {".json"});
    if (file.empty()) {
        Log::Errorf("There is no scene named \"{}\"", name);
        return std::nullopt;
    }
    const Json* json = ParsedFile(file);
    if (!json) return std::nullopt;
    return BuildScene(*json, file);
}

std::optional<BuiltScene> SceneLoader::BuildScene(const Json& json, const std::string& file) {
    FileBuild build(file);
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        Log::Errorf("{}: a scene needs an \"objects\" list", file);
        return std::nullopt;
    }
    const Json& objects = json["objects"];
    // An empty "objects" list is no error and gives a scene without trees.
    for (size_t i = 0; i < objects.size(); ++i)
        if (!build.BuildNode(objects[i], "objects/" + std::to_string(i), nullptr))
            return std::nullopt;
    if (!build.Link()) return std::nullopt;
    return BuiltScene{std::move(build.trees)};
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildTree(const Json& node,
                                                                const std::string& file) {
    FileBuild build(file);
    // One node without a parent makes exactly one tree, and its children and nested template
    // copies are all appended to that tree.
    if (!build.BuildNode(node, "", nullptr) || !build.Link() || build.trees.empty()) return {};
    return std::move(build.trees.front());
}

GameObject* Templates::Get(const std::string& resourcePath) {
    TemplateCache& cache = Cache();
    if (auto it = cache.trees.find(resourcePath); it != cache.trees.end())
        return it->second.front().get();
    if (!IsSafeResourcePath(resourcePath)) {
        Log::Errorf("\"{}\" is not a resource path", resourcePath);
        return nullptr;
    }
    const std::string file = ContentPaths::Find(resourcePath, {".json"});
    if (file.empty()) {
        Log::Errorf("There is no template {}", resourcePath);
        return nullptr;
    }
    // If template A refers to B and B to A, the second request for A comes before A is in trees
    // and ends here instead of recursing without end.
    if (cache.loading.count(resourcePath)) {
        Log::Errorf("{}: the template refers to itself", file);
        return nullptr;
    }
    const Json* json = ParsedFile(file);
    if (!json) return nullptr;
    cache.loading.insert(resourcePath);
    auto tree = SceneLoader::BuildTree(*json, file);
    // Removed after a failed build too, or the next try would be reported as a self-reference. The
    // parsed JSON stays cached, so that try sees the same content until ClearCache.
    cache.loading.erase(resourcePath);
    if (tree.empty()) return nullptr;
    GameObject* root = tree.front().get();
    // Moving the vector does not move the objects, so root stays valid.
    cache.trees.emplace(resourcePath, std::move(tree));
    return root;
}

bool Templates::Exists(const std::string& resourcePath) {
    return IsSafeResourcePath(resourcePath) && !ContentPaths::Find(resourcePath, {".json"}).empty();
}

// Destroys the template objects and the parsed JSON, so pointers obtained from Get become invalid.
// It must not run during a build, whose queued reads may point into that JSON.
void Templates::ClearCache() {
    Cache().trees.clear();
    ParsedFiles().clear();
}

}  // namespace upshot
