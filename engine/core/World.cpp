/*
 * Creates, clones, activates, updates and destroys scene objects and calls their components'
 * lifecycle callbacks. Flags on each component record which callbacks have gone out, so that Awake
 * and Start are not repeated and OnDisable answers an earlier OnEnable. Destroying only marks and
 * queues; RunDestruction later makes the teardown calls, unlinks the objects and compacts the
 * registry of raw component pointers before it frees the memory. Since callbacks may change nearly
 * any list here, the loops walk copies, moved-out queues or a fixed count of indices.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// The cast of each type a world was asked to find, so that a world keeps its
// lists of those types up to date as components come and go. Worlds of
// other threads (tests) share it.
struct Casters {
    std::mutex mutex;
    std::unordered_map<std::type_index, void* (*)(Component*)> byType;
};

Casters& TypeCasters() {
    // Built on first use; the language makes this initialisation thread-safe.
    static Casters casters;
    return casters;
}

}  // namespace

void World::Call(Component& c, void (Component::*callback)()) {
    // An exception in one component's callback must not stop the frame for the others.
    try {
        (c.*callback)();
    } catch (...) {
        // With no handler set the exception is dropped silently.
        if (UnhandledException) UnhandledException(std::current_exception());
    }
}

World::World() {
    _persistent = &CreateScene(PersistentSceneName);
    _activeScene = &CreateScene("Untitled");
}

World::~World() = default;

Scene& World::CreateScene(std::string name) {
    // Each scene has its own allocation, so the raw Scene pointers held by objects stay valid when
    // the vector grows.
    _scenes.push_back(std::make_unique<Scene>(std::move(name), *this));
    return *_scenes.back();
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> result;
    for (const auto& s : _scenes) result.push_back(s.get());
    return result;
}

GameObject& World::CreateObject(std::string name, Scene* scene) {
    std::shared_ptr<GameObject> object(new GameObject(std::move(name), this));
    object->_scene = scene ? scene : _activeScene;
    // The root list shares ownership, which keeps the object alive after the local pointer is
    // gone.
    object->_scene->_roots.push_back(object);
    return *object;
}

// Builds a detached copy: it has no scene, is not registered and has received no callbacks, all of
// which Instantiate takes care of. Children and components already marked for destruction are left
// out.
std::shared_ptr<GameObject> World::CloneTree(const GameObject& source) {
    std::shared_ptr<GameObject> copy(new GameObject(source._name, this));
    copy->_activeSelf = source._activeSelf;
    copy->_layer = source._layer;
    copy->_transform.SetLocalPosition(source._transform.LocalPosition());
    copy->_transform.SetLocalScale(source._transform.LocalScale());
    copy->_transform.SetLocalRotationZ(source._transform.LocalRotationZ());
    for (const auto& c : source._components) {
        if (c->IsDestroyRequested()) continue;
        auto clone = c->Clone();
        clone->_gameObject = copy.get();
        copy->_components.push_back(std::move(clone));
    }
    for (const auto& child : source._children) {
        if (child->IsDestroyRequested()) continue;
        auto childCopy = CloneTree(*child);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& World::Instantiate(const GameObject& prefab, GameObject* parent) {
    auto copy = CloneTree(prefab);
    Scene* scene = parent ? parent->_scene : _activeScene;
    // Registration first (parents before children), so that creation order holds
    // even when an Awake below creates objects of its own.
    std::vector<GameObject*> stack{copy.get()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = scene;
        for (auto& c : o->_components) Register(*c);
        // Pushed in reverse so that the first child is popped first. A root with children A and B,
        // where A has a child A1, registers as root, A, A1, B.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    // Linked before activation, so an Awake in the copy already finds its parent and scene in
    // place.
    if (parent) {
        copy->_parent = parent;
        parent->_children.push_back(copy);
    } else {
        scene->_roots.push_back(copy);
    }
    if (copy->ActiveInHierarchy()) OnBecameActive(*copy);
    return *copy;
}

// Adds the component to the registry and tests it against each type already searched for, which
// keeps those lists in creation order without a rebuild. The lookup with at() relies on OfType
// recording the cast before it adds the list.
void World::Register(Component& component) {
    _components.push_back(&component);
    if (_byType.empty()) return;
    Casters& casters = TypeCasters();
    std::lock_guard lock(casters.mutex);
    for (auto& [type, list] : _byType)
        if (void* typed = casters.byType.at(type)(&component)) list.push_back({&component, typed});
}

// Awake runs even for a disabled component, but OnEnable needs both the component and its object
// to be active. Each flag is set before its callback, so a callback that leads back here does not
// trigger itself again.
void World::Activate(Component& c) {
    if (c._destroyRequested) return;
    if (!c._awoken) {
        c._awoken = true;
        Call(c, &Component::Awake);
    }
    // Checked after Awake because Awake may have disabled the component, destroyed it or
    // deactivated its object.
    if (c._enabled && !c._enabledCalled && !c._destroyRequested && c._gameObject->ActiveInHierarchy()) {
        c._enabledCalled = true;
        // Only an enabled component waits for its Start: one that is never
        // enabled (a window kept hidden) costs the start phase nothing.
        if (!c._started) _pendingStart.push_back(Handle<Component>(c.shared_from_this()));
        Call(c, &Component::OnEnable);
    }
}

// A component whose OnEnable never went out gets no OnDisable, which keeps the two paired.
void World::Deactivate(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Call(c, &Component::OnDisable);
}

void World::OnBecameActive(GameObject& object) {
    // A callback may change the lists, so walk copies.
    const auto components = object._components;
    // Asked again for each component, since an earlier one's Awake may have deactivated the
    // object; the rest then stay untouched.
    for (const auto& c : components)
        if (object.ActiveInHierarchy()) Activate(*c);
    const auto children = object._children;
    for (const auto& child : children)
        if (child->ActiveInHierarchy()) OnBecameActive(*child);
}

void World::OnBecameInactive(GameObject& object) {
    const auto components = object._components;
    for (const auto& c : components) Deactivate(*c);
    const auto children = object._children;
    // A child switched off by its own flag was inactive already, so its subtree has nothing to
    // undo.
    for (const auto& child : children)
        if (child->_activeSelf) OnBecameInactive(*child);
}

// Sets flags only. This hides the whole subtree from the searches at once, while the callbacks
// wait for TearDown.
void World::MarkDestroyed(GameObject& object) {
    object._destroyRequested = true;
    for (auto& c : object._components) c->_destroyRequested = true;
    for (auto& child : object._children) MarkDestroyed(*child);
}

void World::Destroy(GameObject& object) {
    // A child marked through its parent is not queued a second time, because the parent's teardown
    // reaches it.
    if (object._destroyRequested || !object._world) return;
    MarkDestroyed(object);
    _destroyQueue.push_back(object.shared_from_this());
}

void World::Destroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _componentDestroyQueue.push_back(component.shared_from_this());
}

// Moves the whole tree, starting from its topmost ancestor, even when called with a child.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    if (root->_scene == _persistent || root->_destroyRequested) return;
    // Holds a reference across the detachment, as the old scene's root list may own the only other
    // one.
    auto self = root->shared_from_this();
    root->DetachFromParent();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = _persistent;
        for (auto& c : o->_children) stack.push_back(c.get());
    }
    _persistent->_roots.push_back(self);
}

// A component can be reached both through its own queue entry and through its object, so _tornDown
// makes the second visit do nothing. OnDisable comes before OnDestroy, and a component that never
// had its Awake gets no OnDestroy.
void World::TearDown(Component& c) {
    if (c._tornDown) return;
    c._tornDown = true;
    c._destroyRequested = true;
    if (c._enabledCalled) {
        c._enabledCalled = false;
        Call(c, &Component::OnDisable);
    }
    if (c._awoken) Call(c, &Component::OnDestroy);
    _needsCompaction = true;
}

// Depth first: the children's components are torn down before the object's own.
void World::TearDown(GameObject& object) {
    object._destroyRequested = true;
    const auto children = object._children;
    for (const auto& child : children) TearDown(*child);
    const auto components = object._components;
    for (const auto& c : components) TearDown(*c);
}

void World::RunDestruction() {
    // Teardown calls may destroy further objects; keep going until none are left.
    // Everything torn down stays in memory until the registry has forgotten it.
    std::vector<std::shared_ptr<GameObject>> graveyard;
    std::vector<std::shared_ptr<Component>> componentGraveyard;
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // Moved out before the walk, so that a callback which destroys more adds to the emptied
        // member and not to the vector being walked.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& c : components) {
            TearDown(*c);
            if (GameObject* owner = c->_gameObject) {
                auto& list = owner->_components;
                list.erase(std::remove(list.begin(), list.end(), c), list.end());
            }
            componentGraveyard.push_back(std::move(c));
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& o : objects) {
            TearDown(*o);
            o->DetachFromParent();
            graveyard.push_back(std::move(o));
        }
    }
    Compact();
    // Scenes go after the loop because the objects torn down in it hold raw pointers to them.
    auto scenes = std::move(_scenesToRemove);
    _scenesToRemove.clear();
    for (Scene* scene : scenes) RemoveScene(*scene);
}

// Drops torn-down components from the registry and from each type list, keeping the order of the
// others. The flag spares frames without any teardown the scan.
void World::Compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    std::erase_if(_components, [](Component* c) { return c->_tornDown; });
    for (auto& [type, list] : _byType) std::erase_if(list, [](const Typed& entry) { return entry.component->_tornDown; });
}

void World::UnloadScene(Scene& scene) {
    // The persistent scene cannot be unloaded, and a second call for the same scene does nothing.
    if (&scene == _persistent || !scene._loaded) return;
    scene._loaded = false;
    for (auto& root : scene._roots) {
        if (root->_destroyRequested) continue;
        MarkDestroyed(*root);
        _destroyQueue.push_back(root);
    }
    if (_activeScene == &scene) {
        _activeScene = nullptr;
        // The last match wins, so the most recently created scene still loaded becomes active. If
        // only the persistent one remains, a new scene is made, because ActiveScene dereferences
        // the pointer.
        for (auto& s : _scenes)
            if (s->_loaded && s.get() != _persistent) _activeScene = s.get();
        if (!_activeScene) _activeScene = &CreateScene("Untitled");
    }
    _scenesToRemove.push_back(&scene);
    // Inside a phase the registry is being walked by index; compacting it now would shift entries
    // under that walk.
    if (!_iterating) RunDestruction();
}

void World::RemoveScene(Scene& scene) {
    std::erase_if(_scenes, [&](const auto& s) { return s.get() == &scene; });
}

// Includes the persistent scene, which UnloadScene refuses. Marking and queueing run no callbacks,
// so the root lists cannot change under these loops.
void World::DestroyAll() {
    for (auto& scene : _scenes) {
        for (auto& root : scene->_roots) {
            if (root->_destroyRequested) continue;
            MarkDestroyed(*root);
            _destroyQueue.push_back(root);
        }
    }
    RunDestruction();
}

// The first search for a type scans the whole registry; later ones return the kept list. An empty
// result is kept too, so looking for an absent type does not scan again.
const std::vector<World::Typed>& World::OfType(std::type_index type, Caster cast) const {
    const auto found = _byType.find(type);
    if (found != _byType.end()) return found->second;
    {
        Casters& casters = TypeCasters();
        std::lock_guard lock(casters.mutex);
        casters.byType.emplace(type, cast);
    }
    std::vector<Typed> matches;
    for (Component* c : _components)
        if (void* typed = cast(c)) matches.push_back({c, typed});
    // References to the elements of an unordered_map survive a rehash, so adding further types
    // does not invalidate the returned list.
    return _byType.emplace(type, std::move(matches)).first->second;
}

bool World::Visible(const Component& c, bool includeInactive) {
    if (c._destroyRequested || !c._gameObject) return false;
    return includeInactive || c._gameObject->ActiveInHierarchy();
}

GameObject* World::Find(const std::string& name, bool includeInactive) const {
    std::vector<GameObject*> stack;
    for (const auto& s : _scenes)
        for (auto it = s->_roots.rbegin(); it != s->_roots.rend(); ++it) stack.push_back(it->get());
    std::reverse(stack.begin(), stack.end());
    // Breadth of roots in scene order, each searched depth first.
    for (GameObject* root : stack) {
        std::vector<GameObject*> todo{root};
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            if (o->_destroyRequested) continue;
            // Skips the children as well, since nothing below an inactive object is active in the
            // hierarchy.
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (o->_name == name) return o;
            for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) todo.push_back(it->get());
        }
    }
    return nullptr;
}

void World::RunStarts() {
    _iterating = true;
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& handle : pending) {
        Component* c = handle.Get();
        // A component enabled, disabled and enabled again before its Start is queued twice; the
        // second entry is dropped here.
        if (!c || c->_started) continue;
        // One disabled since it was enabled waits again from its next OnEnable.
        if (c->_awoken && c->IsActiveAndEnabled()) {
            c->_started = true;
            Call(*c, &Component::Start);
        }
    }
    // Components enabled during this phase (and kept in _pendingStart) start next frame.
    _iterating = false;
}

void World::RunUpdates() {
    // Objects created during the phase are appended and skipped until they start;
    // none is freed before RunDestruction, so the pointers stay valid.
    _iterating = true;
    // The count is fixed up front and the walk uses indices because a callback may append and
    // reallocate the vector. With 5 components at the start, one added during the walk gets index
    // 5 and is not visited.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_started && c->IsActiveAndEnabled()) Call(*c, &Component::Update);
    }
    _iterating = false;
}

void World::RunLateUpdates() {
    _iterating = true;
    // Counted afresh, so components added during the updates are included, but they are passed
    // over until started.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_started && c->IsActiveAndEnabled()) Call(*c, &Component::LateUpdate);
    }
    _iterating = false;
}

}  // namespace engine
