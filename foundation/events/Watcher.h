#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QF::Events {

// The object that made a subscription. Watchers are never called; a scene
// component watcher lets the lists find subscriptions whose component was
// destroyed, any other object only names itself in diagnostics.
class Watcher {
public:
    Watcher() = default;
    Watcher(std::nullptr_t) {}

    template <typename T>
    Watcher(const T* object) {
        if (!object) return;
        _identity = MostDerived(object);
        _type = &DynamicType(object);
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            const engine::Component& component = *object;
            // A component not (yet) held by its object cannot be tracked: it counts as a plain object.
            if (auto weak = component.weak_from_this(); !weak.expired()) {
                _component = engine::Handle<engine::Component>(std::const_pointer_cast<engine::Component>(weak.lock()));
                _raw = &component;
                _isComponent = true;
            }
        }
    }

    bool IsNull() const { return _identity == nullptr; }
    bool IsComponent() const { return _isComponent; }
    // A scene component that was destroyed, or asked to be.
    bool IsDestroyedComponent() const {
        if (!_isComponent) return false;
        // Not expired means still in memory (main thread only), so the flag can be read directly.
        return _component.Weak().expired() || _raw->IsDestroyRequested();
    }
    // The component while it is alive; nullptr otherwise and for other watchers.
    engine::Component* Component() const { return _component.Get(); }
    const engine::Handle<engine::Component>& ComponentHandle() const { return _component; }
    const void* Identity() const { return _identity; }
    // The watcher's type name, or "null".
    std::string TypeName() const;

private:
    template <typename T>
    static const void* MostDerived(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
        else return object;
    }
    template <typename T>
    static const std::type_info& DynamicType(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(*object);
        else return typeid(T);
    }

    const void* _identity = nullptr;
    const std::type_info* _type = nullptr;
    engine::Handle<engine::Component> _component;
    const engine::Component* _raw = nullptr;
    bool _isComponent = false;
};

}  // namespace QF::Events
