/*
 * Keeps one inactive, ready-made instance per window type under the window canvas. Save
 * instantiates a template, checks that it has the expected component and controller, and stores
 * it; Load hands the item out while its object is alive. MarkShown and KeptFootprint serve the
 * bookkeeping of what the kept instances hold.
 */
#include "ui/windows/WindowCache.h"

#include "values/DarividIvuDov.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "foundation/logging/Log.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowCanvas.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Common::UI {

using QF::Utils::Logger::Log;

// Windows are matched by the name they report, so a TitledWindow whose Type is "ErrorWindow" is
// found as ErrorWindow. The second pass leaves windows out and compares the class name of the
// other components.
engine::Component* FindWindowComponent(const engine::GameObject& object, const WindowType& type) {
    for (auto* window : object.GetComponents<BaseWindow>())
        if (window->WindowTypeName() == type.Name) return window;
    for (const auto& component : object.Components())
        if (!component->IsDestroyRequested() && !dynamic_cast<BaseWindow*>(component.get()) &&
            WindowType::SimpleName(typeid(*component)) == type.Name)
            return component.get();
    return nullptr;
}

// Looks only at the map: an item whose object was destroyed still counts until Load drops it.
bool WindowCache::Contains(const WindowType& type) const { return type && _items.contains(type); }

void WindowCache::Save(const WindowType& type, const std::shared_ptr<engine::GameObject>& prefab) {
    if (!type) {
        Log::TraceError(DarividIvuDov::Window, "WindowCache.Save: type is null!");
        return;
    }
    if (!prefab) {
        Log::TraceError(DarividIvuDov::Window, "WindowCache.Save: invalid prefab for " + type.Name + "!");
        return;
    }
    if (_items.contains(type)) return;
    auto* object = _canvas ? _canvas->InstantiateNew(prefab.get()) : nullptr;
    if (!object) return;
    object->SetActive(false);
    auto* component = FindWindowComponent(*object, type);
    if (!component) {
        Log::TraceError(DarividIvuDov::Window,
                        "WindowCache.Save: can't find component " + type.Name + " on '" + object->Name() + "'!");
        return;
    }
    auto* controller = object->GetComponent<WindowController>();
    // The background and the input blocker are cached like windows but are shown without a
    // controller.
    if (!controller && type.Name != "WindowBackground" && type.Name != "BlockingForeground") {
        Log::TraceError(DarividIvuDov::Window, "WindowCache.Save: can't find window controller on '" + object->Name() + "'!");
        return;
    }
    if (controller) controller->CacheRoot = _canvas->Object()->GetHandle();
    // The two raw pointers are valid only while the object lives, which is why Load checks the
    // handle before it returns the item.
    _items[type] = CacheItem{object->GetHandle(), component, controller};
}

std::optional<CacheItem> WindowCache::Load(const WindowType& type) {
    const auto found = _items.find(type);
    if (found == _items.end()) return std::nullopt;
    auto* object = found->second.SceneObject.Get();
    // An object may still be reachable after its destruction was requested, so both cases count as
    // gone.
    if (!object || object->IsDestroyRequested()) {
        _items.erase(found);
        return std::nullopt;
    }
    // This is a copy: setting Shown on it would not reach the cache, hence MarkShown.
    return found->second;
}

namespace {

// Counts the object itself and everything below it: a root with 3 components and two leaf children
// with 2 each adds 3 objects and 7 components.
void AddSubtree(const engine::GameObject& object, WindowCache::Footprint& footprint) {
    ++footprint.objects;
    footprint.components += object.Components().size();
    for (const auto& child : object.Children())
        if (child) AddSubtree(*child, footprint);
}

}  // namespace

void WindowCache::MarkShown(const WindowType& type) {
    if (auto found = _items.find(type); found != _items.end()) found->second.Shown = true;
}

WindowCache::Footprint WindowCache::KeptFootprint() const {
    Footprint footprint;
    for (const auto& [type, item] : _items) {
        const auto* object = item.SceneObject.Get();
        // Items with a destroyed object are skipped but not erased, as this method is const.
        if (!object) continue;
        ++footprint.windows;
        if (item.Shown || !item.Controller) ++footprint.shown;
        AddSubtree(*object, footprint);
    }
    return footprint;
}

void WindowCache::ClearCache() {
    // Objects can be destroyed only through a running engine's world; without one the entries are
    // just forgotten.
    auto* running = engine::Engine::TryCurrent();
    for (auto& [type, item] : _items)
        if (auto* object = item.SceneObject.Get(); object && running) running->GetWorld().Destroy(*object);
    _items.clear();
}

}  // namespace Dozered::Common::UI
