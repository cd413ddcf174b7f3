#pragma once
// Builds objects from content JSON: scene files (content/scenes/<name>.json) and templates
// (content/Res/..., content/Wnd/...). The format, in short:
//
//   scene    {"objects": [node, ...]}
//   template node
//   node     {"name": "Ball", "tag": "Player", "active": true,
//             "transform": {"position": [0, -5, 0], "rotation": 0, "scale": [1, 1, 1]},
//             "components": [{"type": "PlayerBall", "enabled": true, "speed": 5, ...}],
//             "children": [node, ...]}
//   instance {"template": "Res/Ball", ...node keys that override or extend the copy...}
//   refs     {"ref": "Root/Child"} (path of names from the file's root objects),
//            {"template": "Res/Endless/DriftingBlock"}, optionally with "component": "TypeName"
//
// A component whose type is a Transform kind (RectTransform) replaces the object's transform.
// Any error (bad JSON, unknown type, wrong field type, dangling reference, missing template) is
// one error line naming the file and the place inside it, and the whole build fails.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace upshot {

struct BuiltScene {
    std::vector<std::vector<std::unique_ptr<GameObject>>> trees;  ///< one per root, root first
};

class SceneLoader {
public:
    /// The scene's objects, not yet in any world; nullopt after an error line.
    static std::optional<BuiltScene> BuildScene(const std::string& name);
    /// The same from a scene file's JSON (`file` names it in error lines).
    static std::optional<BuiltScene> BuildScene(const Json& json, const std::string& file);
    /// Builds a tree from a template file's JSON (tests, tools); root first, empty on error.
    static std::vector<std::unique_ptr<GameObject>> BuildTree(const Json& node,
                                                              const std::string& file);
};

/// Parsed and built templates, cached by resource path for the whole run.
class Templates {
public:
    /// The template object for "Res/Endless/DriftingBlock" (file
    /// content/Res/Endless/DriftingBlock.json); nullptr after an error line. A failed load is not
    /// cached, so a later call tries again.
    static GameObject* Get(const std::string& resourcePath);
    static bool Exists(const std::string& resourcePath);
    static void ClearCache();  ///< tests that switch content folders
};

}  // namespace upshot
