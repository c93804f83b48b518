#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Signal.h"

namespace QF::Events {

class HandlerBase;

// Diagnostic record of one payload type and its watchers.
struct EventData {
    std::string Name;  // the payload type, namespaces included
    std::type_index Type = typeid(void);
    std::vector<engine::Handle<engine::Component>> ComponentWatchers;
    std::vector<std::string> OtherWatchers;  // type names; "null" for a null watcher
};

// The event manager's persistent helper on "[EventHelper]": applies pending
// removals every 10 s of scaled time and, after every scene load, drops the
// subscriptions of destroyed scene components.
class EventHelper : public engine::Component {
public:
    // Refreshes Events from the manager's handlers.
    void Fill();
    // Logs every payload type that has watchers, then one line per watcher.
    void CheckEventHandlers();
    // Drops every subscription of the manager.
    void ClearEventHandlers();

    const std::vector<EventData>& Events() const { return _events; }
    float CleanupTimer() const { return _cleanupTimer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TryCleanUp();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void FillEvent(EventData& data, const HandlerBase& handler);
    const std::string& GetTypeNameFromCache(std::type_index type);

    float _cleanupTimer = 0;
    std::vector<EventData> _events;
    std::unordered_map<std::type_index, std::string> _typeCache;
    engine::Signal<engine::Scene&, engine::LoadSceneMode>::Id _sceneLoaded = 0;
};

}  // namespace QF::Events
