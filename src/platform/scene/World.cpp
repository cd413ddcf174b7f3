/*
 * Owns the game objects and drives them through frames, from input to rendering. New objects are
 * first taken into the store and hook lists, then switched on by RefreshActive, which leads to
 * Awake and OnEnable; Start waits in a queue until the next RunStarts. Destroying is split the
 * same way: Destroy marks and queues, and FlushDestroys later runs the hooks and frees the memory.
 * Hooks may create, destroy or reparent objects at nearly any point, so the loops here use
 * indexes, copied lists and nulled slots. Scene changes requested during a frame wait until its
 * updates are done.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/ContentPaths.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"

namespace upshot {
namespace {
World* gCurrent = nullptr;

bool IsValidSceneName(const std::string& name) {
    // Scene names become file names: letters, digits and underscores only, so no name can
    // reach outside the scenes folder.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}
}  // namespace

// Worlds can nest: the new one becomes current and remembers the one before, which the destructor
// puts back. They must therefore be destroyed in the reverse order of their creation.
World::World() : previous_(gCurrent) {
    gCurrent = this;
    Time::Reset();
    objects_.reserve(1024);
    for (auto& list : hookLists_) list.reserve(1024);
    pendingStarts_.reserve(1024);
    destroyQueue_.reserve(256);
}

World::~World() {
    // Objects go first, while the systems and services their OnDisable and OnDestroy hooks may
    // call still exist.
    DestroyAll();
    systems_.clear();
    while (!services_.empty()) services_.pop_back();  // newest first: later ones may use earlier
    gCurrent = previous_;
}

World* World::Current() { return gCurrent; }
long World::frame() const { return Time::frameCount(); }

// ---------------------------------------------------------------- frame loop

void World::Frame(float realSeconds) {
    Log::SetFrame(Time::frameCount());
    const float scaled = Time::BeginFrame(realSeconds);
    RunStage(FrameStage::Input);
    RunFixedSteps(scaled);
    RunStage(FrameStage::Pointer);
    // Also needed after the fixed steps, because a short frame may run none of them, and input or
    // pointer handling may have created components since.
    RunStarts();
    ForEachBehaviour(kUpdate, [](Component* c) { c->Update(); });
    routines_.Tick();
    delayedCalls_.Tick();
    ForEachBehaviour(kLateUpdate, [](Component* c) { c->LateUpdate(); });
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Animation);
    RunStage(FrameStage::Particles);
    // Deletion waits until the update hooks and stages above are over, so an object destroyed in
    // Update stays in memory for the rest of them.
    FlushDestroys();
    // Runs before the render stage, so that stage already sees the new scene. Its components have
    // had Awake by then, but their Start comes with the next RunStarts.
    if (!pendingScene_.empty()) SwitchScene();
    CompactBehaviours();
    RunStage(FrameStage::Render);
    Time::EndFrame();
}

// Carries unused time over to the next frame: with a step of 0.02, a frame of 0.05 runs two steps
// and keeps 0.01. The small tolerance lets a step run when rounding leaves the sum a hair short,
// and the final clamp drops the tiny negative rest this can cause.
void World::RunFixedSteps(float scaledSeconds) {
    fixedAccumulator_ += scaledSeconds;
    const float step = Time::fixedDeltaTime();
    while (fixedAccumulator_ >= step - 1e-6f) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        // Repeated for every step, so a component created in one step has started before the next
        // step's FixedUpdate.
        RunStarts();
        ForEachBehaviour(kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        RunStage(FrameStage::PhysicsStep);
        Time::SetInFixedStep(false);
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

template <typename Call>
void World::ForEachBehaviour(Hook hook, Call call) {
    // Components added during the loop are appended and wait for their Start (next frame).
    const std::vector<Component*>& list = hookLists_[hook];
    // Taken once, so components added by a hook are left out of this pass. Indexing stays valid
    // even if the list reallocates.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // An entry is null when its component was unregistered after the last CompactBehaviours.
        if (c && c->life_.started && c->isActiveAndEnabled()) call(c);
    }
}

void World::RunStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {  // Start may create more components
        Component* c = pendingStarts_[i];
        // An inactive or disabled component keeps its place in the queue and starts once it is on.
        if (!c || !c->isActiveAndEnabled()) continue;
        pendingStarts_[i] = nullptr;
        c->life_.started = true;
        c->Start();
    }
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr),
                         pendingStarts_.end());
}

// Systems of the same stage run in the order they were added.
void World::RunStage(FrameStage stage) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].first == stage) systems_[i].second->RunStage(stage);
}

void World::RenderNow() { RunStage(FrameStage::Render); }

// A system may be added for several stages, one entry each; RemoveSystem drops them all. The
// entries are plain pointers, so a system must be removed before it is freed while the world still
// runs.
void World::AddSystem(FrameStage stage, EngineSystem* system) {
    systems_.emplace_back(stage, system);
}

void World::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [&](auto& s) { return s.second == system; }),
                   systems_.end());
}

// ---------------------------------------------------------------- objects and activation

GameObject* World::CreateObject(std::string name, const TypeInfo& transformType,
                                Transform* parent) {
    std::vector<std::unique_ptr<GameObject>> tree;
    tree.push_back(std::make_unique<GameObject>(std::move(name), transformType));
    return Adopt(std::move(tree), parent, true);
}

// `tree` must have its root first. With a parent, `keepLocal` decides whether the local values or
// the world placement survive the move.
GameObject* World::Adopt(std::vector<std::unique_ptr<GameObject>> tree, Transform* parent,
                         bool keepLocal) {
    if (tree.empty()) return nullptr;
    GameObject* root = tree.front().get();
    // Everything is registered before any hook runs, so Awake can find the whole tree.
    for (auto& owned : tree) Take(std::move(owned));
    if (parent) {
        root->transform()->SetParent(parent, !keepLocal);  // activates through OnParentChanged
    } else {
        sceneRoots_.push_back(root);
        RefreshActive(root, true);
    }
    return root;
}

void World::Take(std::unique_ptr<GameObject> owned) {
    GameObject* go = owned.get();
    go->SetWorld(this);
    // Starting from off makes RefreshActive see a change when the object should be on; without
    // that, Awake and OnEnable would not run.
    go->SetActiveInHierarchyFlag(false);
    go->storeIndex = objects_.size();
    objects_.push_back(std::move(owned));
    // Index 0 is the transform, which takes no part in the hooks; the other component loops skip
    // it too.
    for (size_t i = 1; i < go->components_.size(); ++i) Register(go->components_[i].get());
}

void World::Register(Component* c) {
    c->life_.registered = true;
    const TypeInfo& type = c->GetType();
    const bool has[kHookCount] = {type.hasUpdate, type.hasFixedUpdate, type.hasLateUpdate};
    for (int hook = 0; hook < kHookCount; ++hook) {
        if (!has[hook]) continue;
        // The slot remembers where the component sits in the hook list, so Unregister can clear
        // the entry without a search.
        c->life_.hookSlots[hook] = hookLists_[hook].size();
        hookLists_[hook].push_back(c);
    }
    pendingStarts_.push_back(c);
}

// Clears entries instead of erasing them, because a ForEachBehaviour pass may be running over the
// same list by index. The gaps stay until CompactBehaviours.
void World::Unregister(Component* c) {
    if (!c->life_.registered) return;
    for (int hook = 0; hook < kHookCount; ++hook) {
        size_t& slot = c->life_.hookSlots[hook];
        if (slot == Component::kNoSlot) continue;
        hookLists_[hook][slot] = nullptr;
        slot = Component::kNoSlot;
        behavioursDirty_ = true;
    }
    c->life_.registered = false;
}

void World::OnComponentAdded(Component* c) {
    if (!c->life_.registered) Register(c);
    // On an inactive object even Awake waits, until RefreshActive switches the object on.
    if (c->gameObject()->activeInHierarchy()) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    // Awake runs once, and also for a disabled component as long as its object is active.
    if (!c->life_.awoken) {
        c->life_.awoken = true;
        c->Awake();
    }
    // Checked after Awake, which may itself have disabled, deactivated or destroyed the component.
    // The flag is set before the call, so a nested activation cannot send OnEnable twice.
    if (c->enabled() && !c->life_.enableCalled && c->gameObject()->activeInHierarchy() &&
        !c->life_.destroyed) {
        c->life_.enableCalled = true;
        c->OnEnable();
    }
}

void World::DisableComponent(Component* c) {
    // OnDisable is sent only to match an earlier OnEnable.
    if (c->life_.enableCalled) {
        c->life_.enableCalled = false;
        c->OnDisable();
    }
    routines_.StopAll(c);  // a deactivated object's routines stop; delayed calls go on
}

// Brings a subtree in line with its parent's state. An object whose state does not change ends the
// walk there, so a child that is off by its own flag stays off, along with everything below it,
// when its parent comes on.
void World::RefreshActive(GameObject* go, bool parentActive) {
    const bool now = parentActive && go->activeSelf();
    if (now == go->activeInHierarchy()) return;
    go->SetActiveInHierarchyFlag(now);
    auto& comps = go->components_;
    for (size_t i = 1; i < comps.size(); ++i) {  // a hook may add components: index, don't iterate
        if (go->activeInHierarchy() != now)
            return;  // a hook flipped it back; that call did the rest
        if (now)
            EnableComponent(comps[i].get());
        else
            DisableComponent(comps[i].get());
    }
    const auto& children = go->transform()->children();
    // Passes the current state rather than `now`, since a hook may have changed it in the
    // meantime.
    for (size_t i = 0; i < children.size(); ++i)
        RefreshActive(children[i]->gameObject(), go->activeInHierarchy());
}

void World::SetActive(GameObject* go, bool active) {
    if (go->activeSelf() == active) return;
    go->SetActiveFlagOnly(active);
    Transform* parent = go->transform()->parent();
    // A root counts as having an active parent. Below an inactive parent only the object's own
    // flag changes and no hook runs.
    RefreshActive(go, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void World::OnParentChanged(GameObject* go) {
    Transform* parent = go->transform()->parent();
    if (parent) {
        // Being a root and having a parent exclude each other, so the object leaves both root
        // lists. This also ends its keptAlive state; from here on it lives and dies with its
        // parent.
        RemoveRoot(go);
    } else if (std::find(sceneRoots_.begin(), sceneRoots_.end(), go) == sceneRoots_.end() &&
               std::find(keptRoots_.begin(), keptRoots_.end(), go) == keptRoots_.end()) {
        sceneRoots_.push_back(go);
    }
    RefreshActive(go, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void World::RemoveRoot(GameObject* go) {
    sceneRoots_.erase(std::remove(sceneRoots_.begin(), sceneRoots_.end(), go), sceneRoots_.end());
    keptRoots_.erase(std::remove(keptRoots_.begin(), keptRoots_.end(), go), keptRoots_.end());
    go->keptAlive = false;
}

// The index counts within the list that holds the object, so a scene root and a kept root can both
// be 0. An object in neither list also gives 0.
int World::RootIndex(const GameObject* go) const {
    auto it = std::find(sceneRoots_.begin(), sceneRoots_.end(), go);
    if (it != sceneRoots_.end()) return static_cast<int>(it - sceneRoots_.begin());
    auto kept = std::find(keptRoots_.begin(), keptRoots_.end(), go);
    return kept == keptRoots_.end() ? 0 : static_cast<int>(kept - keptRoots_.begin());
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->world() != this) return;
    // Detaching puts the object among the scene roots through OnParentChanged; the lines below
    // then move it to the kept ones.
    if (go->transform()->parent()) go->transform()->SetParent(nullptr, true);  // only roots survive
    if (go->keptAlive) return;
    sceneRoots_.erase(std::remove(sceneRoots_.begin(), sceneRoots_.end(), go), sceneRoots_.end());
    keptRoots_.push_back(go);
    go->keptAlive = true;
}

// Visits a parent before its children, scene roots before kept ones, inactive objects included. A
// false from `visit` ends the whole walk, not just the current branch.
bool World::ForEachObject(const std::function<bool(GameObject*)>& visit) const {
    std::function<bool(GameObject*)> walk = [&](GameObject* go) {
        if (!visit(go)) return false;
        const auto& children = go->transform()->children();
        for (size_t i = 0; i < children.size(); ++i)
            if (!walk(children[i]->gameObject())) return false;
        return true;
    };
    for (size_t i = 0; i < sceneRoots_.size(); ++i)
        if (!walk(sceneRoots_[i])) return false;
    for (size_t i = 0; i < keptRoots_.size(); ++i)
        if (!walk(keptRoots_[i])) return false;
    return true;
}

GameObject* World::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject* root) {
        // The visitor has no way to stop the walk, so this test keeps the first match. A root with
        // the right name but without the rest of the path leaves the search open for a later one.
        if (found || root->name != head) return;
        if (slash == std::string_view::npos)
            found = root;
        else if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
            found = t->gameObject();
    });
    return found;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->isDestroyed()) return;
        go->MarkDestroyed();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->life_.destroyed) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Errorf("Cannot destroy the transform of {}; destroy the object instead",
                        c->name());
            return;
        }
        c->life_.destroyed = true;
    }
    destroyQueue_.emplace_back(object);
}

void World::FlushDestroys() {
    // OnDestroy may destroy more; those go in this same flush. Entries are weak handles because
    // destroying a parent already took its children.
    while (!destroyQueue_.empty()) {
        // Swapping gives the loop a list that hooks cannot grow: anything they destroy lands in
        // the other one and is handled by the next round.
        destroyBatch_.swap(destroyQueue_);
        for (Ref<Object>& ref : destroyBatch_) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else
                DestroyComponentNow(static_cast<Component*>(o));
        }
        destroyBatch_.clear();
    }
}

// Runs parents before children. A component that never had Awake gets no OnDestroy, but its
// routines and delayed calls are dropped all the same, after the hook, which could have started
// new ones.
void World::RunDestroyHooks(GameObject* go) {
    auto& comps = go->components_;
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->life_.awoken) c->OnDestroy();
        routines_.StopAll(c);
        delayedCalls_.Cancel(c);
    }
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) RunDestroyHooks(children[i]->gameObject());
}

// The order matters: OnDisable, then OnDestroy for the whole subtree while it is still linked and
// in memory, then unlinking, and freeing last.
void World::DestroyNow(GameObject* go) {
    if (go->activeInHierarchy()) {
        go->SetActiveFlagOnly(false);
        go->SetActiveInHierarchyFlag(true);  // force the walk to switch the subtree off
        RefreshActive(go, false);
    }
    RunDestroyHooks(go);
    go->transform()->DetachFromParent();
    RemoveRoot(go);
    Release(go);
}

void World::Release(GameObject* go) {
    const std::vector<Transform*> children = go->transform()->children();
    // Children go first, because freeing this object also frees the transform that lists them.
    // Their removal can move this object within the store, so its index is read only afterwards.
    for (Transform* child : children) Release(child->gameObject());
    for (size_t i = 1; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        Unregister(c);
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), c,
                     static_cast<Component*>(nullptr));
    }
    // Swap-remove from the store; the unique_ptr frees the object and its components.
    const size_t index = go->storeIndex;
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    // The last object fills the gap: removing index 1 of 5 moves the one at 4 to 1 and updates its
    // storeIndex. `doomed` frees the removed object when the function ends, after the store is
    // consistent again.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storeIndex = index;
    }
    objects_.pop_back();
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    DisableComponent(c);
    if (c->life_.awoken) c->OnDestroy();
    routines_.StopAll(c);
    delayedCalls_.Cancel(c);
    Unregister(c);
    // Nulled rather than erased, since a Start that is running now may have led here while
    // RunStarts walks the queue by index.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
    auto& comps = go->components_;
    comps.erase(
        std::remove_if(comps.begin(), comps.end(), [&](auto& owned) { return owned.get() == c; }),
        comps.end());
}

// Closes the gaps without changing the order and rewrites the slots: in [A, null, C], C moves from
// 2 to 1. A stale slot would make Unregister clear another component's entry.
void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    for (int hook = 0; hook < kHookCount; ++hook) {
        std::vector<Component*>& list = hookLists_[hook];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t i = 0; i < list.size(); ++i) list[i]->life_.hookSlots[hook] = i;
    }
    behavioursDirty_ = false;
}

void World::DestroyAll() {
    for (auto& s : systems_) s.second->OnSceneUnloading();
    // A copy, because DestroyNow takes each root out of the lists.
    std::vector<GameObject*> roots = sceneRoots_;
    roots.insert(roots.end(), keptRoots_.begin(), keptRoots_.end());
    for (GameObject* root : roots) DestroyNow(root);
    FlushDestroys();
    routines_.Clear();
    delayedCalls_.Clear();
    for (auto& list : hookLists_) list.clear();
    pendingStarts_.clear();
}

// ---------------------------------------------------------------- scenes

bool World::IsScene(const std::string& name) {
    return IsValidSceneName(name) && !ContentPaths::Find("scenes/" + name, {".json"}).empty();
}

// Only records the request; Frame carries it out near its end. A second call before then replaces
// both the name and the callback.
bool World::LoadScene(const std::string& name, std::function<void()> ifItCannotLoad) {
    if (!IsScene(name)) {
        Log::Errorf("There is no scene named \"{}\"", name);
        return false;
    }
    pendingScene_ = name;
    pendingSceneFailed_ = std::move(ifItCannotLoad);
    return true;
}

bool World::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    SwitchScene();
    return sceneName_ == name;
}

void World::SwitchScene() {
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // Taken out of the member before it is called, so the callback may itself request another
    // scene.
    const std::function<void()> failed = std::exchange(pendingSceneFailed_, nullptr);
    // Build first: a broken scene file leaves the running scene as it is.
    std::optional<BuiltScene> scene = SceneLoader::BuildScene(name);
    if (!scene) {
        if (failed) failed();
        return;
    }
    for (auto& s : systems_) s.second->OnSceneUnloading();
    // Kept roots are not in this list, which is how they outlive the change.
    const std::vector<GameObject*> old = sceneRoots_;
    for (GameObject* root : old) DestroyNow(root);
    FlushDestroys();
    sceneName_ = name;
    ++scenesLoaded_;
    // Called when the old scene's objects are gone and the new ones are not yet registered.
    if (sceneLoading_) sceneLoading_(name);
    // Register every root's tree before any Awake, as one scene.
    std::vector<GameObject*> roots;
    for (auto& tree : scene->trees) {
        roots.push_back(tree.front().get());
        for (auto& owned : tree) Take(std::move(owned));
    }
    sceneRoots_.insert(sceneRoots_.end(), roots.begin(), roots.end());
    for (GameObject* root : roots) RefreshActive(root, true);
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* object) {
    if (World* w = World::Current()) w->Destroy(object);
}

// A component stands for its whole game object here.
void DontDestroyOnLoad(Object* object) {
    World* w = World::Current();
    if (!w || !object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        w->DontDestroyOnLoad(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        w->DontDestroyOnLoad(c->gameObject());
}

}  // namespace upshot
