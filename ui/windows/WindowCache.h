#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/windows/WindowType.h"

namespace engine {
class Component;
}

namespace Dozered::Common::UI {

class WindowCanvas;
class WindowController;

// One kept instance: its object, its component of the window type and its
// controller (none for the background and the input blocker).
struct CacheItem {
    engine::Handle<engine::GameObject> SceneObject;
    engine::Component* Component = nullptr;
    WindowController* Controller = nullptr;
    // Shown at least once: a preloaded window gets its content (a shop's rows) at its first show.
    bool Shown = false;
};

// The component of a window type on an object: a window component whose
// window type name matches, or (for the background and the blocker) a
// component of that class name; nullptr when there is none.
engine::Component* FindWindowComponent(const engine::GameObject& object, const WindowType& type);

// One ready instance per window type, kept under the persistent window canvas.
class WindowCache {
public:
    explicit WindowCache(std::shared_ptr<WindowCanvas> canvas) : _canvas(std::move(canvas)) {}

    bool Contains(const WindowType& type) const;
    // Makes and keeps the instance of the template; the first instance of a type stays.
    void Save(const WindowType& type, const std::shared_ptr<engine::GameObject>& prefab);
    // The item of the type, or nullopt; an item whose object was destroyed is forgotten.
    std::optional<CacheItem> Load(const WindowType& type);
    void MarkShown(const WindowType& type);
    void ClearCache();

    // What the kept instances hold: a window type's first show (or its
    // preloading) adds its instance here, and its first show its content,
    // bounded by the number of window types. `shown` counts the instances
    // shown at least once (the background and the blocker always).
    struct Footprint {
        size_t windows = 0;
        size_t shown = 0;
        size_t objects = 0;
        size_t components = 0;
    };
    Footprint KeptFootprint() const;

    const std::shared_ptr<WindowCanvas>& Canvas() const { return _canvas; }

private:
    std::shared_ptr<WindowCanvas> _canvas;
    std::unordered_map<WindowType, CacheItem> _items;
};

}  // namespace Dozered::Common::UI
