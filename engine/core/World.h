#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Owns the loaded scenes and drives the lifecycle of their components.
// The frame phases are called by the Engine in this order: RunStarts,
// RunUpdates, RunLateUpdates, RunDestruction.
class World {
public:
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects are created in the active scene unless a scene is named.
    GameObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Copies a prefab (a template or a live object) with all its children and
    // component values. The copy's Awake and OnEnable run before this returns.
    GameObject& Instantiate(const GameObject& prefab, GameObject* parent = nullptr);
    // Marks the object, its children and components destroyed at once; their
    // teardown calls run at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    Scene& CreateScene(std::string name);
    // Tears down every object of the scene at once and forgets it. Called from
    // inside an update, the teardown waits for the end of the frame.
    void UnloadScene(Scene& scene);
    Scene* FindScene(const std::string& name) const;
    Scene& ActiveScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    Scene& PersistentScene() const { return *_persistent; }
    std::vector<Scene*> LoadedScenes() const;

    // Active objects only, unless includeInactive.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    // In creation order. The components of each asked-for type are kept in a
    // list of their own, up to date as components come and go, so a search
    // repeated in every frame costs a walk of its matches, not a cast of every
    // component of the world.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Typed& entry : OfType(typeid(T), &Cast<T>))
            if (Visible(*entry.component, includeInactive)) return static_cast<T*>(entry.typed);
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const Typed& entry : OfType(typeid(T), &Cast<T>))
            if (Visible(*entry.component, includeInactive)) result.push_back(static_cast<T*>(entry.typed));
        return result;
    }

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();
    // Tears down every object of every scene (application quit).
    void DestroyAll();

    size_t ComponentCount() const { return _components.size(); }

    // Receives what a lifecycle callback threw; the frame goes on without it.
    std::function<void(std::exception_ptr)> UnhandledException;

private:
    friend class GameObject;
    friend class Component;

    void Call(Component& c, void (Component::*callback)());
    static bool Visible(const Component& c, bool includeInactive);

    struct Typed {
        Component* component;
        void* typed;  // the same object as the asked-for type
    };
    using Caster = void* (*)(Component*);
    template <typename T>
    static void* Cast(Component* c) {
        return dynamic_cast<T*>(c);
    }
    const std::vector<Typed>& OfType(std::type_index type, Caster cast) const;

    void Register(Component& component);
    void OnBecameActive(GameObject& object);
    void OnBecameInactive(GameObject& object);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void MarkDestroyed(GameObject& object);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    std::shared_ptr<GameObject> CloneTree(const GameObject& source);
    void Compact();

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistent = nullptr;
    std::vector<Component*> _components;  // creation order; compacted after teardown
    // The components of each type asked for, built on demand from _components
    // and kept up to date with it (Register, Compact).
    mutable std::unordered_map<std::type_index, std::vector<Typed>> _byType;
    std::vector<Handle<Component>> _pendingStart;
    std::vector<std::shared_ptr<GameObject>> _destroyQueue;
    std::vector<std::shared_ptr<Component>> _componentDestroyQueue;
    bool _needsCompaction = false;
    bool _iterating = false;  // inside RunStarts, RunUpdates or RunLateUpdates
    std::vector<Scene*> _scenesToRemove;
    void RemoveScene(Scene& scene);
};

}  // namespace engine
