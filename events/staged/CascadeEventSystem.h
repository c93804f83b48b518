#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "events/staged/CascadeEventActiveEventManager.h"
#include "events/staged/CascadeEventSystemExternalDependencies.h"
#include "foundation/util/TimeDelta.h"

namespace QF::CascadeEvent {

// The staged-event engine as its host holds it: at most one timed event at a
// time, whose items fill stages that pay rewards, kept in a JSON document the
// host saves. It knows nothing of the game beyond its dependencies.
class CascadeEventSystem {
public:
    using DateTime = CascadeEventActiveEventManager::DateTime;
    using RootInfo = Configs::CascadeEventRootInfo;

    explicit CascadeEventSystem(CascadeEventSystemExternalDependencies dependencies);
    CascadeEventSystem(const CascadeEventSystem&) = delete;
    CascadeEventSystem& operator=(const CascadeEventSystem&) = delete;

    const CascadeEventSystemExternalDependencies& ExternalDependencies() const { return _dependencies; }
    CascadeEventActiveEventManager& ActiveEventManager() { return *_activeEventManager; }
    const CascadeEventActiveEventManager& ActiveEventManager() const { return *_activeEventManager; }
    const std::shared_ptr<ICascadeEventResources>& ResourcesProvider() const { return _dependencies.ResourcesProvider; }

    void Reset();
    // Reads the saved document (a damaged one is replaced by an empty one) and starts the tick.
    void LoadState(const std::string& stateStr);
    std::string GetState() const;
    void UpdateConfig(std::shared_ptr<const RootInfo> config);

    const Configs::CascadeEventInfo* GetEventInfo(const std::string& eventName) const;
    // The resource named like the event's view id, from that view's bundle.
    template <class T>
    std::shared_ptr<T> GetResource(const std::string& eventId) const {
        const Configs::CascadeEventInfo* info = GetEventInfo(eventId);
        auto* provider = ResourcesProvider() ? ResourcesProvider()->Provider() : nullptr;
        if (!info || info->ViewId.empty() || !provider || !HasLoadedResources(info->ViewId)) return nullptr;
        return provider->GetResource<T>(info->ViewId, info->ViewId);
    }
    std::optional<Scripts::Bundles::CdnBundleRequest> TriggerBundlesDownloadForEvent(const std::string& eventId);
    std::optional<Scripts::Bundles::CdnBundleRequest> TriggerBundlesDownloadForView(const std::string& viewId);
    bool HasLoadedResources(const std::string& viewId) const;
    bool HasValidResourcesInCache(const std::string& viewId) const;
    // The current event's time left at currentTime, never negative; the name only serves the message.
    Utils::TimeDelta GetLeftEventTime(const std::string& eventName, DateTime currentTime) const;
    // The view ids of the events that may run within the period from now, and of the current one unless won.
    std::set<std::string> GetFutureEventViewIds(Utils::TimeDelta futurePeriod) const;
    void FinishActiveEvent(CascadeEventFinishReason finishReason);

private:
    void Log(Utils::Logger::LogType type, const std::string& message) const;
    void Fault(std::exception_ptr fault) const;

    CascadeEventSystemExternalDependencies _dependencies;
    CascadeEventConfigManager _configManager;
    std::unique_ptr<CascadeEventActiveEventManager> _activeEventManager;
};

}  // namespace QF::CascadeEvent
