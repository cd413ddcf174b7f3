/*
 * Hands out parsed controllers by name from one map that lasts as long as the program. The first
 * request for a name checks it, finds the file, parses the JSON and passes it to the reader; later
 * requests get the stored pointer, even a null one. A corrected file is therefore read again only
 * after ClearCache. Callers share ownership, so a controller still in use outlives its map entry.
 */
#include "platform/anim/AnimatorControllerLibrary.h"

#include <algorithm>
#include <unordered_map>

#include "platform/anim/AnimatorControllerReader.h"
#include "platform/base/ContentPaths.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"

namespace upshot {
namespace {

std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// Controller names become file names: no way out of the anim folder.
bool IsValidName(const std::string& name) {
    // A single dot fails the character test as well, since callers leave out the extension:
    // "menu/Fade" passes, "Fade.json" does not.
    return !name.empty() && name.find("..") == std::string::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '/';
           });
}

std::shared_ptr<const AnimatorController> Load(const std::string& name) {
    const std::string relative = "anim/" + name + ".json";
    if (!IsValidName(name)) {
        Log::Errorf("Animation controller \"{}\" is not a valid name", name);
        return nullptr;
    }
    const std::string file = ContentPaths::Find("anim/" + name, {".json"});
    if (file.empty()) {
        Log::Errorf("{}: animation controller not found", relative);
        return nullptr;
    }
    std::string error;
    const std::optional<Json> json = ReadJsonFile(file, kContentJsonDepth, error);
    if (!json) {
        Log::Errorf("{} {}", relative, error);
        return nullptr;
    }
    auto controller = AnimatorControllerReader::Read(*json, name, relative);
    // The reader has already reported what is wrong and where, so a second message here would
    // break the one-line rule.
    if (!controller) return nullptr;
    return std::make_shared<const AnimatorController>(std::move(*controller));
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(const std::string& name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto controller = Load(name);
    cache.emplace(name, controller);  // failures too: one error line per name
    return controller;
}

void AnimatorControllerLibrary::ClearCache() { Cache().clear(); }

}  // namespace upshot
