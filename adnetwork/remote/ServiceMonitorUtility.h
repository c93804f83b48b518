#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/remote/epom/EpomConfig.h"
#include "ads/window/AdCommonSettings.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote {

// A cheap up-or-down verdict on one server, refreshed by HEAD requests when
// asked: every 5 minutes while up, every 90 seconds while down, or at once
// when forced. The verdict answered is always the last finished check's.
// Always held by a shared pointer: a check reports back through it.
class ServiceMonitorUtility : public std::enable_shared_from_this<ServiceMonitorUtility> {
public:
    static constexpr float GoodConditionCheckInterval = 5.0f * 60.0f;
    static constexpr float BadConditionCheckInterval = 90.0f;
    // Seconds of real time since the program started; the engine's unless given.
    using Clock = std::function<float()>;

    ServiceMonitorUtility(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                          std::shared_ptr<const AdNetworkSettings> networkSettings,
                          std::set<int64_t> expectedResponseCodes, Clock clock = {});

    bool IsServiceAvailable(const std::string& url, bool force);

private:
    void TriggerNewServiceCheck(const std::string& url);
    void OnCheckFinished(const std::string& url, bool success, int64_t statusCode);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::set<int64_t> _expectedResponseCodes;
    Clock _clock;
    float _lastCheckTime = std::numeric_limits<float>::lowest();
    bool _isServiceAvailable = false;
};

namespace Epom {

// The native-ad server's health: checks its bare origin, where a 404 counts as up.
class EpomServiceMonitor final : public IServiceMonitor {
public:
    // Starts the first check at once.
    EpomServiceMonitor(std::shared_ptr<ServiceMonitorUtility> monitorUtility, EpomConfig config);
    bool IsServiceAvailable(bool force) override;

private:
    std::shared_ptr<ServiceMonitorUtility> _monitorUtility;
    EpomConfig _config;
};

}  // namespace Epom

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote
