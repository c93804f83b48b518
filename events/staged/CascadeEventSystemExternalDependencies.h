#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/client/IAnalyticsEvent.h"
#include "content/services/CdnBundledResourcesProvider.h"
#include "events/staged/CascadeEventTypes.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::CascadeEvent {

// What the engine asks of the host's art bundles: one bundle per view id,
// holding a resource named like the view id.
class ICascadeEventResources {
public:
    virtual ~ICascadeEventResources() = default;
    // The view's bundle is held and has a resource of that name.
    virtual bool HasResource(const std::string& viewId, const std::string& resourceName) const = 0;
    // The view's bundle is held in memory.
    virtual bool HasLoadedResources(const std::string& viewId) const = 0;
    // The view's bundle is downloaded on the device.
    virtual bool HasValidResourcesInCache(const std::string& viewId) const = 0;
    // Starts loading the view's bundle.
    virtual std::optional<Scripts::Bundles::CdnBundleRequest> TriggerDownload(const std::string& viewId) = 0;
    // Forgets the held bundles.
    virtual void Reset() = 0;
    // The bundles provider behind, when there is one (typed resources come from it).
    virtual Scripts::Bundles::CdnBundledResourcesProvider* Provider() { return nullptr; }
};

// The host's bundles provider as the engine's resources.
class CdnCascadeEventResources final : public ICascadeEventResources {
public:
    explicit CdnCascadeEventResources(Scripts::Bundles::CdnBundledResourcesProvider& provider) : _provider(&provider) {}

    bool HasResource(const std::string& viewId, const std::string& resourceName) const override {
        return !viewId.empty() && _provider->HasAssetSetupResources(viewId) &&
               _provider->HasResource(viewId, resourceName);
    }
    bool HasLoadedResources(const std::string& viewId) const override {
        return !viewId.empty() && _provider->HasAssetSetupResources(viewId);
    }
    bool HasValidResourcesInCache(const std::string& viewId) const override {
        return !viewId.empty() && _provider->HasValidResourcesInCache(viewId);
    }
    std::optional<Scripts::Bundles::CdnBundleRequest> TriggerDownload(const std::string& viewId) override {
        return _provider->LoadAssetSetupResourcesExtendedAsync(viewId);
    }
    void Reset() override { _provider->Reset(); }
    Scripts::Bundles::CdnBundledResourcesProvider* Provider() override { return _provider; }

private:
    Scripts::Bundles::CdnBundledResourcesProvider* _provider;
};

// Everything the engine needs from outside, fixed at construction.
struct CascadeEventSystemExternalDependencies {
    using DateTime = std::chrono::system_clock::time_point;

    Init::LogCallback LogCallback;
    Init::LogExceptionCallback LogExceptionCallback;
    std::function<DateTime()> CurrentTimeGetter;
    // May be empty.
    std::function<void()> SaveCallback;
    std::function<void(const std::string& name, const Analytics::AnalyticsProperties& properties)>
        AmplitudeLogEventCallback;
    std::function<void(const std::string& name, const std::string& value)> AmplitudeUpdatePropertyCallback;
    // The player's level, compared with an event's minimum level.
    std::function<int32_t()> CurrentLevelGetter;
    std::shared_ptr<ICascadeEventResources> ResourcesProvider;
    // Whether a conclusion for that reason clears the event; empty: every reason but Victory.
    std::function<bool(CascadeEventFinishReason)> AllowResetState;
    // Put into every analytics event as "type".
    std::string EventType;
    // Whether the device has a network; empty: the engine's own estimate.
    std::function<bool()> NetworkReachableGetter;
};

}  // namespace QF::CascadeEvent
