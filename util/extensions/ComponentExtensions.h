#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Dozered {

// Operations on any component's scene object.
class ComponentExtensions {
public:
    static void SetActive(engine::Component& component, bool active) {
        if (component.Object()) component.Object()->SetActive(active);
    }

    // Reuses the first inactive cached copy, or makes a new one under the
    // template's own parent (handed to the callback, then cached last); the
    // entry returned is active. Destroyed entries leave the cache first.
    template <typename T>
    static T* GetOrInstantiate(T& templ, std::vector<engine::Handle<T>>& cache,
                               const std::function<void(T&)>& callback = {}) {
        std::erase_if(cache, [](const engine::Handle<T>& entry) { return !entry; });
        T* entry = nullptr;
        for (const auto& cached : cache)
            if (!cached->Object()->ActiveSelf()) {
                entry = cached.Get();
                break;
            }
        if (!entry) {
            engine::GameObject& copy =
                engine::Engine::Current().GetWorld().Instantiate(*templ.Object(), templ.Object()->Parent());
            entry = copy.GetComponent<T>();
            if (!entry) return nullptr;
            if (callback) callback(*entry);
            cache.push_back(entry->template HandleAs<T>());
        }
        entry->Object()->SetActive(true);
        return entry;
    }

    // Every cached copy, in order: under the parent when there is one (world
    // position kept), then inactive.
    template <typename T>
    static void ResetCache(const std::vector<engine::Handle<T>>& cache, engine::Transform* parent) {
        for (const auto& cached : cache) {
            T* entry = cached.Get();
            if (!entry) continue;
            if (parent) KeepWorldPositionUnder(entry->GetTransform(), *parent);
            entry->Object()->SetActive(false);
        }
    }

private:
    static void KeepWorldPositionUnder(engine::Transform& transform, engine::Transform& parent);
};

// Operations on a scene component that hosts other objects.
class ComponentHostExtensions {
public:
    // Under the host (local values kept), at its origin with scale one.
    static void MakeTransformChild(engine::Component& host, engine::Transform& transform);
    static void Rename(engine::Component& host, std::string name);
    // A copy of the host under the parent (local values kept), scale one.
    template <typename T>
    static T* CreateInstance(T& host, engine::Transform* parent) {
        engine::GameObject& copy = engine::Engine::Current().GetWorld().Instantiate(
            *host.Object(), parent ? &parent->Object() : nullptr);
        copy.GetTransform().SetLocalScale({1, 1, 1});
        return copy.GetComponent<T>();
    }
    // An editor-only change mark: nothing in the game.
    static void SetDirty(engine::Component&) {}
};

}  // namespace Dozered
