#pragma once
// World: the running scene. It owns every live game object, calls the components' hooks in the
// frame order of EngineSystem.h, runs timed routines and delayed calls, carries out destruction at
// the end of the frame and loads scenes by name. There is one current world at a time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/DelayedCalls.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineRunner.h"

namespace upshot {

class World {
public:
    World();   ///< becomes the current world
    ~World();  ///< destroys every object (OnDisable, OnDestroy) and stops being current
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    /// Runs one frame of `realSeconds` of real time (scaled by Time::timeScale for game time).
    void Frame(float realSeconds);
    long frame() const;

    // ---- objects ----
    GameObject* CreateObject(std::string name, const TypeInfo& transformType, Transform* parent);
    /// Takes a tree of template objects (root first) into the world under `parent` (or as a root)
    /// and brings it to life: registration first, then Awake/OnEnable through the hierarchy.
    GameObject* Adopt(std::vector<std::unique_ptr<GameObject>> tree, Transform* parent,
                      bool keepLocal);
    void Destroy(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    void SetActive(GameObject* object, bool active);
    void OnComponentAdded(Component* component);
    void OnParentChanged(GameObject* object);
    int RootIndex(const GameObject* object) const;

    /// Root objects: the loaded scene's first, then those kept alive across loads.
    template <typename Visit>
    void ForEachRoot(Visit visit) const {
        for (size_t i = 0; i < sceneRoots_.size(); ++i) visit(sceneRoots_[i]);
        for (size_t i = 0; i < keptRoots_.size(); ++i) visit(keptRoots_[i]);
    }
    /// Every object, depth first in scene order; stop by returning false from `visit`.
    bool ForEachObject(const std::function<bool(GameObject*)>& visit) const;
    size_t objectCount() const { return objects_.size(); }
    /// The first object at a "/" path of names from a root (active or not), or nullptr.
    GameObject* FindByPath(std::string_view path) const;

    // ---- scenes ----
    /// Loads the scene file content/scenes/<name>.json after the current frame; false (and an
    /// error line) if there is no such scene. When the file then cannot be built (it is broken),
    /// the running scene stays and `ifItCannotLoad` is called.
    bool LoadScene(const std::string& name, std::function<void()> ifItCannotLoad = {});
    /// Loads a scene now (tests and start-up); false on a missing or broken scene file.
    bool LoadSceneNow(const std::string& name);
    static bool IsScene(const std::string& name);
    /// Called with the scene's name each time a scene loads, once the old scene is gone and before
    /// anything of the new one wakes (the game starts a level's random course there).
    void SetSceneLoadingHook(std::function<void(const std::string& name)> hook) {
        sceneLoading_ = std::move(hook);
    }
    const std::string& sceneName() const { return sceneName_; }
    /// Scenes loaded so far (a reload of the same scene counts too).
    long scenesLoaded() const { return scenesLoaded_; }

    // ---- services ----
    void AddSystem(FrameStage stage, EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    /// The world's one instance of an engine service (physics, tweens, rendering...), created on
    /// first use with `T(World&)`; services live until the world closes.
    template <typename T>
    T& Service() {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        services_.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*services_.back());
    }
    /// The service if it was created, else nullptr.
    template <typename T>
    T* FindService() const {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    RoutineRunner& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    /// Runs the render stage only (a screenshot between frames).
    void RenderNow();

private:
    /// The per-frame hooks a component type can override, each with its own list.
    enum Hook { kUpdate, kFixedUpdate, kLateUpdate, kHookCount };

    void RunStage(FrameStage stage);
    void Take(std::unique_ptr<GameObject> owned);
    void Register(Component* c);
    void RunStarts();
    void RunFixedSteps(float scaledSeconds);
    template <typename Call>
    void ForEachBehaviour(Hook hook, Call call);
    void Unregister(Component* c);
    void RefreshActive(GameObject* object, bool parentActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void RunDestroyHooks(GameObject* object);
    void Release(GameObject* object);
    void CompactBehaviours();
    void RemoveRoot(GameObject* object);
    void SwitchScene();
    void DestroyAll();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<GameObject*> keptRoots_;
    /// Per hook: the live components whose type overrides it, in creation order (nullptr = gone).
    /// Components whose type leaves a hook empty are never visited for it.
    std::vector<Component*> hookLists_[kHookCount];
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Object>> destroyBatch_;
    std::vector<std::pair<FrameStage, EngineSystem*>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> services_;
    RoutineRunner routines_;
    DelayedCalls delayedCalls_;
    std::string sceneName_;
    std::function<void(const std::string&)> sceneLoading_;
    std::string pendingScene_;
    std::function<void()> pendingSceneFailed_;
    long scenesLoaded_ = 0;
    float fixedAccumulator_ = 0;
    bool behavioursDirty_ = false;
    World* previous_ = nullptr;
};

// ---- the engine's object functions, as game code calls them ----

/// A copy of `original` (a template or a live object) and everything below it, with references
/// inside the copied tree pointing into the copy. With a parent the copy keeps the original's
/// local placement under it, unless `worldPositionStays`.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, Vector3 position, float rotation,
                        Transform* parent = nullptr);
/// Copies the object of `original` and returns the matching component of the copy.
template <typename T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false);
/// Destroys an object (with everything below it) or a component at the end of the frame.
void Destroy(Object* object);
void DontDestroyOnLoad(Object* object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    if (World* w = World::Current())
        w->ForEachObject([&](GameObject* go) {
            if (!includeInactive && !go->activeInHierarchy()) return true;
            found = go->GetComponent<T>();
            return found == nullptr;
        });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    if (World* w = World::Current())
        w->ForEachObject([&](GameObject* go) {
            if (includeInactive || go->activeInHierarchy()) go->GetComponents(found);
            return true;
        });
    return found;
}

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays);
template <typename T>
T* Instantiate(T* original, Transform* parent, bool worldPositionStays) {
    return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}

}  // namespace upshot
