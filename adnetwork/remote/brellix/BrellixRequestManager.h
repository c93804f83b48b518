#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/remote/ServiceMonitorUtility.h"
#include "adnetwork/remote/brellix/BrellixSerializers.h"
#include "adnetwork/remote/brellix/EndpointManager.h"
#include "adnetwork/user/UserDetector.h"
#include "adnetwork/utils/LogUtility.h"
#include "ads/window/AdCommonSettings.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix {

// The ad exchange's wire side: one POST of the bid request per ad to the
// player's regional endpoint, its answer sorted into success (with the bid
// response as payload), empty or error, and the impression and click GETs.
// In debug mode the exchange answers a debug trace, which is logged whole and
// never read as an ad. Always held by a shared pointer.
class BrellixRequestManager final : public IRequestManager,
                                    public std::enable_shared_from_this<BrellixRequestManager> {
public:
    static constexpr const char* DebugHeader = "KRITTER-DEBUG-SYSTEM";

    BrellixRequestManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                          std::shared_ptr<const AdNetworkSettings> networkSettings,
                          std::shared_ptr<BrellixResponseSerializer> responseSerializer,
                          std::shared_ptr<EndpointManager> endpointManager,
                          std::shared_ptr<Utils::LogUtility> logUtility,
                          std::shared_ptr<Internal::User::UserAgentProvider> userAgentProvider);

    // The request's payload is the bid request (Dto::OpenRTB::Request::BidRequest).
    void SendRequest(std::shared_ptr<const Dto::AdRequestData> request, AdResponseCallback onRequestDone) override;
    void LoadImpressionImage(const std::string& imageUrl, std::function<void(bool success)> onCompleted) override;
    void SendClickTrackingRequest(const std::string& url) override;

private:
    void HandleRequestResult(const engine::HttpRequest& request, const Dto::AdRequestData& data,
                             const std::string& url, const std::string& body, bool debug,
                             const AdResponseCallback& onRequestDone) const;
    void SendGet(const std::string& url, const char* operation, std::function<void(bool success)> onCompleted,
                 bool logSuccess);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<BrellixResponseSerializer> _responseSerializer;
    std::shared_ptr<EndpointManager> _endpointManager;
    std::shared_ptr<Utils::LogUtility> _logUtility;
    std::shared_ptr<Internal::User::UserAgentProvider> _userAgentProvider;
};

// The exchange's health: the shared monitor's verdict on the current request
// address. Asks once, unforced, when made, which starts the monitoring.
class BrellixServiceMonitor final : public IServiceMonitor {
public:
    BrellixServiceMonitor(std::shared_ptr<ServiceMonitorUtility> monitorUtility,
                          std::shared_ptr<EndpointManager> endpointManager);
    bool IsServiceAvailable(bool force) override;

private:
    std::shared_ptr<ServiceMonitorUtility> _monitorUtility;
    std::shared_ptr<EndpointManager> _endpointManager;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Brellix
