#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// A named node of a scene with components and children. Created through
// World::CreateObject (in a scene) or GameObject::CreateTemplate (a prefab that
// lives outside every scene and never runs its components).
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A prefab: an object tree outside the world, only ever copied by Instantiate.
    static std::shared_ptr<GameObject> CreateTemplate(std::string name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The layer (0..31) that cameras' culling masks select.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsDestroyRequested() const { return _destroyRequested; }
    bool IsTemplate() const { return _world == nullptr; }
    Scene* GetScene() const;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    GameObject* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    // Moves the object under a new parent (nullptr: a root of its scene).
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The first child (any depth with a "/"-separated path) of that name.
    GameObject* FindChild(const std::string& path) const;

    Handle<GameObject> GetHandle() { return Handle<GameObject>(shared_from_this()); }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    void AddComponent(std::shared_ptr<Component> component) { Attach(std::move(component)); }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) result.push_back(t);
        return result;
    }
    // Self first, then children depth first; inactive children only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    GameObject(std::string name, World* world);

    void Attach(std::shared_ptr<Component> component);
    void DetachFromParent();
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string _name;
    int _layer = 0;
    World* _world;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Transform _transform;
    bool _activeSelf = true;
    bool _destroyRequested = false;
};

}  // namespace engine
