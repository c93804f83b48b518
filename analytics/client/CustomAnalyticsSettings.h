#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/net/NetworkReachability.h"
#include "foundation/logging/LogCallbacks.h"

namespace QF::Analytics {

class IPersistentStateProvider;

// The analytics library's configuration, built once by the host and only read
// by the library's objects.
class CustomAnalyticsSettings {
public:
    using IsEnabledCallback = std::function<bool()>;
    using ReachabilityCallback = std::function<engine::NetworkReachability()>;
    using IgnoredEventsCallback = std::function<std::optional<std::unordered_set<std::string>>()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Defaults {
        static const std::vector<std::string>& WhiteListedEvents();
    };

    CustomAnalyticsSettings(engine::Handle<engine::GameObject> context, std::string store, std::string endpoint,
                            std::string appId, std::string apiKey, std::string appVersion, IsEnabledCallback isEnabled,
                            Init::LogCallback logCallback, Init::LogFormatCallback logFormatCallback,
                            Init::LogExceptionCallback logExceptionCallback, bool sendCustomUserIdToExternalAnalytics,
                            bool useObsoleteIpResolver, const std::vector<std::string>& whiteListedEvents,
                            bool whiteListAllEvents, ReachabilityCallback internetReachabilityCallback,
                            std::string iapValidationEndpoint, bool eventParamsLoggingEnabled,
                            IgnoredEventsCallback getIgnoredEventsNames = {},
                            std::shared_ptr<IPersistentStateProvider> persistentStateProvider = {});

    engine::Handle<engine::GameObject> Context;
    std::string Store;
    std::string Endpoint;
    std::string AppId;
    std::string AppVersion;
    IsEnabledCallback IsEnabled;
    bool SendCustomUserIdToExternalAnalytics;
    bool UseObsoleteIpResolver;
    std::string IapValidationEndpoint;
    bool EventParamsLoggingEnabled;
    Init::LogCallback LogCallback;
    Init::LogFormatCallback LogFormatCallback;
    Init::LogExceptionCallback LogExceptionCallback;
    std::set<std::string> WhiteListedEvents;
    bool WhiteListAllEvents;
    IgnoredEventsCallback GetIgnoredEventsNames;
    ReachabilityCallback InternetReachabilityCallback;
    std::shared_ptr<IPersistentStateProvider> PersistentStateProvider;
    int MaxBatchSize = 30;
    int QueueSizeHardLimit = 2000;
    int HardLimitTrimSize = 50;
    std::chrono::seconds DefaultFlushInterval{30};
    int ConnectionErrorRetryCount = 10;
    int ServerErrorRetryCount = 5;
    int ValidationRetryCount = 2;
    std::chrono::seconds BaseRetryCommonDelay{2};
    std::chrono::seconds BaseRetryConnectionDelay{10};

    // Where the library keeps its folder "Analytics" (the engine's persistent data folder).
    std::filesystem::path DataPath;
    // The public-address echo service of the IP resolver (answers a GET with the
    // caller's IPv4 address as plain text).
    std::string IpEchoUrl;
    // Every upload and lookup ends by then at the latest: a hung batch would
    // hold its records in use for the rest of the run.
    std::chrono::milliseconds RequestTimeout{30000};
    // The current UTC time; replaced by tests that step time by hand.
    Clock UtcNow = [] { return std::chrono::system_clock::now(); };

    // A secret: read only to build the upload body, never logged or stored.
    const std::string& ApiKey() const { return _apiKey; }
    bool Enabled() const { return !IsEnabled || IsEnabled(); }
    engine::NetworkReachability Reachability() const {
        return InternetReachabilityCallback ? InternetReachabilityCallback() : engine::GetNetworkReachability();
    }

private:
    std::string _apiKey;
};

}  // namespace QF::Analytics
