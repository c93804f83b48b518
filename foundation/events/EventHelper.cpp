/*
 * Drives the event manager from the engine's frame and scene callbacks, and offers a diagnostic
 * view of its subscriptions. While enabled, it counts frame time towards the next clean-up and
 * listens for scene loads. Filling and logging read the manager's handlers on request and share
 * one cache of readable type names.
 */
#include "foundation/events/EventHelper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/Demangle.h"

namespace QF::Events {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;

// Without this the object would go with its scene, and the periodic clean-ups with it.
void EventHelper::Awake() { engine::Engine::Current().GetWorld().DontDestroyOnLoad(*Object()); }

void EventHelper::OnEnable() {
    _sceneLoaded = engine::Engine::Current().Scenes().SceneLoaded.Connect(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void EventHelper::OnDisable() {
    if (auto* current = engine::Engine::TryCurrent()) current->Scenes().SceneLoaded.Disconnect(_sceneLoaded);
    _sceneLoaded = 0;
}

void EventHelper::Update() { TryCleanUp(); }

void EventHelper::TryCleanUp() {
    // The sum is tested before it grows: with frames of 0.5 s it is 10.0 after 20 frames, which is
    // not above 10, reaches 10.5 on the 21st, and the 22nd cleans up and restarts from 0 without
    // counting its own time.
    if (_cleanupTimer > EventManager::CleanUpInterval) {
        EventManager::Instance().CleanUp();
        _cleanupTimer = 0;
    } else {
        _cleanupTimer += engine::Engine::Current().Time().deltaTime;
    }
}

void EventHelper::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) { EventManager::Instance().CheckHandlersOnLoad(); }

void EventHelper::Fill() {
    for (const auto& [type, handler] : EventManager::Instance().Handlers()) {
        auto it = std::find_if(_events.begin(), _events.end(), [&type = type](const EventData& e) { return e.Type == type; });
        if (it == _events.end()) {
            _events.push_back(EventData{GetTypeNameFromCache(type), type, {}, {}});
            _events.back().ComponentWatchers.reserve(100);
            _events.back().OtherWatchers.reserve(100);
            // push_back may have moved the records, so the iterator is taken anew.
            it = _events.end() - 1;
        }
        FillEvent(*it, *handler);
    }
}

void EventHelper::FillEvent(EventData& data, const HandlerBase& handler) {
    data.ComponentWatchers.clear();
    data.OtherWatchers.clear();
    for (const Watcher& watcher : handler.Watchers()) {
        if (watcher.IsComponent()) data.ComponentWatchers.push_back(watcher.ComponentHandle());
        else data.OtherWatchers.push_back(watcher.TypeName());
    }
}

// Demangles each type's name once; the returned reference stays valid as the cache grows, because
// an unordered_map does not move its elements.
const std::string& EventHelper::GetTypeNameFromCache(std::type_index type) {
    auto it = _typeCache.find(type);
    if (it == _typeCache.end()) it = _typeCache.emplace(type, QF::Utils::Demangle(type.name())).first;
    return it->second;
}

void EventHelper::CheckEventHandlers() {
    for (const auto& [type, handler] : EventManager::Instance().Handlers()) {
        if (handler->Watchers().empty()) continue;
        const std::string& name = GetTypeNameFromCache(type);
        Log::Trace(LogTag::Event, name);
        for (const Watcher& watcher : handler->Watchers()) Log::Trace(LogTag::Event, name + " => " + watcher.TypeName());
    }
}

void EventHelper::ClearEventHandlers() { EventManager::Instance().ClearEventHandlers(); }

}  // namespace QF::Events
