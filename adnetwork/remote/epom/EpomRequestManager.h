/*
 * Declares the native-ad implementation of IRequestManager, which turns one ad request or tracking
 * address into one HTTP GET. It keeps no state per request: whatever a pending transfer needs
 * travels in its completion callback, so several can be under way at once. The manager must be
 * owned by a shared_ptr before SendRequest is called, because the pending request holds on to it.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adnetwork/AdNetworkSettings.h"
#include "adnetwork/config/AppConfigProvider.h"
#include "adnetwork/remote/ServiceContracts.h"
#include "adnetwork/remote/epom/EpomConfig.h"
#include "adnetwork/remote/epom/EpomQueryBuilder.h"
#include "adnetwork/remote/epom/EpomResponseSerializer.h"
#include "adnetwork/user/UserDetector.h"
#include "ads/window/AdCommonSettings.h"
#include "engine/net/HttpRequest.h"

namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom {

// The native-ad server's wire side: one GET per ad, its answer sorted into
// success, empty or error (with the parsed answer as payload whenever it read),
// and the impression and click beacons.
class EpomRequestManager final : public IRequestManager, public std::enable_shared_from_this<EpomRequestManager> {
public:
    // Joined to the endpoint by BuildUrl, which adds the slash, so it has none of its own.
    static constexpr const char* Path = "ads-api-native";

    EpomRequestManager(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                       std::shared_ptr<const AdNetworkSettings> networkSettings,
                       std::shared_ptr<EpomQueryBuilder> queryBuilder,
                       std::shared_ptr<User::UserAgentProvider> userAgentProvider, EpomConfig config,
                       std::shared_ptr<EpomResponseSerializer> serializer,
                       std::shared_ptr<Config::AppConfigProvider> configProvider);

    // The callback may run before this returns, when the request is refused or can't be started.
    void SendRequest(std::shared_ptr<const Dto::AdRequestData> request, AdResponseCallback onRequestDone) override;
    void LoadImpressionImage(const std::string& imageUrl, std::function<void(bool success)> onCompleted) override;
    void SendClickTrackingRequest(const std::string& url) override;

    // The request's address: the server's origin, the path and the query.
    std::string BuildUrl(const Utils::QueryParams& query) const;

private:
    // Returns nothing for a missing config as well as for a missing or empty key.
    std::optional<std::string> TryGetPlacementKey(bool rewarded);
    // Runs when the transfer ends, successful or not, and is where the payload is made.
    void HandleRequestResult(const engine::HttpRequest& request, const Dto::AdRequestData& data,
                             const std::string& url, const AdResponseCallback& onRequestDone) const;
    void SendBeacon(const std::string& url, const char* operation, std::function<void(bool success)> onCompleted);

    std::shared_ptr<const AdCommon::AdCommonSettings> _commonSettings;
    std::shared_ptr<const AdNetworkSettings> _networkSettings;
    std::shared_ptr<EpomQueryBuilder> _queryBuilder;
    std::shared_ptr<User::UserAgentProvider> _userAgentProvider;
    EpomConfig _config;
    std::shared_ptr<EpomResponseSerializer> _serializer;
    // Asked anew on each request, so a config that arrives later is picked up by the next ad.
    std::shared_ptr<Config::AppConfigProvider> _configProvider;
};

}  // namespace Quillfern::VelloranAdNetwork::Internal::Remote::Epom
