/*
 * Loads templates and clips by name through one cache keyed by that name. Both public loaders
 * first ask Ready, then LoadResTemplate, which returns a pointer into the cache or null. Objects
 * are instantiated from the cached template, while clips are shared.
 */
#include "core/ResMgr.h"

#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneLoader.h"

namespace upshot {

UPSHOT_REFLECT(ResMgr) {}

void ResMgr::Init() {
    MonoSingleton::Init();
    // Creates the map that Ready looks for; a repeated Init replaces it with an empty one.
    cacheDic.emplace();
}

bool ResMgr::Ready(const std::string& name) const {
    if (cacheDic) return true;
    Log::Errorf("ResMgr cannot load {}: it has not been initialised", name);
    return false;
}

template <typename T>
const T* ResMgr::LoadResTemplate(const std::string& name) {
    auto& cache = *cacheDic;
    if (auto it = cache.find(name);
        it != cache.end() && !std::holds_alternative<std::monostate>(it->second)) {
        // Both kinds share the key, so a name cached as a clip cannot be had as an object.
        if (const T* entry = std::get_if<T>(&it->second)) return entry;
        Log::Errorf("Resource {} is cached as another kind of resource", name);
        return nullptr;
    }
    Entry loaded;
    const std::string path = std::string(assetPath) + name;
    if constexpr (std::is_same_v<T, Ref<GameObject>>) {
        if (GameObject* original = Templates::Get(path)) loaded = Ref<GameObject>(original);
    } else {
        std::shared_ptr<AudioClip> clip = AudioDevice::Active().LoadClip(path);
        if (clip && clip->valid()) loaded = clip;
    }
    cache[name] = loaded;  // an empty result is kept too, and loaded again next time
    // A failed load left monostate in the entry, so this gives null.
    return std::get_if<T>(&cache[name]);
}

GameObject* ResMgr::LoadResObject(const std::string& name) {
    if (!Ready(name)) return nullptr;
    const Ref<GameObject>* original = LoadResTemplate<Ref<GameObject>>(name);
    // Two checks: no entry of this kind, or an entry whose Ref is empty.
    return original && *original ? Instantiate(original->get()) : nullptr;
}

std::shared_ptr<AudioClip> ResMgr::LoadResAudio(const std::string& name) {
    if (!Ready(name)) return nullptr;
    const std::shared_ptr<AudioClip>* clip = LoadResTemplate<std::shared_ptr<AudioClip>>(name);
    return clip ? *clip : nullptr;
}

}  // namespace upshot
