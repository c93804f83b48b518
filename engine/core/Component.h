#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;

// Base of every behaviour attached to a scene object. The engine calls, per
// component and in this order:
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   after Awake and on every later enable while the object is active
//   Start      once, at the start phase of the frame after it was enabled
//              (the same frame when it was created by a scene load)
//   Update     every frame's update phase, LateUpdate after every Update
//   OnDisable  when disabled or its object deactivated, and before OnDestroy
//   OnDestroy  at the end of the frame in which it or its object was destroyed
// Components update in creation order.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    GameObject* Object() const { return _gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    bool IsDestroyRequested() const { return _destroyRequested; }
    bool HasStarted() const { return _started; }

    // The copy made when a prefab is instantiated. Registered component types
    // (ComponentRegistry) get this for free; others override it.
    virtual std::shared_ptr<Component> Clone() const;

    template <typename T>
    Handle<T> HandleAs() {
        return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

protected:
    Component() = default;
    // Copies the component's values, never its identity or lifecycle state.
    Component(const Component& other) : std::enable_shared_from_this<Component>(), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroyRequested = false;
    bool _tornDown = false;
};

}  // namespace engine
