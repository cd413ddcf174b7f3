#pragma once
// Loads resources below "Res/" by name, caches each one, and hands out a fresh copy per request:
// object templates (a new instance each time) and audio clips (the shared, read-only clip).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "core/MonoSingleton.h"
#include "platform/audio/AudioClip.h"

namespace upshot {

class ResMgr : public MonoSingleton<ResMgr> {
    UPSHOT_COMPONENT(ResMgr, Component)
public:
    static constexpr const char* assetPath = "Res/";

    void Init() override;

    /// A new copy of the template "Res/" + name, or nullptr after an error line.
    GameObject* LoadResObject(const std::string& name);
    /// The clip at "Res/" + name, or nullptr after an error line (a missing clip is not kept).
    std::shared_ptr<AudioClip> LoadResAudio(const std::string& name);

    template <typename T>
    auto LoadRes(const std::string& name) {
        if constexpr (std::is_same_v<T, AudioClip>)
            return LoadResAudio(name);
        else
            return LoadResObject(name);
    }

private:
    using Entry = std::variant<std::monostate, Ref<GameObject>, std::shared_ptr<AudioClip>>;
    /// The cached entry for `name`, loading it when the cache has none (or an empty one).
    template <typename T>
    const T* LoadResTemplate(const std::string& name);
    bool Ready(const std::string& name) const;

    std::optional<std::unordered_map<std::string, Entry>> cacheDic;  ///< made by Init
};

}  // namespace upshot
