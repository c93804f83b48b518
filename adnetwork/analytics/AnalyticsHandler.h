#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/remote/RequestRecords.h"
#include "adnetwork/state/AdNetworkState.h"
#include "adnetwork/user/IIpResolver.h"
#include "adnetwork/user/UserDetector.h"
#include "adnetwork/utils/AdNetworkHelper.h"
#include "ads/window/AdCommonSettings.h"
#include "ads/window/CloseReason.h"
#include "engine/core/Handle.h"

namespace Quillfern::VelloranAdNetwork::Internal::Analytics {

struct AnalyticsEvents {
    static constexpr const char* Initialization = "initialization";
    static constexpr const char* Install = "install";
    static constexpr const char* AdWatched = "ad_watched";
    static constexpr const char* AdFailed = "ad_failed";
    static constexpr const char* AdCached = "ad_cached";
    static constexpr const char* RegisteredIAP = "RegisteredIAP";
    static constexpr const char* RegisteredDLC = "RegisteredDLC";
};

struct UserProperties {
    static constexpr const char* ProjectName = "project_name";
    static constexpr const char* AdNetworkVersion = "adnetwork_version";
    static constexpr const char* GameVersion = "game_version";
    static constexpr const char* SessionIndex = "session_index";
    static constexpr const char* VelloranStatus = "velloran_status";
};

// An event's properties, in the order they were added.
using EventProperties = std::vector<std::pair<std::string, nlohmann::json>>;
using EventCompletion = std::function<void(bool success)>;

// Where the network's analytics go.
class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // The completion may be absent.
    virtual void LogEvent(const std::string& name, const EventProperties& properties, EventCompletion completion) = 0;
};

// Whether events may leave the device: always for QA builds, never when the
// settings switch them off, otherwise only for players in the allowed
// countries; not yet known while the country is.
class AmplitudeFilter {
public:
    AmplitudeFilter(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                    std::shared_ptr<const AdNetworkSettings> networkSettings, std::shared_ptr<IGeoResolver> geoResolver)
        : _commonSettings(std::move(commonSettings)),
          _networkSettings(std::move(networkSettings)),
          _geoResolver(std::move(geoResolver)) {}

    std::optional<bool> CanSendEvent() const;

private:
    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<IGeoResolver> _geoResolver;
};

// The sink this program builds: it drops every event and property and never
// confirms, so nothing leaves the device.
class EmptyAnalyticsWrapper final : public IAnalyticsWrapper {
public:
    EmptyAnalyticsWrapper(std::shared_ptr<const AdCommon::AdCommonSettings>, std::shared_ptr<const AdNetworkSettings>,
                          engine::Handle<Utils::AdNetworkHelper>, std::shared_ptr<User::UserDetector>,
                          std::shared_ptr<AmplitudeFilter>) {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const EventProperties&, EventCompletion) override {}
};

// The member name of a close reason, as the events report it.
const char* CloseReasonName(AdCommon::CloseReason reason);

// Whitespace removed, then cut into pieces of at most `limit` characters;
// nothing for an empty rest.
std::vector<std::string> CompactAndSplitStringFieldToChunks(const std::string& text, size_t limit);

// Builds the network's analytics events and hands them to the sink. Inactive
// for the whole process when the platform has no app configuration.
class AnalyticsHandler {
public:
    static constexpr size_t AnalyticsStringFieldLimit = 1024;
    static constexpr const char* AdNetworkVersion = "2.5.0";
    static constexpr const char* AdNetworkSource = "epom";

    AnalyticsHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                     std::shared_ptr<const AdNetworkSettings> networkSettings,
                     std::shared_ptr<IAnalyticsWrapper> sink,
                     std::shared_ptr<Config::AppConfigProvider> configProvider,
                     std::shared_ptr<State::PersistantStateManager> persistantState,
                     std::shared_ptr<State::RuntimeStateManager> runtimeState, std::string gameVersion);

    bool IsInitializedSuccessfully() const { return _isInitializedSuccessfully; }
    int CurrentSessionIndex() const;
    static const char* GetAdNetworkSource() { return AdNetworkSource; }

    void TrySendInitializationEvent(const std::string& userId);
    void SendAdWatchedEvent(const std::string& adType, const std::string& companyId, const std::string& creativeId,
                            const std::string& customCreativeId, bool clicked, bool fromCache,
                            const std::string& placementId, const std::map<std::string, float>& durations);
    void SendAdFailedEvent(const std::string& adType, const std::string& reason,
                           const Dto::CompletedRequestInfo& requestInfo, const Dto::RequestFlags& flags,
                           const std::shared_ptr<const Dto::ErrorDto>& error);
    void SendAdCachedEvent(const std::string& adType, const std::string& companyId, const std::string& creativeId,
                           const std::string& customCreativeId, const std::string& placementId,
                           const std::map<std::string, float>& durations);
    void SendRegisterIAPEvent(double price);
    void SendRegisterDLCEvent(const std::string& id);

private:
    bool TryPrepare();
    bool IsReady(const char* operation);
    void TrySendFirstStartEvent(const std::string& userId);
    void LogEvent(const std::string& name, const EventProperties& properties, EventCompletion completion);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<IAnalyticsWrapper> _sink;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
    std::shared_ptr<State::PersistantStateManager> _persistantState;
    std::shared_ptr<State::RuntimeStateManager> _runtimeState;
    std::string _gameVersion;
    bool _isInitializedSuccessfully = false;
    bool _prepared = false;
    bool _active = false;
    // Completions may outlive the handler.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Retries the initialization event until a sink confirms it: first after 3
// seconds, then after each doubled interval (6, 12, 24 ... seconds).
class UserIdAnalyticsTrigger : public std::enable_shared_from_this<UserIdAnalyticsTrigger> {
public:
    static constexpr float InitialCheckIntervalSeconds = 3.0f;

    // Steps every frame on the driver object.
    static std::shared_ptr<UserIdAnalyticsTrigger> Create(
        std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings, engine::Handle<Utils::AdNetworkHelper> helper,
        std::shared_ptr<User::UserDetector> userDetector, std::shared_ptr<AnalyticsHandler> handler,
        std::shared_ptr<Config::AppConfigProvider> configProvider);

    void Update(float unscaledDeltaTime);
    void TryInitialize(bool tryRefresh);
    float CheckIntervalSeconds() const { return _checkInterval; }

private:
    UserIdAnalyticsTrigger() = default;

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<User::UserDetector> _userDetector;
    std::shared_ptr<AnalyticsHandler> _handler;
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
    float _checkInterval = InitialCheckIntervalSeconds;
    float _timer = 0.0f;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Analytics
